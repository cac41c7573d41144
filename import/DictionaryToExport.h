// A dictionary opened to be written out into a new file: its lines read, the file it goes to found not to be there yet.
#pragma once
#include "dictionary/DictionaryRows.h"
#include "files/Outcome.h"

#include <QString>

namespace import {

class DictionaryToExport {
public:
    // The dictionary at `dictionary`, opened for an export into `output`.
    // A dictionary that cannot be read fails as the reading does, naming the
    // dictionary; one without a line fails with Step::Format and the words
    // `nothingToExport`; an output that exists already (a link to nowhere
    // too) is left as it is (Step::Replace, EEXIST).
    static files::Outcome<dictionary::OpenedDictionary> open(const QString &dictionary, const QString &output,
                                                             const QString &nothingToExport);
};

} // namespace import
