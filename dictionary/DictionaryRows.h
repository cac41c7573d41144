// The rows of a dictionary table and the lines of dictionary and half-dictionary files: opening, saving, halves, typed text.
#pragma once
#include "files/Codec.h"
#include "files/TextLines.h"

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

// The encoding and line ends of a table, taken from the file it was opened
// from; a new table writes Windows-1251 with CR LF.
struct TextFormat {
    files::TextEncoding encoding = files::TextEncoding::Cp1251;
    bool bom = false; // a UTF-8 file that began with a byte-order mark
    files::LineEnd lineEnd = files::LineEnd::CrLf;

    bool operator==(const TextFormat &) const = default;
};

// The two halves of a dictionary: its words, its translations.
enum class Half { Words, Translations };

// A dictionary line as a row: a leading "*" is the flag; the word is the
// text before the first TAB, the translation all the text after it.
Row rowFromLine(std::string_view line);

// Where a line stands in its file, for what its first bytes could be read as.
struct LinePlace {
    bool mayReadAsMask = false; // the first TAB line of a file without a mask line
    bool atFileStart = false;   // the file's first bytes, where a byte-order mark is not text
};
// The row as a dictionary line, without its line end. Cells are HTML, so
// what would change the row when the line is read back is written as a
// character reference, which a word page shows as the same letter: a TAB
// in the word (&#9;, it would end the word), CR and LF in either cell (&#13;
// and &#10;, they would end the line), a leading "*" of an unflagged word
// (&#42;, it would read as the flag), at `place` a leading "{" of a line
// that would read as the mask line (&#123;) and a leading byte-order mark
// (as its letter's reference). Everything else is written byte for byte, the
// TABs of the translation included.
void appendLine(std::string &out, const Row &row, files::TextEncoding enc, LinePlace place = {});

// The whole file: the mask line "{" + mask + "}" when the mask is not
// empty, then one line per row, each ended as format.lineEnd says.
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
// A leading "*" of an unflagged row's cell, CR and LF, and a byte-order mark
// at the file's start are written as character references, as in appendLine.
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
// half's, line ends too; otherwise UTF-8 wins, so no letter of either is
// lost, and the table keeps its line ends.
TextFormat joinedFormat(const Rows &rows, const TextFormat &table, const TextFormat &half);
// Re-encodes bytes (and rows) from one encoding into another.
std::string convertText(std::string_view bytes, files::TextEncoding from, files::TextEncoding to);
void convertRows(Rows &rows, files::TextEncoding from, files::TextEncoding to);

// Text a person typed into a cell or the mask field, as bytes of the table's
// encoding. A letter that Windows-1251 cannot hold becomes "&#NNNN;". Line
// breaks become spaces and NUL characters are dropped, since either would
// split or cut the file's lines.
std::string typedText(const QString &text, files::TextEncoding enc);

} // namespace dictionary
