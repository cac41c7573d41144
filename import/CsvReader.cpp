// Spreadsheet text (CSV and TSV) as notes: its separator, encoding and header row found from the file, its quoting undone.
#include "import/CsvReader.h"

#include "import/FormatFailure.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <functional>
#include <set>

namespace import {

namespace {

using files::Failure;
using files::TextEncoding;

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr int kGuessRows = 20;

// What Anki's text export says of itself in its first lines.
struct AnkiHeader {
    std::optional<char> separator;
    std::optional<bool> html;
    std::string columnsLine;
    int tagsColumn = 0; // 1-based; 0: none
    int deckColumn = 0;
    QStringList tags;   // for every note
    QString deck;
    std::set<int> skipped; // notetype and guid columns, 1-based
    size_t bodyStart = 0;
};

std::optional<char> separatorNamed(std::string_view v)
{
    if (v == "Tab" || v == "\\t" || v == "\t")
        return '\t';
    if (v == "Comma" || v == ",")
        return ',';
    if (v == "Semicolon" || v == ";")
        return ';';
    if (v == "Space" || v == " ")
        return ' ';
    if (v == "Pipe" || v == "|")
        return '|';
    if (v == "Colon" || v == ":")
        return ':';
    if (v.size() == 1)
        return v[0];
    return std::nullopt;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == ' '))
        s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return s;
}

AnkiHeader ankiHeader(std::string_view bytes, size_t from)
{
    AnkiHeader h;
    size_t pos = from;
    while (pos < bytes.size() && bytes[pos] == '#') {
        const size_t end = std::min(bytes.find('\n', pos), bytes.size());
        const std::string_view line = bytes.substr(pos + 1, end - pos - 1);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            break;
        const std::string_view key = line.substr(0, colon);
        const std::string_view value = trimmed(line.substr(colon + 1));
        const int column = std::atoi(std::string(value).c_str());
        if (key == "separator")
            h.separator = separatorNamed(value);
        else if (key == "html")
            h.html = value == "true";
        else if (key == "columns")
            h.columnsLine = std::string(value);
        else if (key == "tags column")
            h.tagsColumn = column;
        else if (key == "deck column")
            h.deckColumn = column;
        else if (key == "notetype column" || key == "guid column")
            h.skipped.insert(column);
        else if (key == "tags")
            h.tags = QString::fromUtf8(value.data(), qsizetype(value.size())).split(u' ', Qt::SkipEmptyParts);
        else if (key == "deck")
            h.deck = QString::fromUtf8(value.data(), qsizetype(value.size()));
        else if (key != "notetype")
            break; // not a header line: a note whose first field starts with "#"
        pos = end + 1;
    }
    h.bodyStart = std::min(pos, bytes.size());
    return h;
}

