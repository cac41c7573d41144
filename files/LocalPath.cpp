// A path as text (typed, chosen in a dialog) and as the bytes the system names the file by.
#include "files/LocalPath.h"

#include <QFile>

namespace files {

std::string localPath(const QString &path) { return QFile::encodeName(path).toStdString(); }

QString shownPath(const std::string &path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

} // namespace files
