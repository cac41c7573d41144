// Rules of the online dictionaries window that need no window: the charset of a reply, the name a download is saved under.
#pragma once
#include <QByteArray>
#include <QString>

namespace online {

// The charset a Content-Type header names ("text/html; charset=UTF-8" gives
// "utf-8"); "windows-1251" when it names none or a malformed one.
QByteArray charsetOf(const QByteArray &contentType);

// The file name a server suggests, reduced to a bare name the save dialog can
// start with: control characters (line breaks, NUL) go, any folder part
// (up to the last "/" or "\") is dropped, and a name that is then empty or
// would point elsewhere ("." or "..") gives "словарь.txt".
QString bareFileName(const QString &suggested);

} // namespace online
