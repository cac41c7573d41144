// Fuzz target: a settings write is read back as written and leaves every other key as it was; any text value keeps every letter.
#include "files/Codec.h"
#include "files/IniFile.h"
#include "files/IniValue.h"

#include <string>
#include <vector>

#define CHECK(c)                                                                                                       \
    do {                                                                                                               \
        if (!(c)) {                                                                                                    \
            __builtin_trap();                                                                                          \
        }                                                                                                              \
    } while (0)

using files::IniFile;

namespace {

// A name as the program writes one: no line breaks, brackets, "=" or NUL,
// no blanks at its ends, not empty.
std::string cleanName(std::string_view s)
{
    std::string n;
    for (char c : s)
        if (c != '\r' && c != '\n' && c != '\0' && c != '=' && c != '[' && c != ']' && c != ';')
            n += c;
    while (!n.empty() && (n.front() == ' ' || n.front() == '\t'))
        n.erase(0, 1);
    while (!n.empty() && (n.back() == ' ' || n.back() == '\t'))
        n.pop_back();
    return n.empty() ? "k" : n;
}

std::string cleanValue(std::string_view s)
{
    std::string v;
    for (char c : s)
        if (c != '\r' && c != '\n' && c != '\0')
            v += c;
    // The format trims blanks around a value and takes a value wrapped in
    // matching quotes without them: keep only values it gives back as they are.
    for (size_t before = std::string::npos; before != v.size();) {
        before = v.size();
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
            v.erase(0, 1);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
            v.pop_back();
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v.pop_back();
    }
    return v;
}

bool same(std::string_view a, std::string_view b)
{
    return files::fromCp1251(a).compare(files::fromCp1251(b), Qt::CaseInsensitive) == 0;
}

// Every section and key named in the file.
std::vector<std::pair<std::string, std::string>> names(std::string_view f)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::string section;
    size_t pos = 0;
    while (pos <= f.size()) {
        size_t e = f.find_first_of("\r\n", pos);
        if (e == std::string_view::npos)
            e = f.size();
        std::string_view line = f.substr(pos, e - pos);
        size_t b = line.find_first_not_of(" \t");
        if (b != std::string_view::npos) {
            line.remove_prefix(b);
            if (line.front() == '[') {
                size_t c = line.find(']');
                section = cleanName(line.substr(1, c == std::string_view::npos ? std::string_view::npos : c - 1));
            } else if (size_t eq = line.find('='); eq != std::string_view::npos) {
                out.emplace_back(section, cleanName(line.substr(0, eq)));
            }
        }
        pos = e + 1;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string_view in(reinterpret_cast<const char *>(data), size);
    // Layout: section \x01 key \x01 value \x01 file
    std::string_view parts[4];
    for (int i = 0; i < 3; ++i) {
        size_t sep = in.find('\x01');
        if (sep == std::string_view::npos)
            return 0;
        parts[i] = in.substr(0, sep);
        in.remove_prefix(sep + 1);
    }
    parts[3] = in;
    const std::string section = cleanName(parts[0]), key = cleanName(parts[1]), value = cleanValue(parts[2]);
    const std::string_view file = parts[3];

    const auto before = names(file);
    std::vector<std::pair<bool, std::string>> old;
    for (auto &[s, k] : before) {
        std::string v;
        bool found = IniFile::lookup(file, s, k, v);
        old.emplace_back(found, v);
    }

    const std::string after = IniFile::withValue(file, section, key, value);
    std::string got;
    CHECK(IniFile::lookup(after, section, key, got));
    CHECK(got == value.substr(0, 2047));

    // Any text, stored as the program stores text values, reads back whole
    // (up to a NUL, which ends a value).
    QString text = QString::fromUtf8(parts[2].data(), qsizetype(parts[2].size()));
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0)
        text.truncate(nul);
    const std::string stored = files::encodeIniValue(text);
    if (stored.size() <= 2047) {
        std::string back;
        CHECK(IniFile::lookup(IniFile::withValue(file, section, key, stored), section, key, back));
        CHECK(files::decodeIniValue(back) == text);
        // Text the code page holds, with nothing the format would drop, is stored as it stands.
        bool lossless = false;
        const std::string plain = files::toCp1251(text, &lossless);
        if (lossless && plain == cleanValue(plain) && plain.find("&#") == std::string::npos)
            CHECK(stored == plain);
    }

    for (size_t i = 0; i < before.size(); ++i) {
        const auto &[s, k] = before[i];
        if (same(s, section) && same(k, key))
            continue;
        std::string v;
        bool found = IniFile::lookup(after, s, k, v);
        CHECK(found == old[i].first);
        CHECK(v == old[i].second || !found);
    }
    return 0;
}
