// The settings store: our own reader and writer of the INI profile format.
#include "files/IniFile.h"

#include "files/AtomicWrite.h"
#include "files/Codec.h"
#include "files/FileReading.h"
#include "files/IniValue.h"
#include "files/LocalPath.h"
#include "files/Random.h"

#include <algorithm>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace files {

namespace {

constexpr size_t kMaxRead = 2047;
// How long a file must have stood unchanged before its bytes are kept: more
// than the coarsest step of file times (two seconds, on FAT).
constexpr int64_t kSteadyNs = 3LL * 1000 * 1000 * 1000;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    if (a == b)
        return true;
    return fromCp1251(a).compare(fromCp1251(b), Qt::CaseInsensitive) == 0;
}

// One line of the file: its text [begin, end) and where the next one starts.
struct Line {
    size_t begin, end, next;
};

std::vector<Line> scanLines(std::string_view f)
{
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < f.size()) {
        size_t e = pos;
        while (e < f.size() && f[e] != '\r' && f[e] != '\n')
            ++e;
        size_t nx = e;
        if (nx < f.size() && f[nx] == '\r')
            ++nx;
        if (nx < f.size() && f[nx] == '\n')
            ++nx;
        lines.push_back({pos, e, nx});
        pos = nx;
    }
    return lines;
}

// The section name when the line is a header.
bool sectionHeader(std::string_view line, std::string_view &name)
{
    line = trim(line);
    if (line.empty() || line.front() != '[')
        return false;
    auto close = line.find(']');
    name = trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return true;
}

// The key and value when the line holds one.
bool keyValue(std::string_view line, std::string_view &key, std::string_view &value)
{
    std::string_view t = trim(line);
    if (t.empty() || t.front() == ';')
        return false;
    auto eq = t.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = trim(t.substr(0, eq));
    value = trim(t.substr(eq + 1));
    return true;
}

struct Found {
    bool section = false;
    size_t lastLineOfSection = 0; // index of the last non-blank line in the section
    bool key = false;
    size_t keyLine = 0;
};

Found find(std::string_view f, const std::vector<Line> &lines, std::string_view section, std::string_view key)
{
    Found r;
    bool inside = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = f.substr(lines[i].begin, lines[i].end - lines[i].begin);
        std::string_view name;
        if (sectionHeader(text, name)) {
            if (inside)
                break; // only the first section of that name counts
            if (sameName(name, section)) {
                inside = true;
                r.section = true;
                r.lastLineOfSection = i;
            }
            continue;
        }
        if (!inside)
            continue;
        if (!trim(text).empty())
            r.lastLineOfSection = i;
        std::string_view k, v;
        if (keyValue(text, k, v) && sameName(k, key)) {
            r.key = true;
            r.keyLine = i;
            break;
        }
    }
    return r;
}

std::string bytes(const QString &s)
{
    // A line break inside a name or value would split its line and change
    // what the file says: the text is cut there.
    std::string b = toCp1251(s);
    auto cut = b.find_first_of("\r\n");
    if (cut != std::string::npos)
        b.resize(cut);
    auto nul = b.find('\0');
    if (nul != std::string::npos)
        b.resize(nul);
    return b;
}

// The stored value of a key, whole.
bool storedValue(std::string_view f, std::string_view section, std::string_view key, std::string_view &value)
{
    auto lines = scanLines(f);
    Found r = find(f, lines, section, key);
    if (!r.key)
        return false;
    std::string_view k, v;
    keyValue(f.substr(lines[r.keyLine].begin, lines[r.keyLine].end - lines[r.keyLine].begin), k, v);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    value = v;
    return true;
}

} // namespace

bool IniFile::lookup(std::string_view f, std::string_view section, std::string_view key, std::string &value)
{
    std::string_view v;
    if (!storedValue(f, section, key, v))
        return false;
    value.assign(v.substr(0, kMaxRead));
    return true;
}

