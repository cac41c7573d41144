// The media files of a package (a zip archive) given to the import by their names, each written out from the archive when asked.
#include "import/ZipMedia.h"

#include "import/FormatFailure.h"

#include "files/LocalPath.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace import {

QString ZipMedia::nameProblem(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\'))
        return QStringLiteral("у медиафайла недопустимое имя «%1»").arg(name);
    // Folders inside the package's media are kept (Mnemosyne keeps pictures
    // in folders of their own); none may lead out.
    for (const QString &segment : name.split(u'/')) {
        if (segment.toUtf8().size() > 255)
            return QStringLiteral("имя медиафайла «%1…» длиннее 255 байт").arg(segment.left(40));
        if (segment.isEmpty() || segment == u"." || segment == u"..")
            return QStringLiteral("у медиафайла недопустимое имя «%1»").arg(name);
    }
    for (QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("имя медиафайла «%1» содержит управляющий символ").arg(name);
    return {};
}

ZipMedia::ZipMedia(ZipArchive archive, QString packagePath, QHash<QString, QString> entries)
    : m_archive(std::move(archive)), m_packagePath(std::move(packagePath)), m_entries(std::move(entries))
{
    // In the archive's order.
    QHash<QString, QString> nameOf;
    for (auto i = m_entries.cbegin(); i != m_entries.cend(); ++i)
        nameOf.insert(i.value(), i.key());
    for (const QString &entry : m_archive.names())
        if (const auto i = nameOf.constFind(entry); i != nameOf.cend())
            m_names << *i;
}

files::Outcome<void> ZipMedia::write(const QString &name, const QString &path) const
{
    if (!m_entries.contains(name)) {
        files::Failure f = formatFailure(QStringLiteral("в пакете нет медиафайла «%1»").arg(name));
        f.path = files::localPath(m_packagePath);
        return f;
    }
    auto bytes = m_archive.read(m_entries.value(name));
    if (!bytes) {
        files::Failure f = bytes.failure();
        f.path = files::localPath(m_packagePath);
        return f;
    }
    const std::string target = files::localPath(path);
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    files::Failure f;
    f.path = target;
    if (fd < 0) {
        f.what = files::Failure::Step::Open;
        f.errorNumber = errno;
        return f;
    }
    const char *at = bytes->constData();
    qsizetype left = bytes->size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            f.what = files::Failure::Step::Write;
            f.errorNumber = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(target.c_str());
            return f;
        }
        at += n;
        left -= n;
    }
    if (::close(fd) != 0) {
        f.what = files::Failure::Step::Write;
        f.errorNumber = errno;
        ::unlink(target.c_str());
        return f;
    }
    return {};
}

} // namespace import
