// The rows of a dictionary table and the lines of dictionary and half-dictionary files: opening, saving, halves, typed text.
#pragma once
#include "platform/Codec.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace dictionary {

// One row of the word table. The row number is not stored: it is the
// position. The texts are bytes in the table's encoding.
struct Row {
    bool flag = false; // the "+" of column "Маска", the "*" of a file line
    std::string word;
    std::string translation;

    bool operator==(const Row &) const = default;
};
using Rows = std::vector<Row>;

// The encoding of a table, taken from the file it was opened from.
struct TextFormat {
    platform::TextEncoding encoding = platform::TextEncoding::Cp1251;
    bool bom = false; // a UTF-8 file that began with a byte-order mark

    bool operator==(const TextFormat &) const = default;
};

// The two halves of a dictionary: its words, its translations.
enum class Half { Words, Translations };

// A dictionary line as a row: a leading "*" is the flag; the word is the
// text before the first TAB, the translation all the text after it.
Row rowFromLine(std::string_view line);
// The row as a dictionary line, without its line end.
void appendLine(std::string &out, const Row &row);

// The whole file: the mask line "{" + mask + "}" when the mask is not
// empty, then one line per row; every line ends with CR LF.
std::string dictionaryText(const Rows &rows, std::string_view mask, const TextFormat &format);

// What opening a whole dictionary yields.
struct OpenedDictionary {
    Rows rows;
    std::string mask; // bytes, without the braces
    bool hasMask = false;
    TextFormat format;
};
// Applies the dictionary rules to a file's bytes. False when no word line is
// left (an empty or unreadable file, no line with a TAB, only a mask line):
// the editor then changes nothing.
bool openDictionary(std::string_view bytes, OpenedDictionary &out);

// The mask check before saving: true when the mask holds a TAB, "%w" and
// "%t" (exactly, in any order). An empty mask is never checked.
bool maskComplete(const QString &mask);

// Half-dictionaries: one line per row, "*" + the cell for a flagged row.
std::string halfText(const Rows &rows, Half half, const TextFormat &format);

struct HalfFile {
    std::vector<std::string> lines; // every line, empty ones too
    TextFormat format;
};
HalfFile readHalf(std::string_view bytes);

// Joins a half into the table by position: the column is emptied in every
// row, rows are appended until the half fits, then line i goes into row i.
// A leading "*" is removed; in the words half it sets the flag of its row,
// and a line without it clears the flag. The translations half never
// touches a flag.
void joinHalf(Rows &rows, const std::vector<std::string> &lines, Half half);

// The encoding a table takes when a half joins it: an empty table takes the
// half's; otherwise UTF-8 wins, so no letter of either is lost.
TextFormat joinedFormat(const Rows &rows, const TextFormat &table, const TextFormat &half);
// Re-encodes bytes (and rows) from one encoding into another.
std::string convertText(std::string_view bytes, platform::TextEncoding from, platform::TextEncoding to);
void convertRows(Rows &rows, platform::TextEncoding from, platform::TextEncoding to);

// Text a person typed into a cell or the mask field, as bytes of the table's
// encoding. A letter that Windows-1251 cannot hold becomes "&#NNNN;". Line
// breaks become spaces and NUL characters are dropped, since either would
// split or cut the file's lines.
std::string typedText(const QString &text, platform::TextEncoding enc);

} // namespace dictionary
