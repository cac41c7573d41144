// The words a person reads when a step on a file failed: the system's reasons and every message built on a Failure.
#include "files/FailureText.h"

#include "files/LocalPath.h"

#include <cerrno>
#include <cstring>

namespace files {

namespace {

using Step = Failure::Step;

// The step that failed, as the start of a reason.
QString stepWords(const Failure &f)
{
    switch (f.what) {
    case Step::PathIsFolder: return QStringLiteral("по этому пути находится папка");
    case Step::ReadOnly: return QStringLiteral("файл доступен только для чтения");
    case Step::CreateTemporary: return QStringLiteral("в папке нельзя создать файл");
    case Step::Write: return QStringLiteral("ошибка записи");
    case Step::Replace: return QStringLiteral("файл нельзя заменить");
    case Step::Open: return QStringLiteral("файл нельзя открыть");
    case Step::Read: return QStringLiteral("ошибка чтения");
    case Step::NotAFile: return QStringLiteral("это не обычный файл");
    case Step::TooLarge: return QStringLiteral("файл слишком велик (%1 байт)").arg(f.size);
    case Step::Lock: return QStringLiteral("файл занят");
    case Step::MakeFolder: return QStringLiteral("нельзя создать папку");
    case Step::Copy: return QStringLiteral("ошибка копирования");
    case Step::Download: return QStringLiteral("файл не скачан");
    case Step::Format: return QStringLiteral("неверный формат");
    }
    return QStringLiteral("ошибка записи");
}

// A line with the reason under a message, when one is known.
QString withReason(const QString &why)
{
    return why.isEmpty() ? QString() : QStringLiteral("\n\nПричина: ") + why + u'.';
}

} // namespace

QString systemReason(int errorNumber)
{
    switch (errorNumber) {
    case 0: return {};
    case ENOENT: return QStringLiteral("нет такого файла или папки");
    case ENOTDIR: return QStringLiteral("часть пути не является папкой");
    case EACCES:
    case EPERM: return QStringLiteral("нет прав доступа");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("на диске нет места");
    case EROFS: return QStringLiteral("файловая система доступна только для чтения");
    case EFBIG: return QStringLiteral("файл слишком большой");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя файла");
    case EISDIR: return QStringLiteral("это папка");
    case ENETUNREACH:
    case ENETDOWN: return QStringLiteral("сеть недоступна");
    case EHOSTUNREACH: return QStringLiteral("сервер недоступен");
    case ECONNREFUSED: return QStringLiteral("сервер отказал в соединении");
    case ETIMEDOUT: return QStringLiteral("истекло время ожидания");
    case EIO: return QStringLiteral("ошибка ввода-вывода");
    case ELOOP: return QStringLiteral("символические ссылки замкнуты в круг");
    case EEXIST: return QStringLiteral("такой файл уже есть");
    default: break;
    }
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

QString reasonOf(const Failure &f)
{
    // These say it all, whatever number the system gave.
    if (f.what == Step::NotAFile)
        return QStringLiteral("это не обычный файл");
    if (f.what == Step::TooLarge)
        return QStringLiteral("он слишком велик (%1 байт)").arg(f.size);
    if (f.errorNumber != 0)
        return systemReason(f.errorNumber);
    if (!f.text.isEmpty())
        return f.text;
    if (f.what == Step::Read)
        return QStringLiteral("ошибка чтения");
    if (f.what == Step::Lock)
        return QStringLiteral("его всё время заменяет другая программа");
    return {};
}

QString describe(const Failure &f)
{
    const QString step = stepWords(f);
    if (f.what == Step::PathIsFolder || f.what == Step::NotAFile || f.what == Step::TooLarge)
        return step;
    const QString why = reasonOf(f);
    return why.isEmpty() || why == step ? step : step + QStringLiteral(": ") + why;
}

QString saveFailedText(const Failure &f)
{
    return QStringLiteral("Не удалось сохранить файл\n%1\n\nПричина: %2.\nФайл на диске не изменён.")
        .arg(shownPath(f.path), describe(f));
}

QString downloadFailedText(const Failure &f)
{
    return QStringLiteral("Не удалось скачать файл:\n") + shownPath(f.path) + withReason(reasonOf(f));
}

QString downloadNotSavedText(const Failure &f)
{
    return QStringLiteral("Не удалось сохранить файл:\n") + shownPath(f.path) + withReason(reasonOf(f));
}

QString statisticsNotAFileText(const Failure &f)
{
    return QStringLiteral("Файл статистики \"%1\" не обычный файл (ссылка, папка или канал) — он не тронут, "
                          "прежняя статистика из него не перенесена.")
        .arg(shownPath(f.path));
}

QString statisticsNotReadText(const Failure &f)
{
    if (f.what == Failure::Step::NotAFile)
        return statisticsNotAFileText(f);
    return QStringLiteral("Файл статистики \"%1\" не прочитан, прежняя статистика из него не перенесена: %2")
        .arg(shownPath(f.path), reasonOf(f));
}

QString importFailedText(const Failure &f)
{
    const QString why = f.what == Step::Format ? reasonOf(f) : describe(f);
    return QStringLiteral("Файл «%1» не импортирован: %2.").arg(shownPath(f.path), why);
}

QString exportFailedText(const Failure &f)
{
    const QString why = f.what == Step::Format ? reasonOf(f) : describe(f);
    return QStringLiteral("Словарь не выгружен: «%1» — %2.").arg(shownPath(f.path), why);
}

QString foldersNotPreparedText(const Failure &f)
{
    return QStringLiteral("Папки программы не подготовлены: \"%1\" — %2").arg(shownPath(f.path), describe(f));
}

} // namespace files
