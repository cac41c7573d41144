// The rows of a dictionary table and the lines of dictionary and half-dictionary files: opening, saving, halves, typed text.
#include "dictionary/DictionaryRows.h"

#include "dictionary/Dictionary.h"
#include "dictionary/LineRules.h"
#include "files/FileReading.h"
#include "files/TextLines.h"

#include <cstring>

namespace dictionary {

using files::TextEncoding;

Row rowFromLine(std::string_view line)
{
    Row r;
    r.flag = isFlagged(line);
    if (r.flag)
        line.remove_prefix(1);
    const Pair pair = splitAtTab(line);
    r.word.assign(pair.word);
    r.translation.assign(pair.rest);
    return r;
}

namespace {

// Character references of the bytes that would change a line's meaning.
constexpr std::string_view kTabRef = "&#9;";
constexpr std::string_view kLfRef = "&#10;";
constexpr std::string_view kCrRef = "&#13;";
constexpr std::string_view kFlagRef = "&#42;";
constexpr std::string_view kBraceRef = "&#123;";

// Appends a cell with CR and LF, and TAB when `tabs`, as references.
inline void appendCell(std::string &out, std::string_view cell, bool tabs)
{
    const char *p = cell.data();
    const char *const end = p + cell.size();
    for (;;) {
        const char *hit = files::findAnyOf(p, end, '\r', '\n', tabs ? '\t' : '\r');
        out.append(p, size_t(hit - p));
        if (hit == end)
            return;
        out += *hit == '\t' ? kTabRef : *hit == '\n' ? kLfRef : kCrRef;
        p = hit + 1;
    }
}

// A byte-order mark at a file's start is dropped on reading. Written there
// as text, its first letter becomes a reference: U+FEFF in UTF-8; in
// Windows-1251 its bytes are the letters "п»ї", and "п" is U+043F.
void appendBomStart(std::string &out, std::string_view &cell, TextEncoding enc)
{
    if (enc == TextEncoding::Utf8) {
        out += "&#65279;";
        cell.remove_prefix(kBom.size());
    } else {
        out += "&#1087;";
        cell.remove_prefix(1);
    }
}

bool bomWritten(const TextFormat &format) { return format.encoding == TextEncoding::Utf8 && format.bom; }

void appendBom(std::string &out, const TextFormat &format)
{
    if (bomWritten(format))
        out += kBom;
}

} // namespace

void appendLine(std::string &out, const Row &row, TextEncoding enc, LinePlace place)
{
    std::string_view word = row.word;
    if (row.flag) {
        out += kFlag;
    } else if (isFlagged(word)) {
        out += kFlagRef;
        word.remove_prefix(1);
    } else if (place.mayReadAsMask && !word.empty() && word.front() == '{' && !row.translation.empty() &&
               row.translation.back() == '}') {
        out += kBraceRef;
        word.remove_prefix(1);
    } else if (place.atFileStart && startsWithBom(word)) {
        appendBomStart(out, word, enc);
    }
    appendCell(out, word, true);
    out += '\t';
    appendCell(out, row.translation, false);
}

std::string dictionaryText(const Rows &rows, std::string_view mask, const TextFormat &format)
{
    const std::string_view brk = files::lineBreak(format.lineEnd);
    size_t total = mask.size() + 8;
    for (const Row &r : rows)
        total += r.word.size() + r.translation.size() + 4;
    std::string out;
    out.reserve(total);
    appendBom(out, format);
    if (!mask.empty()) {
        out += '{';
        out += mask;
        out += '}';
        out += brk;
    }
    // A mask without a TAB makes no mask line when read, so the first row is
    // then the line that could read as one.
    const LinePlace first{mask.find('\t') == std::string_view::npos, mask.empty() && !bomWritten(format)};
    for (size_t i = 0; i < rows.size(); ++i) {
        appendLine(out, rows[i], format.encoding, i == 0 ? first : LinePlace{});
        out += brk;
    }
    return out;
}

static TextFormat formatOf(std::string_view bytes)
{
    TextFormat f;
    f.encoding = detectEncoding(bytes);
    f.bom = f.encoding == TextEncoding::Utf8 && startsWithBom(bytes);
    f.lineEnd = files::lineEndOf(bytes);
    return f;
}

bool openDictionary(std::string_view bytes, OpenedDictionary &out)
{
    Dictionary dict;
    parseDictionaryInPlace(bytes, dict); // the rows copy the text out below
    if (dict.lines.empty())
        return false;
    out.rows.clear();
    out.rows.reserve(dict.lines.size());
    files::preferLargePages(out.rows.data(), out.rows.capacity() * sizeof(Row));
    for (std::string_view line : dict.lines)
        out.rows.push_back(rowFromLine(line));
    out.mask = std::move(dict.mask);
    // A mask line always holds a TAB, so its mask is never empty.
    out.hasMask = !out.mask.empty();
    out.format = formatOf(bytes);
    return true;
}

bool maskComplete(const QString &mask)
{
    return mask.contains(QLatin1Char('\t')) && mask.contains(QLatin1String("%w")) && mask.contains(QLatin1String("%t"));
}

std::string halfText(const Rows &rows, Half half, const TextFormat &format)
{
    const std::string_view brk = files::lineBreak(format.lineEnd);
    size_t total = 8;
    for (const Row &r : rows)
        total += (half == Half::Words ? r.word.size() : r.translation.size()) + 3;
    std::string out;
    out.reserve(total);
    appendBom(out, format);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row &r = rows[i];
        std::string_view cell = half == Half::Words ? r.word : r.translation;
        if (r.flag) {
            out += kFlag;
        } else if (isFlagged(cell)) {
            out += kFlagRef;
            cell.remove_prefix(1);
        } else if (i == 0 && !bomWritten(format) && startsWithBom(cell)) {
            appendBomStart(out, cell, format.encoding);
        }
        appendCell(out, cell, false);
        out += brk;
    }
    return out;
}

