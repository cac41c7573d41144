// The words a person reads for a failure: every step's reason, and each window's message around it.
#include "files/FailureText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using files::Failure;
using Step = Failure::Step;

namespace {

const std::string kDictionary = "/d/словарь.txt";
const QString kShown = QStringLiteral("/d/словарь.txt");

QString strerrorOf(int errorNumber) { return QString::fromLocal8Bit(std::strerror(errorNumber)); }

} // namespace

TEST(SaveFailedText, EveryStepHasItsReason)
{
    const struct {
        Step step;
        int errorNumber;
        const char *reason;
    } cases[] = {
        {Step::PathIsFolder, EISDIR, "по этому пути находится папка"},
        {Step::ReadOnly, EACCES, "файл доступен только для чтения: нет прав доступа"},
        {Step::CreateTemporary, EROFS, "в папке нельзя создать файл: файловая система доступна только для чтения"},
        {Step::CreateTemporary, EPERM, "в папке нельзя создать файл: нет прав доступа"},
        {Step::Write, ENOSPC, "ошибка записи: на диске нет места"},
        {Step::Write, EDQUOT, "ошибка записи: на диске нет места"},
        {Step::Write, EFBIG, "ошибка записи: файл слишком большой"},
        {Step::Write, 0, "ошибка записи"},
        // A rare reason in the system's own words.
        {Step::Replace, EXDEV, nullptr},
    };
    for (const auto &c : cases) {
        const QString reason =
            c.reason ? QString::fromUtf8(c.reason) : "файл нельзя заменить: " + strerrorOf(c.errorNumber);
        EXPECT_EQ(files::saveFailedText({c.step, kDictionary, c.errorNumber}),
                  "Не удалось сохранить файл\n/d/словарь.txt\n\nПричина: " + reason + ".\nФайл на диске не изменён.")
            << reason.toStdString();
    }
}

// The steps outside the atomic write, as describe names them (the program's
// folders in the log).
TEST(Describe, NamesTheStepAndThenTheReason)
{
    const struct {
        Failure failure;
        const char *words;
    } cases[] = {
        {{Step::Open, kDictionary, ENOENT}, "файл нельзя открыть: нет такого файла или папки"},
        {{Step::Read, kDictionary, EIO}, "ошибка чтения: ошибка ввода-вывода"},
        {{Step::Read, kDictionary, 0}, "ошибка чтения"},
        {{Step::NotAFile, kDictionary, EISDIR}, "это не обычный файл"},
        {{Step::TooLarge, kDictionary, EFBIG, {}, 300000000}, "файл слишком велик (300000000 байт)"},
        {{Step::Lock, kDictionary, 0}, "файл занят: его всё время заменяет другая программа"},
        {{Step::MakeFolder, kDictionary, EROFS}, "нельзя создать папку: файловая система доступна только для чтения"},
        {{Step::Copy, kDictionary, ENOSPC}, "ошибка копирования: на диске нет места"},
        {{Step::Download, kDictionary, 0, QStringLiteral("Network error")}, "файл не скачан: Network error"},
        {{Step::Download, kDictionary, 0}, "файл не скачан"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(files::describe(c.failure), QString::fromUtf8(c.words)) << c.words;
    EXPECT_EQ(files::foldersNotPreparedText({Step::MakeFolder, kDictionary, EACCES}),
              "Папки программы не подготовлены: \"/d/словарь.txt\" — нельзя создать папку: нет прав доступа");
}

// The online window's messages: the reason on a line of its own, the
// system's words before the engine's, none when neither is known.
TEST(DownloadTexts, PutTheReasonOnALineOfItsOwn)
{
    EXPECT_EQ(files::downloadFailedText({Step::Download, kDictionary, ECONNREFUSED, QStringLiteral("refused")}),
              "Не удалось скачать файл:\n" + kShown + "\n\nПричина: сервер отказал в соединении.");
    EXPECT_EQ(files::downloadFailedText({Step::Download, kDictionary, 0, QStringLiteral("Network error")}),
              "Не удалось скачать файл:\n" + kShown + "\n\nПричина: Network error.");
    EXPECT_EQ(files::downloadFailedText({Step::Download, kDictionary}), "Не удалось скачать файл:\n" + kShown);
    EXPECT_EQ(files::downloadNotSavedText({Step::CreateTemporary, kDictionary, ENOENT}),
              "Не удалось сохранить файл:\n" + kShown + "\n\nПричина: нет такого файла или папки.");
    EXPECT_EQ(files::downloadNotSavedText({Step::PathIsFolder, kDictionary, EISDIR}),
              "Не удалось сохранить файл:\n" + kShown + "\n\nПричина: это папка.");
    EXPECT_EQ(files::downloadNotSavedText({Step::MakeFolder, kDictionary}), "Не удалось сохранить файл:\n" + kShown);
}

TEST(StatisticsTexts, SayWhatHappenedToTheFile)
{
    const QString notRead =
        "Файл статистики \"" + kShown + "\" не прочитан, прежняя статистика из него не перенесена: ";
    const struct {
        Failure failure;
        const char *why;
    } cases[] = {
        {{Step::Open, kDictionary, EACCES}, "нет прав доступа"},
        {{Step::TooLarge, kDictionary, EFBIG, {}, 268435457}, "он слишком велик (268435457 байт)"},
        {{Step::Read, kDictionary, 0}, "ошибка чтения"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(files::statisticsNotReadText(c.failure), notRead + QString::fromUtf8(c.why)) << c.why;
    }
    // Anything but a regular file in its place (a link, a folder, a FIFO) is
    // not read, and is said to be left as it is.
    const QString untouched = "Файл статистики \"" + kShown +
                              "\" не обычный файл (ссылка, папка или канал) — он не тронут, прежняя статистика из "
                              "него не перенесена.";
    for (const int err : {EISDIR, 0})
        EXPECT_EQ(files::statisticsNotReadText({Step::NotAFile, kDictionary, err}), untouched) << err;
}

TEST(SystemReason, IsOursForTheCommonNumbersAndTheSystemsForTheRest)
{
    EXPECT_TRUE(files::systemReason(0).isEmpty());
    EXPECT_EQ(files::systemReason(ENOSPC), "на диске нет места");
    EXPECT_EQ(files::systemReason(ELOOP), "символические ссылки замкнуты в круг");
    EXPECT_EQ(files::systemReason(EXDEV), strerrorOf(EXDEV));
}
