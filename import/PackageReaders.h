// What reads other programs' packages (zip archives with a database or XML inside), kept in a module the program loads only for an import.
#pragma once
#include "files/Outcome.h"
#include "import/NoteTable.h"

#include <QString>

// The package readers link libzip (which brings OpenSSL's libcrypto), SQLite,
// zstd and protobuf: linked into the program, they would be loaded at every
// start and held all day for an import made now and then. So they live in
// zauchnik-import.so, loaded the first time a package is imported or
// written; only this interface crosses over.
namespace import {

inline constexpr char kImportModuleFileName[] = "zauchnik-import.so";
inline constexpr char kImportEntryPoint[] = "zauchnikImportModule";

class PackageReaders {
public:
    virtual ~PackageReaders() = default;
    // An Anki package (.apkg, .colpkg) of any generation, with its media.
    virtual files::Outcome<NoteTable> readAnki(const QString &path) const = 0;
    // Mnemosyne's export of cards (.cards).
    virtual files::Outcome<NoteTable> readMnemosyne(const QString &path) const = 0;
    // The dictionary at `dictionary` as a new Anki package at `output`, with
    // the review state of its words from the progress file at `progress`
    // when that is given. How many notes went.
    virtual files::Outcome<int> writeAnki(const QString &dictionary, const QString &output,
                                          const QString &progress) const = 0;
};

using ImportEntryPoint = PackageReaders *(*)();

} // namespace import
