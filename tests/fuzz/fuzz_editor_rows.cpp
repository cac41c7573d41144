// Fuzz target: a table saved by the editor and opened again gives the same rows and mask.
#include "dictionary/DictionaryRows.h"

#define CHECK(c) do { if (!(c)) { __builtin_trap(); } } while (0)

using dictionary::Row;
using dictionary::Rows;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Layout: cells separated by \x01; the first is the mask, then word and
    // translation in turns; a word's first byte decides its flag (odd: set).
    std::string_view in(reinterpret_cast<const char *>(data), size);
    std::vector<std::string> cells;
    for (;;) {
        size_t sep = in.find('\x01');
        std::string cell(in.substr(0, sep));
        // What the table can hold: no line breaks or NUL (typed ones become
        // spaces or are dropped), no TAB in a word (it would end the word).
        for (char &c : cell)
            if (c == '\r' || c == '\n' || c == '\0')
                c = ' ';
        cells.push_back(cell);
        if (sep == std::string_view::npos)
            break;
        in.remove_prefix(sep + 1);
    }
    std::string mask = cells[0];
    dictionary::Rows rows;
    for (size_t i = 1; i + 1 < cells.size(); i += 2) {
        dictionary::Row r;
        r.flag = !cells[i].empty() && (static_cast<unsigned char>(cells[i][0]) & 1);
        r.word = cells[i].empty() ? cells[i] : cells[i].substr(1);
        std::erase(r.word, '\t');
        r.translation = cells[i + 1];
        // An unflagged word that begins with "*" reads back as flagged: the
        // file cannot tell them apart.
        if (!r.flag && !r.word.empty() && r.word.front() == '*')
            r.word.front() = '+';
        rows.push_back(std::move(r));
    }
    if (rows.empty())
        return 0;
    // A mask without a TAB is not kept by the file, and with no mask a first
    // line shaped like "{...}" would read as one.
    if (mask.find('\t') == std::string::npos)
        mask.clear();
    if (mask.empty()) {
        std::string first;
        dictionary::appendLine(first, rows.front());
        if (first.size() >= 2 && first.front() == '{' && first.back() == '}')
            return 0;
    }
    // A first line that begins with a UTF-8 byte-order mark loses it: at the
    // file's start it is a mark.
    if (mask.empty() && rows.front().word.compare(0, 3, "\xEF\xBB\xBF") == 0 && !rows.front().flag)
        return 0;

    const std::string text = dictionary::dictionaryText(rows, mask, dictionary::TextFormat{});
    dictionary::OpenedDictionary back;
    CHECK(dictionary::openDictionary(text, back));
    CHECK(back.rows == rows);
    CHECK(back.mask == mask);
    return 0;
}
