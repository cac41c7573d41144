// Notes taken from another program's file: each note's fields, tags and deck, the fields' names, and the media files the fields name.
#pragma once
#include "files/Outcome.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace import {

struct Note {
    QStringList fields;
    QStringList tags;
    QString deck;
};

// The media files (pictures, sounds) a package holds beside its notes, by
// the names the notes' fields give them: `<img src="NAME">`, `[sound:NAME]`.
// A name is a file name, or a path of plain names in folders of the
// package's own ("figs/haus.png"), checked when the package was read: none
// leads out (no "..", not from the root), no control character, not too long.
class MediaSource {
public:
    virtual ~MediaSource() = default;
    virtual QStringList names() const = 0;
    // Writes the file called `name` to `path` (a new file), a piece at a
    // time: memory stays within one file, however large the package. A
    // failure names the package and the file.
    virtual files::Outcome<void> write(const QString &name, const QString &path) const = 0;
};

// Every note has as many fields as there are names.
struct NoteTable {
    QStringList fieldNames;
    std::vector<Note> notes;
    // Whether the fields hold HTML (as Anki's do); otherwise they are plain
    // text, and "<" or "&" in them are letters.
    bool html = false;
    // The package's media, when it has any.
    std::shared_ptr<const MediaSource> media;
};

} // namespace import
