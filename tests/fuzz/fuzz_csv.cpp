// Fuzz target: spreadsheet text read from any bytes; every note has a field for each name, and a table written back as quoted CSV reads back the same.
#include "import/CsvReader.h"

#include <string>
#include <vector>

#define CHECK(c)                                                                                                       \
    do {                                                                                                               \
        if (!(c)) {                                                                                                    \
            __builtin_trap();                                                                                          \
        }                                                                                                              \
    } while (0)

using import::CsvReader;

namespace {

std::string quoted(const QString &field)
{
    std::string out = "\"";
    for (char c : field.toStdString()) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

// A field as compared: the UTF-8 decoder drops a byte-order mark at the start
// of the bytes it is given, so a field's leading U+FEFF does not come back.
QStringList compared(QStringList fields)
{
    for (QString &f : fields)
        while (f.startsWith(QChar(0xFEFF)))
            f.remove(0, 1);
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    (void)CsvReader::guess(bytes);
    const auto table = CsvReader::read(bytes);
    if (!table) {
        CHECK(!table.failure().text.isEmpty());
        return 0;
    }
    CHECK(!table->notes.empty());
    for (const auto &note : table->notes)
        CHECK(note.fields.size() == table->fieldNames.size());
    // Written back as UTF-8 CSV with every field quoted, it reads back field
    // for field; a row of one empty field is a blank row, and is skipped.
    std::string again;
    std::vector<QStringList> kept;
    bool fits = true;
    for (const auto &note : table->notes) {
        if (note.fields.size() == 1 && note.fields[0].isEmpty())
            continue;
        std::string line;
        for (const QString &f : note.fields) {
            line += (line.empty() ? "" : ",") + quoted(f);
            fits = fits && qsizetype(f.toStdString().size()) <= CsvReader::kMaxFieldBytes;
        }
        again += line + "\n";
        kept.push_back(note.fields);
    }
    if (kept.empty() || !fits)
        return 0;
    import::CsvOptions options;
    options.separator = ',';
    options.header = false;
    options.encoding = files::TextEncoding::Utf8;
    const auto back = CsvReader::read(again, options);
    CHECK(back);
    CHECK(back->notes.size() == kept.size());
    for (size_t i = 0; i < kept.size(); ++i)
        CHECK(compared(back->notes[i].fields) == compared(kept[i]));
    return 0;
}
