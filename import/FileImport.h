// One file of another program's taken in as a new dictionary: its format told by its name, its notes read, the dictionary and its media written whole or not at all.
#pragma once
#include "files/Outcome.h"
#include "import/CsvReader.h"
#include "import/ImportedDictionary.h"
#include "import/NoteTable.h"

#include <QString>
#include <QStringList>

namespace import {

class PackageReaders;

enum class Format { Csv, Kvtml, AnkiPackage, MnemosyneCards, Unknown };

// Which notes become lines, and which of their fields word and translation.
struct ImportChoice {
    FieldChoice fields;
    // Only the notes of this deck (and the decks inside it, "deck::part");
    // empty: every deck.
    QString deck;
    // Only the notes with this tag; empty: with any tag or none.
    QString tag;
};

class FileImport {
public:
    // The formats by the file's extension: .csv, .tsv and .txt are
    // spreadsheet text, .kvtml KWordQuiz's and Parley's, .apkg and .colpkg
    // Anki's packages, .cards Mnemosyne's.
    static Format formatOf(const QString &path);
    // Whether the file is one another program made, which only an import
    // takes: any of the formats above but ".txt", a dictionary's own.
    static bool isForeign(const QString &path);
    // Whether a file of this format is a package, read by `PackageReaders`.
    static bool isPackage(Format format) { return format == Format::AnkiPackage || format == Format::MnemosyneCards; }

    // The notes of the file at `path`; spreadsheet text read as `csv` says
    // (and guessed where it says nothing). Packages are read by `packages`;
    // without them a package is refused, with the reason given as
    // `packagesMissing`. A failure names the file; a file of no known format
    // is one (Step::Format).
    static files::Outcome<NoteTable> readNotes(const QString &path, const PackageReaders *packages,
                                               const CsvOptions &csv = {}, const QString &packagesMissing = {});

    // The decks and the tags the notes have, each once, sorted.
    static QStringList decksOf(const NoteTable &table);
    static QStringList tagsOf(const NoteTable &table);
    // The notes `choice` takes.
    static NoteTable chosen(const NoteTable &table, const ImportChoice &choice);

    // The folder beside the dictionary at `output` its media go to: "NAME_files".
    static QString mediaFolderOf(const QString &output);

    struct Done {
        int lines = 0;
        int skipped = 0;
        int media = 0;
    };
    // The notes `choice` takes as a new dictionary at `output`, titled
    // `title`, and the table's media in mediaFolderOf(output). Fields beyond
    // the notes' are refused. An output (or a media folder) that exists
    // already is left as it is (Step::Replace, EEXIST). Everything is made
    // in a folder of its own beside the output first and moved into place at
    // the end, so a failure leaves neither a dictionary nor media behind.
    static files::Outcome<Done> write(const NoteTable &table, const ImportChoice &choice, const QString &title,
                                      const QString &output);

    // readNotes, then write, titled by the source's name.
    static files::Outcome<Done> importFile(const QString &source, const QString &output,
                                           const PackageReaders *packages, const ImportChoice &choice = {},
                                           const QString &packagesMissing = {});
};

} // namespace import
