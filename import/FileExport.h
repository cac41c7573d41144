// A dictionary written out for other programs: its format told by the output's name, the file written whole or not at all.
#pragma once
#include "files/Outcome.h"

#include <QString>

namespace import {

class PackageReaders;

class FileExport {
public:
    // The dictionary at `dictionary` as a new file at `output`; the format
    // by the output's extension: .csv (see CsvExport), or .apkg, an Anki
    // package written by `packages` with the words' review state from the
    // progress file at `progress` (none when empty). Without `packages` a
    // package is refused, with the reason given as `packagesMissing`. How
    // many lines went. A dictionary without a line, or an output of no known
    // format, fails with Step::Format; an output that exists already is left
    // as it is (Step::Replace, EEXIST).
    static files::Outcome<int> exportFile(const QString &dictionary, const QString &output,
                                          const PackageReaders *packages = nullptr, const QString &progress = {},
                                          const QString &packagesMissing = {});
    // Whether an output of this name is written by the package writers.
    static bool needsPackages(const QString &output);
};

} // namespace import