HalfFile readHalf(std::string_view bytes)
{
    HalfFile h;
    h.format = formatOf(bytes);
    if (h.format.bom)
        bytes.remove_prefix(kBom.size());
    h.lines = files::splitLines(bytes);
    return h;
}

void joinHalf(Rows &rows, const std::vector<std::string> &lines, Half half)
{
    const bool words = half == Half::Words;
    for (Row &r : rows)
        (words ? r.word : r.translation).clear();
    if (lines.size() > rows.size())
        rows.resize(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        const bool star = isFlagged(line);
        if (star)
            line.remove_prefix(1);
        if (words)
            rows[i].flag = star;
        (words ? rows[i].word : rows[i].translation).assign(line);
    }
}

TextFormat joinedFormat(const Rows &rows, const TextFormat &table, const TextFormat &half)
{
    if (rows.empty())
        return half;
    TextFormat f = table; // its line ends too
    if (half.encoding == TextEncoding::Utf8) {
        f.encoding = TextEncoding::Utf8;
        f.bom = (table.encoding == TextEncoding::Utf8 && table.bom) || half.bom;
    }
    return f;
}

std::string convertText(std::string_view bytes, TextEncoding from, TextEncoding to)
{
    if (from == to)
        return std::string(bytes);
    return files::encodeHtml(files::decode(bytes, from), to);
}

static bool plainAscii(const std::string &s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

void convertRows(Rows &rows, TextEncoding from, TextEncoding to)
{
    if (from == to)
        return;
    for (Row &r : rows) {
        if (!plainAscii(r.word))
            r.word = convertText(r.word, from, to);
        if (!plainAscii(r.translation))
            r.translation = convertText(r.translation, from, to);
    }
}

std::string typedText(const QString &text, TextEncoding enc)
{
    QString clean;
    const QString *src = &text;
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n' || c == QChar(0)) {
            clean.reserve(text.size());
            for (QChar d : text) {
                if (d == u'\r' || d == u'\n')
                    clean += u' ';
                else if (d != QChar(0))
                    clean += d;
            }
            src = &clean;
            break;
        }
    }
    return files::encodeHtml(*src, enc);
}

} // namespace dictionary
