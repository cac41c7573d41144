// A dictionary written out as CSV that spreadsheets and Anki open as they are: UTF-8 with a byte-order mark, Anki's header lines, every cell's HTML kept.
#include "import/CsvExport.h"

#include "files/Codec.h"

namespace import {

namespace {

void appendCell(std::string &out, const std::string &utf8)
{
    const bool quote = utf8.find_first_of(",\"\r\n") != std::string::npos ||
                       (!utf8.empty() && (utf8.front() == ' ' || utf8.back() == ' ' || utf8.front() == '#'));
    if (!quote) {
        out += utf8;
        return;
    }
    out += '"';
    for (char c : utf8) {
        out += c;
        if (c == '"')
            out += '"';
    }
    out += '"';
}

} // namespace

std::string CsvExport::text(const dictionary::Rows &rows, files::TextEncoding encoding)
{
    std::string out = "\xEF\xBB\xBF#separator:Comma\r\n#html:true\r\n#columns:Слово,Перевод\r\n";
    for (const dictionary::Row &row : rows) {
        appendCell(out, files::decode(row.word, encoding).toStdString());
        out += ',';
        appendCell(out, files::decode(row.translation, encoding).toStdString());
        out += "\r\n";
    }
    return out;
}

} // namespace import
