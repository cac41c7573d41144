// The media files of a package (a zip archive) given to the import by their names, each written out from the archive when asked.
#pragma once
#include "import/NoteTable.h"
#include "import/ZipArchive.h"

#include <QHash>

namespace import {

class ZipMedia : public MediaSource {
public:
    // Whether `name` may be a media file's name: plain names (none empty,
    // "." or "..", none over 255 bytes) in folders or not, split by "/" (not
    // from the root, no "\"), no control character. Empty when it may;
    // otherwise why not, naming it.
    static QString nameProblem(const QString &name);

    // `entries`: a media name → the archive's entry that holds it. The names
    // are to be checked with nameProblem first.
    ZipMedia(ZipArchive archive, QString packagePath, QHash<QString, QString> entries);

    QStringList names() const override { return m_names; }
    // The entry is read whole (within the archive's limits) and written to a
    // new file; one that is there already is a failure, not overwritten.
    files::Outcome<void> write(const QString &name, const QString &path) const override;

private:
    ZipArchive m_archive;
    QString m_packagePath;
    QHash<QString, QString> m_entries;
    QStringList m_names;
};

} // namespace import
