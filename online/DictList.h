// Rules of the online dictionaries window that need no window: the charset of a reply, the name a download is saved under.
#pragma once
#include <QByteArray>
#include <QString>

namespace online {

// The charset a Content-Type header names ("text/html; charset=UTF-8" gives
// "utf-8"); "windows-1251" when it names none or a malformed one.
QByteArray charsetOf(const QByteArray &contentType);

// The file name a server suggests, reduced to a bare name: any folder part
// (after the last "/" or "\") is dropped, and names that would point
// elsewhere ("", ".", "..") or hold control characters give an empty text.
QString bareFileName(const QString &suggested);

} // namespace online
