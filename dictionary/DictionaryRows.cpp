// The rows of a dictionary table and the lines of dictionary and half-dictionary files: opening, saving, halves, typed text.
#include "dictionary/DictionaryRows.h"

#include "dictionary/Dictionary.h"
#include "dictionary/LineRules.h"
#include "platform/TextLines.h"

#include <cstring>

namespace dictionary {

using platform::TextEncoding;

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

void appendLine(std::string &out, const Row &row)
{
    if (row.flag)
        out += kFlag;
    out += row.word;
    out += '\t';
    out += row.translation;
}

static void appendBom(std::string &out, const TextFormat &format)
{
    if (format.encoding == TextEncoding::Utf8 && format.bom)
        out += kBom;
}

std::string dictionaryText(const Rows &rows, std::string_view mask, const TextFormat &format)
{
    size_t total = mask.size() + 8;
    for (const Row &r : rows)
        total += r.word.size() + r.translation.size() + 4;
    std::string out;
    out.reserve(total);
    appendBom(out, format);
    if (!mask.empty()) {
        out += '{';
        out += mask;
        out += "}\r\n";
    }
    for (const Row &r : rows) {
        appendLine(out, r);
        out += "\r\n";
    }
    return out;
}

static TextFormat formatOf(std::string_view bytes)
{
    TextFormat f;
    f.encoding = detectEncoding(bytes);
    f.bom = f.encoding == TextEncoding::Utf8 && startsWithBom(bytes);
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
    platform::preferLargePages(out.rows.data(), out.rows.capacity() * sizeof(Row));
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
    return mask.contains(QLatin1Char('\t')) && mask.contains(QLatin1String("%w")) &&
           mask.contains(QLatin1String("%t"));
}

std::string halfText(const Rows &rows, Half half, const TextFormat &format)
{
    size_t total = 8;
    for (const Row &r : rows)
        total += (half == Half::Words ? r.word.size() : r.translation.size()) + 3;
    std::string out;
    out.reserve(total);
    appendBom(out, format);
    for (const Row &r : rows) {
        if (r.flag)
            out += kFlag;
        out += half == Half::Words ? r.word : r.translation;
        out += "\r\n";
    }
    return out;
}

HalfFile readHalf(std::string_view bytes)
{
    HalfFile h;
    h.format = formatOf(bytes);
    if (h.format.bom)
        bytes.remove_prefix(kBom.size());
    h.lines = platform::splitLines(bytes);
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
    TextFormat f = table;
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
    return platform::encodeHtml(platform::decode(bytes, from), to);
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
    return platform::encodeHtml(*src, enc);
}

} // namespace dictionary
