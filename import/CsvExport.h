// A dictionary written out as CSV that spreadsheets and Anki open as they are: UTF-8 with a byte-order mark, Anki's header lines, every cell's HTML kept.
#pragma once
#include "dictionary/DictionaryRows.h"

#include <string>

namespace import {

class CsvExport {
public:
    // The rows (their bytes in `encoding`) as CSV: a byte-order mark, Anki's
    // header lines ("#separator:Comma", "#html:true", "#columns:Слово,Перевод"),
    // then a line a row, word and translation, CR LF at the ends. A cell is
    // quoted when it holds a comma, a quote, a line break or a blank at an
    // end, or starts with "#"; quotes in it are doubled. Read back by
    // CsvReader, it gives the same cells.
    static std::string text(const dictionary::Rows &rows, files::TextEncoding encoding);
};

} // namespace import