// Splits records as RFC 4180 says, counting lines from firstLine. `row` hears
// each non-empty record with the line it began on; it returns false to stop.
// A failure says what and where.
std::optional<QString> parse(std::string_view bytes, char sep, int maxRows, int firstLine,
                             const std::function<bool(std::vector<std::string> &, int)> &row)
{
    std::vector<std::string> fields;
    std::string field;
    int line = firstLine;
    int rowLine = firstLine;
    int rows = 0;
    size_t i = 0;
    const size_t n = bytes.size();
    auto tooLong = [&] {
        return QStringLiteral("в строке %1 поле длиннее %2 МБ — это не похоже на список слов")
            .arg(line)
            .arg(CsvReader::kMaxFieldBytes / (1024 * 1024));
    };
    auto endRow = [&]() -> bool {
        fields.push_back(std::move(field));
        field.clear();
        const bool empty = fields.size() == 1 && fields[0].empty();
        bool goOn = true;
        if (!empty) {
            goOn = row(fields, rowLine) && (maxRows < 0 || ++rows < maxRows);
        }
        fields.clear();
        rowLine = line;
        return goOn;
    };
    while (i < n) {
        // At the start of a field.
        bool plain = bytes[i] != '"';
        if (!plain) {
            const size_t start = i;
            const int opened = line;
            bool closed = false;
            ++i;
            while (i < n) {
                const char c = bytes[i];
                if (c == '"') {
                    if (i + 1 < n && bytes[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (c == '\n')
                    ++line;
                field += c;
                ++i;
                if (qsizetype(field.size()) > CsvReader::kMaxFieldBytes)
                    return tooLong();
            }
            // After the closing quote comes the separator, the line's end or the file's.
            if (closed && i < n && bytes[i] == '\r')
                ++i;
            if (!closed || (i < n && bytes[i] != sep && bytes[i] != '\n')) {
                if (sep != '\t') {
                    if (!closed)
                        return QStringLiteral("кавычка, открытая в строке %1, не закрыта").arg(opened);
                    return QStringLiteral("в строке %1 после закрывающей кавычки идёт текст; кавычка внутри поля "
                                          "пишется двумя кавычками (\"\")")
                        .arg(line);
                }
                // Tab-separated text is often written without quoting (as
                // Mnemosyne writes it), its quotes being letters: the field
                // is read again as one that is not quoted.
                i = start;
                line = opened;
                field.clear();
                plain = true;
            }
        }
        if (plain) {
            // An unquoted field: up to the separator or the line's end; a quote in it is a letter.
            while (i < n && bytes[i] != sep && bytes[i] != '\n') {
                field += bytes[i];
                ++i;
                if (qsizetype(field.size()) > CsvReader::kMaxFieldBytes)
                    return tooLong();
            }
            if (!field.empty() && field.back() == '\r' && (i >= n || bytes[i] == '\n'))
                field.pop_back();
        }
        if (i >= n)
            break;
        if (bytes[i] == sep) {
            fields.push_back(std::move(field));
            field.clear();
            ++i;
            continue;
        }
        ++line; // '\n'
        ++i;
        if (!endRow())
            return std::nullopt;
    }
    if (!field.empty() || !fields.empty())
        endRow();
    return std::nullopt;
}

// Whether the bytes of a line are all UTF-8, and whether any is not ASCII.
struct LineText {
    bool utf8 = true;
    bool high = false;
};

// UTF-8 when the whole body is; Windows-1251 when no line of it is UTF-8
// with letters beyond ASCII; a failure naming the first line that breaks
// the rule when some lines are UTF-8 and some are not.
files::Outcome<TextEncoding> encodingOf(std::string_view body, int firstLine)
{
    if (files::isValidUtf8(body))
        return TextEncoding::Utf8;
    int utf8Line = 0, otherLine = 0;
    size_t pos = 0;
    for (int line = firstLine; pos < body.size(); ++line) {
        const size_t end = std::min(body.find('\n', pos), body.size());
        const std::string_view text = body.substr(pos, end - pos);
        const bool high = std::any_of(text.begin(), text.end(), [](char c) { return (unsigned char)c >= 0x80; });
        if (high) {
            if (files::isValidUtf8(text)) {
                if (!utf8Line)
                    utf8Line = line;
            } else if (!otherLine) {
                otherLine = line;
            }
        }
        if (utf8Line && otherLine)
            return formatFailure(QStringLiteral("в файле смешаны кодировки: строка %1 в UTF-8, а строка %2 — нет; "
                                                "сохраните его целиком в одной кодировке")
                                     .arg(utf8Line)
                                     .arg(otherLine));
        pos = end + 1;
    }
    return TextEncoding::Cp1251;
}

// Names a first row would give its columns.
bool namesAColumn(const QString &cell)
{
    static const QSet<QString> names = {
        QStringLiteral("word"),        QStringLiteral("words"),      QStringLiteral("term"),
        QStringLiteral("front"),       QStringLiteral("back"),       QStringLiteral("question"),
        QStringLiteral("answer"),      QStringLiteral("translation"), QStringLiteral("definition"),
        QStringLiteral("meaning"),     QStringLiteral("слово"),      QStringLiteral("слова"),
        QStringLiteral("термин"),      QStringLiteral("перевод"),    QStringLiteral("переводы"),
        QStringLiteral("определение"), QStringLiteral("значение"),   QStringLiteral("вопрос"),
        QStringLiteral("ответ"),       QStringLiteral("лицевая сторона"), QStringLiteral("оборотная сторона"),
    };
    return names.contains(cell.trimmed().toLower());
}

int lineOf(std::string_view bytes, size_t offset)
{
    return 1 + int(std::count(bytes.begin(), bytes.begin() + qsizetype(std::min(offset, bytes.size())), '\n'));
}

// What comes before a file's rows: a UTF-8 byte-order mark and Anki's header lines.
struct Preamble {
    bool bom = false;
    AnkiHeader anki;
    std::string_view body; // the rows, from anki.bodyStart
    int bodyLine = 1;      // the line the body begins on

    // The body's encoding: UTF-8 after a byte-order mark, else as encodingOf finds it.
    files::Outcome<TextEncoding> encoding() const
    {
        return bom ? files::Outcome<TextEncoding>(TextEncoding::Utf8) : encodingOf(body, bodyLine);
    }
};

Preamble preambleOf(std::string_view bytes)
{
    Preamble p;
    p.bom = bytes.substr(0, 3) == kBom;
    p.anki = ankiHeader(bytes, p.bom ? kBom.size() : 0);
    p.body = bytes.substr(p.anki.bodyStart);
    p.bodyLine = lineOf(bytes, p.anki.bodyStart);
    return p;
}

// What guess finds in the body of a file whose header lines and encoding are known.
CsvGuess guessBody(const AnkiHeader &anki, std::string_view body, TextEncoding encoding)
{
    CsvGuess g;
    g.encoding = encoding;
    g.html = anki.html.value_or(false);
    // The separator that splits the first rows most evenly.
    struct Count {
        char sep;
        bool even = true;
        int widest = 0;
        int split = 0; // rows split at least once
    };
    std::array<Count, 3> counts{{{'\t'}, {';'}, {','}}};
    if (anki.separator) {
        counts = {{{*anki.separator}, {*anki.separator}, {*anki.separator}}};
    }
    for (Count &c : counts) {
        int first = -1;
        parse(body, c.sep, kGuessRows, 1, [&](std::vector<std::string> &fields, int) {
            const int k = int(fields.size());
            if (first < 0)
                first = k;
            c.even = c.even && k == first;
            c.widest = std::max(c.widest, k);
            c.split += k > 1 ? 1 : 0;
            return true;
        });
        c.even = c.even && c.widest > 1;
    }
    const Count *best = &counts[0];
    for (const Count &c : counts) {
        const auto rank = [](const Count &x) { return std::make_pair(x.even ? 1 : 0, x.split); };
        if (rank(c) > rank(*best))
            best = &c;
    }
    g.separator = best->sep;
    g.columns = best->widest;
    if (best->split == 0 && !anki.separator) {
        // No row splits whole (a quote breaks them all, say): the separator
        // met most often in the first lines, so a reading tells what is wrong.
        const std::string_view head = body.substr(0, 64 * 1024);
        size_t most = 0;
        for (const Count &c : counts) {
            const size_t n = size_t(std::count(head.begin(), head.end(), c.sep));
            if (n > most) {
                most = n;
                g.separator = c.sep;
            }
        }
    }
    // A header: the first row's cells all filled, one of them naming a column.
    if (anki.columnsLine.empty()) {
        parse(body, g.separator, 1, 1, [&](std::vector<std::string> &fields, int) {
            bool named = false, filled = true;
            for (const std::string &f : fields) {
                const QString cell = files::decode(f, g.encoding);
                filled = filled && !cell.trimmed().isEmpty();
                named = named || namesAColumn(cell);
            }
            g.header = named && filled && fields.size() > 1;
            return false;
        });
    }
    return g;
}

} // namespace

CsvGuess CsvReader::guess(std::string_view bytes)
{
    const Preamble p = preambleOf(bytes);
    const files::Outcome<TextEncoding> found = p.encoding();
    return guessBody(p.anki, p.body, found ? *found : TextEncoding::Utf8);
}

files::Outcome<NoteTable> CsvReader::read(std::string_view bytes, const CsvOptions &options)
{
    const Preamble p = preambleOf(bytes);
    const AnkiHeader &anki = p.anki;
    const std::string_view body = p.body;
    TextEncoding enc = TextEncoding::Utf8;
    if (options.encoding) {
        enc = *options.encoding;
    } else {
        const files::Outcome<TextEncoding> found = p.encoding();
        if (!found)
            return found.failure();
        enc = *found;
    }
    const CsvGuess g = guessBody(anki, body, enc);
    const char sep = options.separator.value_or(anki.separator.value_or(g.separator));
    const bool header = options.header.value_or(anki.columnsLine.empty() && g.header);

    NoteTable table;
    table.html = anki.html.value_or(false);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> head;
    bool first = true;
    std::optional<QString> failure = parse(body, sep, -1, p.bodyLine, [&](std::vector<std::string> &fields, int) {
        if (first && header) {
            head = std::move(fields);
        } else {
            rows.push_back(std::move(fields));
        }
        first = false;
        return true;
    });
    if (failure)
        return formatFailure(*failure);
    if (rows.empty())
        return formatFailure(QStringLiteral("в файле нет ни одной строки со словами"));

    size_t width = head.size();
    for (const auto &r : rows)
        width = std::max(width, r.size());
    // The columns that are fields, 0-based; tags, deck, note type and id columns are not.
    std::vector<size_t> fieldColumns;
    for (size_t c = 0; c < width; ++c) {
        const int one = int(c) + 1;
        if (one != anki.tagsColumn && one != anki.deckColumn && !anki.skipped.count(one))
            fieldColumns.push_back(c);
    }
    if (fieldColumns.empty())
        return formatFailure(QStringLiteral("в файле нет ни одного поля, кроме меток и колоды"));
    QStringList names;
    if (!anki.columnsLine.empty()) {
        std::vector<std::string> given;
        parse(anki.columnsLine, sep, 1, 1, [&](std::vector<std::string> &fields, int) {
            given = fields;
            return false;
        });
        for (size_t c : fieldColumns)
            names << (c < given.size() ? files::decode(given[c], enc) : QString());
    } else if (header) {
        for (size_t c : fieldColumns)
            names << (c < head.size() ? files::decode(head[c], enc).trimmed() : QString());
    } else {
        names = QStringList(qsizetype(fieldColumns.size()), QString());
    }
    for (qsizetype k = 0; k < names.size(); ++k)
        if (names[k].isEmpty())
            names[k] = QStringLiteral("Поле %1").arg(k + 1);
    table.fieldNames = names;
    table.notes.reserve(rows.size());
    for (auto &r : rows) {
        Note note;
        for (size_t c : fieldColumns)
            note.fields << (c < r.size() ? files::decode(r[c], enc) : QString());
        note.tags = anki.tags;
        note.deck = anki.deck;
        if (anki.tagsColumn > 0 && size_t(anki.tagsColumn) <= r.size())
            note.tags << files::decode(r[anki.tagsColumn - 1], enc).split(u' ', Qt::SkipEmptyParts);
        if (anki.deckColumn > 0 && size_t(anki.deckColumn) <= r.size())
            note.deck = files::decode(r[anki.deckColumn - 1], enc);
        table.notes.push_back(std::move(note));
    }
    return table;
}

} // namespace import