std::string IniFile::withValue(std::string_view f, std::string_view section, std::string_view key,
                               std::string_view value)
{
    auto lines = scanLines(f);
    Found r = find(f, lines, section, key);
    std::string out;
    out.reserve(f.size() + section.size() + key.size() + value.size() + 8);
    if (r.key) {
        const Line &l = lines[r.keyLine];
        std::string_view text = f.substr(l.begin, l.end - l.begin);
        std::string_view k, v;
        keyValue(text, k, v);
        out.append(f.substr(0, size_t(k.data() - f.data()) + k.size()));
        out += '=';
        out.append(value);
        out.append(f.substr(l.end));
        return out;
    }
    std::string entry = std::string(key) + "=" + std::string(value) + "\r\n";
    if (r.section) {
        const Line &l = lines[r.lastLineOfSection];
        size_t at = l.next;
        out.append(f.substr(0, at));
        if (at == l.end) // the last line had no line break
            out += "\r\n";
        out += entry;
        out.append(f.substr(at));
        return out;
    }
    out.append(f);
    if (!f.empty() && f.back() != '\n' && f.back() != '\r')
        out += "\r\n";
    out += "[" + std::string(section) + "]\r\n" + entry;
    return out;
}

bool IniFile::Stamp::operator==(const Stamp &o) const
{
    return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
           modifiedNs == o.modifiedNs && changedNs == o.changedNs;
}

IniFile::Stamp IniFile::stampOf(const std::string &path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return {true,
            uint64_t(st.st_dev),
            uint64_t(st.st_ino),
            int64_t(st.st_size),
            int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

const std::string &IniFile::contents() const
{
    const std::string path = localPath(m_path);
    const Stamp now = stampOf(path);
    if (!m_cache.trusted || !(m_cache.stamp == now)) {
        Outcome<std::string> read = readFile(path);
        m_cache.bytes = read ? std::move(*read) : std::string();
        m_cache.unreadable = read ? std::nullopt : std::optional<Failure>(read.failure());
        // The stamp is taken before the read, so a change during it reads
        // again next time. File times advance in steps of milliseconds (of
        // seconds on some file systems): a file changed again within the same
        // step would keep its stamp. So the bytes are trusted only once the
        // file had stood unchanged for a while before it was read, as git
        // trusts its index.
        struct timespec ts {};
        clock_gettime(CLOCK_REALTIME, &ts);
        const int64_t readAtNs = int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
        m_cache.stamp = now;
        m_cache.trusted = readAtNs - std::max(now.modifiedNs, now.changedNs) > kSteadyNs;
    }
    return m_cache.bytes;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const std::string &f = contents();
    std::string_view v;
    if (!storedValue(f, bytes(section), bytes(key), v))
        return def;
    // The limit counts letters, whatever their stored form.
    QString text = decodeIniValue(v);
    if (text.size() > qsizetype(kMaxRead))
        text.truncate(text.at(kMaxRead - 1).isHighSurrogate() ? kMaxRead - 1 : kMaxRead);
    return text;
}

int32_t IniFile::readInteger(const QString &section, const QString &key, int32_t def) const
{
    std::string v;
    if (!lookup(contents(), bytes(section), bytes(key), v) || v.empty())
        return def;
    size_t i = 0;
    while (i < v.size() && isBlank(v[i]))
        ++i;
    return textToInt(std::string_view(v).substr(i));
}

bool IniFile::readBoolean(const QString &section, const QString &key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::readStored(const QString &section, const QString &key, std::string &value) const
{
    return lookup(contents(), bytes(section), bytes(key), value);
}

int32_t IniFile::readNumber(const QString &section, const QString &key) const
{
    std::string v;
    lookup(contents(), bytes(section), bytes(key), v);
    return textToInt(v);
}

Outcome<void> IniFile::writeString(const QString &section, const QString &key, const QString &value) const
{
    const std::string path = localPath(m_path);
    const std::string f = contents();
    // A file that exists but cannot be read is left alone rather than
    // replaced by one holding a single key.
    if (m_cache.unreadable && ::access(path.c_str(), F_OK) == 0)
        return *m_cache.unreadable;
    Outcome<void> written =
        writeFileAtomic(path, withValue(f, bytes(section), bytes(key), encodeIniValue(value)), Privacy::Private);
    m_cache.trusted = false; // read back from the file next time, whatever happened
    return written;
}

Outcome<void> IniFile::writeInteger(const QString &section, const QString &key, int32_t value) const
{
    return writeString(section, key, QString::number(value));
}

Outcome<void> IniFile::writeBoolean(const QString &section, const QString &key, bool value) const
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace files
