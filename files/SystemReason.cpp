// Russian words for the common system error numbers; the system's text for the rest.
#include "files/SystemReason.h"

#include <cerrno>
#include <cstring>

namespace files {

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
    default: break;
    }
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

} // namespace files
