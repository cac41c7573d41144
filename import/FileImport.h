// One file of another program's taken in as a new dictionary: its format told by its name, its notes read, the dictionary written whole or not at all.
#pragma once
#include "files/Outcome.h"
#include "import/ImportedDictionary.h"
#include "import/NoteTable.h"

#include <QString>
#include <optional>

namespace import {

enum class Format { Csv, Unknown };

class FileImport {
public:
    // The formats by the file's extension: .csv, .tsv and .txt are
    // spreadsheet text.
    static Format formatOf(const QString &path);

    // The notes of the file at `path`. A failure names the file; a file of
    // no known format is one (Step::Format).
    static files::Outcome<NoteTable> readNotes(const QString &path);

    struct Done {
        int lines = 0;
        int skipped = 0;
    };
    // The notes at `source` as a new dictionary at `output`, titled by the
    // source's name. Fields beyond the notes' are refused. An output that
    // exists already is left as it is (Step::Replace, EEXIST); nothing is
    // written unless the whole dictionary is.
    static files::Outcome<Done> importFile(const QString &source, const QString &output, FieldChoice choice = {});
};

} // namespace import
