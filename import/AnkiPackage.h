// An Anki package (.apkg, .colpkg) of any of its three kinds as notes: the collection's SQLite database read within limits, its media files written out one at a time.
#pragma once
#include "files/Outcome.h"
#include "import/NoteTable.h"
#include "import/ZipArchive.h"

#include <QString>

namespace import {

// A package is a zip archive of one of three kinds:
//  - the oldest: the collection in "collection.anki2" (an SQLite database),
//    "media" a JSON object {"0": "haus.jpg", ...} naming the files stored
//    as they are in the entries "0", "1"...;
//  - the same with the collection in "collection.anki21";
//  - the newest, told by the entry "meta" (version 3): the collection in
//    "collection.anki21b", compressed with zstd, "media" a list of files in
//    protobuf, compressed too, and each file compressed in its entry. Such a
//    package also holds a "collection.anki2" that only tells older programs
//    to update; it is never read.
// When a package holds more than one collection the newest is read
// (anki21b, then anki21, then anki2).
//
// The notes' field names: a collection may hold notes of several note types,
// each with fields of its own. The table takes the field names of the note
// type with the most notes (the first of them on a tie); when a note has
// more fields than that, the further columns are named "Поле 4", "Поле 5"...
// Every note is padded with empty fields to the table's width; no field is
// dropped, so the fields of other note types stand in the columns of their
// place. The deck of a note is that of its first card (the nested ones named
// "Язык::Немецкий"); its tags are those the note has, split at spaces. The
// notes come in the order they were made. The fields are HTML.
//
// The media: names() are the files the notes may name. A name leading out of
// a folder ("/", "\", "." or ".."), from a drive ("C:"), with a control
// character, longer than 255 bytes, empty or given twice has the whole
// package refused, the name told. A name whose file the package lacks is
// left out.
class AnkiPackage {
public:
    struct Limits {
        ZipArchive::Limits archive;
        qint64 collectionBytes = 1024LL * 1024 * 1024; // the database, unpacked
        qint64 mediaListBytes = 64LL * 1024 * 1024;    // the list of media files, unpacked
    };

    // The notes of the package at `path`. A failure names the package (its
    // path) and says what is wrong in Russian: not a zip archive, no
    // collection, a version of the package not known, a collection that is
    // not an SQLite database or holds triggers or views, data compressed with
    // zstd cut short or unpacking beyond the limits, a list of media files
    // that does not parse or whose fields are not of their types, a bad media
    // file name.
    static files::Outcome<NoteTable> read(const QString &path, const Limits &limits);
    static files::Outcome<NoteTable> read(const QString &path) { return read(path, Limits()); }
};

} // namespace import
