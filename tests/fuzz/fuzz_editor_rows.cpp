// Fuzz target: any rows typed into the editor, saved and opened again, are the same rows: flags, mask and line ends equal, every cell showing the same text.
#include "dictionary/DictionaryRows.h"

#include <QString>
#include <cctype>

#define CHECK(c)                                                                                                       \
    do {                                                                                                               \
        if (!(c)) {                                                                                                    \
            __builtin_trap();                                                                                          \
        }                                                                                                              \
    } while (0)

using dictionary::Row;
using dictionary::Rows;
using files::TextEncoding;

namespace {

// What a word page shows of a cell, as bytes: every numeric character
// reference "&#N;" read as its letter in the table's encoding (one the
// encoding cannot hold stays a reference), everything else as it stands.
std::string shown(std::string_view cell, TextEncoding enc)
{
    std::string out;
    size_t i = 0;
    while (i < cell.size()) {
        if (cell.compare(i, 2, "&#") == 0) {
            size_t j = i + 2;
            char32_t n = 0;
            while (j < cell.size() && j - i < 9 && std::isdigit(static_cast<unsigned char>(cell[j])))
                n = n * 10 + char32_t(cell[j++] - '0');
            const bool letter = n > 0 && n <= 0x10FFFF && (n < 0xD800 || n > 0xDFFF);
            if (j > i + 2 && j < cell.size() && cell[j] == ';' && letter) {
                out += files::encodeHtml(QStringView(QChar::fromUcs4(n)).toString(), enc);
                i = j + 1;
                continue;
            }
        }
        out += cell[i++];
    }
    return out;
}

bool hasAny(std::string_view s, std::string_view bytes) { return s.find_first_of(bytes) != std::string_view::npos; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Layout: one byte of format (bit 0: UTF-8, bit 1: its byte-order mark,
    // bit 2: LF line ends), then cells separated by \x01; the first is the
    // mask, then word and translation in turns; a word's first byte decides
    // its flag (odd: set).
    if (size == 0)
        return 0;
    dictionary::TextFormat format;
    format.encoding = data[0] & 1 ? TextEncoding::Utf8 : TextEncoding::Cp1251;
    format.bom = format.encoding == TextEncoding::Utf8 && (data[0] & 2);
    format.lineEnd = data[0] & 4 ? files::LineEnd::Lf : files::LineEnd::CrLf;
    std::string_view in(reinterpret_cast<const char *>(data + 1), size - 1);
    std::vector<std::string> cells;
    for (;;) {
        size_t sep = in.find('\x01');
        std::string cell(in.substr(0, sep));
        // Typed text never holds a NUL; a UTF-8 table holds UTF-8 only.
        for (char &c : cell)
            if (c == '\0')
                c = ' ';
        if (format.encoding == TextEncoding::Utf8)
            cell = QString::fromUtf8(cell.data(), qsizetype(cell.size())).toUtf8().toStdString();
        cells.push_back(cell);
        if (sep == std::string_view::npos)
            break;
        in.remove_prefix(sep + 1);
    }
    std::string mask = cells[0];
    // The mask field never holds a line break (typed ones become spaces).
    for (char &c : mask)
        if (c == '\r' || c == '\n')
            c = ' ';
    dictionary::Rows rows;
    for (size_t i = 1; i + 1 < cells.size(); i += 2) {
        dictionary::Row r;
        r.flag = !cells[i].empty() && (static_cast<unsigned char>(cells[i][0]) & 1);
        r.word = cells[i].empty() ? cells[i] : cells[i].substr(1);
        r.translation = cells[i + 1];
        rows.push_back(std::move(r));
    }
    if (rows.empty())
        return 0;

    const std::string text = dictionary::dictionaryText(rows, mask, format);
    dictionary::OpenedDictionary back;
    CHECK(dictionary::openDictionary(text, back));
    CHECK(back.rows.size() == rows.size());
    // A mask without a TAB is no mask line when read: it is not kept.
    CHECK(back.mask == (mask.find('\t') == std::string::npos ? std::string() : mask));
    CHECK(back.format.lineEnd == format.lineEnd);
    // Within one encoding a UTF-8 table stays UTF-8 (unless it is all ASCII,
    // which reads the same either way) with its byte-order mark or without.
    // A Windows-1251 table whose bytes happen to be valid UTF-8 reads as
    // UTF-8: the file cannot tell them apart.
    if (back.format.encoding == TextEncoding::Utf8 && format.encoding == TextEncoding::Utf8)
        CHECK(back.format.bom == format.bom);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row &typed = rows[i];
        const Row &read = back.rows[i];
        CHECK(read.flag == typed.flag);
        CHECK(shown(read.word, format.encoding) == shown(typed.word, format.encoding));
        CHECK(shown(read.translation, format.encoding) == shown(typed.translation, format.encoding));
        // A cell changes only where a reference stands for a byte that would
        // change the line: a TAB, CR or LF inside the word, CR or LF inside
        // the translation, or a leading "*", "{" or byte-order mark.
        const bool wordPlain =
            !hasAny(typed.word, "\t\r\n") && (typed.word.empty() || !hasAny(typed.word.substr(0, 1), "*{\xEF"));
        if (wordPlain)
            CHECK(read.word == typed.word);
        if (!hasAny(typed.translation, "\r\n"))
            CHECK(read.translation == typed.translation);
    }
    return 0;
}
