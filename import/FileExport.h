// A dictionary written out for other programs: its format told by the output's name, the file written whole or not at all.
#pragma once
#include "files/Outcome.h"

#include <QString>

namespace import {

class FileExport {
public:
    // The dictionary at `dictionary` as a new file at `output`; the format
    // by the output's extension: .csv (see CsvExport). How many lines went.
    // A dictionary without a line, or an output of no known format, fails
    // with Step::Format; an output that exists already is left as it is
    // (Step::Replace, EEXIST).
    static files::Outcome<int> exportFile(const QString &dictionary, const QString &output);
};

} // namespace import
