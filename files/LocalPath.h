// A path as text (typed, chosen in a dialog) and as the bytes the system names the file by.
#pragma once
#include <QString>
#include <string>

namespace files {

// The bytes the system takes for this path (what QFile::encodeName gives).
std::string localPath(const QString &path);
// Those bytes back as text, to show to a person.
QString shownPath(const std::string &path);

} // namespace files
