// A zip archive of another program's (an Anki package, a Mnemosyne export) read with libzip, within limits a hostile file cannot get past.
#pragma once
#include "files/Outcome.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct zip;

namespace import {

class ZipArchive {
public:
    struct Limits {
        qint64 entryBytes = 512LL * 1024 * 1024;       // one entry, unpacked
        qint64 totalBytes = 4LL * 1024 * 1024 * 1024;  // all entries, unpacked
        qint64 ratio = 200;                            // unpacked / packed, for an entry over 1 MB unpacked
        qsizetype entries = 100000;
        qsizetype nameLength = 1024;                   // bytes of an entry's name
    };

    // Opens the archive and checks every entry before anything is read: a
    // name that would lead out of a folder ("..", a path from the root or a
    // drive, a backslash), holds a NUL or a control character or is longer
    // than the limit; two entries of one name; an entry or all of them
    // larger than the limits; an entry packed tighter than the ratio (a
    // zip bomb). A failure (Step::Format, or the system's on opening) says
    // which entry and what is wrong, in Russian.
    static files::Outcome<ZipArchive> open(const QString &path, const Limits &limits);
    static files::Outcome<ZipArchive> open(const QString &path) { return open(path, Limits()); }

    // The entries' names, as stored (UTF-8), in the archive's order.
    const QStringList &names() const { return m_names; }
    bool contains(const QString &name) const { return m_index.contains(name); }

    // A whole entry. Its size is taken from what is read, not from what the
    // archive says: reading stops, and fails, at the first byte beyond the
    // size it gave or the limits.
    files::Outcome<QByteArray> read(const QString &name) const;

    // A whole entry a piece at a time, within the same bounds as read():
    // each piece goes to `take`, whose failure stops the reading and is
    // given back as it is. Memory stays within one piece.
    using Piece = std::function<files::Outcome<void>(const char *bytes, qsizetype size)>;
    files::Outcome<void> readPieces(const QString &name, const Piece &take) const;

    const Limits &limits() const { return m_limits; }

private:
    ZipArchive() = default;
    std::shared_ptr<zip> m_zip;
    QStringList m_names;
    QHash<QString, qsizetype> m_index; // of each name in m_names
    std::vector<qint64> m_sizes;
    Limits m_limits;
};

} // namespace import
