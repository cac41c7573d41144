// The statistics file: per day and per dictionary, the words shown and the translations revealed, kept as appended lines.
#include "statistics/StatisticsLog.h"

#include "files/IniFile.h"
#include "files/SystemReason.h"
#include "files/TextLines.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace statistics {

namespace {

// More than this is no statistics file of ours: it is neither read nor folded.
constexpr long long kReadLimit = 256LL * 1024 * 1024;
// A count on one line has at most this many digits (kMaxCount).
constexpr size_t kMaxDigits = 15;


long long saturatingAdd(long long a, long long b)
{
    return std::min(a + b, kMaxCount); // two counts of at most 15 digits never overflow
}

bool readCount(std::string_view s, long long &out)
{
    if (s.empty() || s.size() > kMaxDigits)
        return false;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

int digits(std::string_view s)
{
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

QDate readDate(std::string_view s)
{
    if (s.size() != 10 || s[4] != '-' || s[7] != '-')
        return {};
    const int y = digits(s.substr(0, 4)), m = digits(s.substr(5, 2)), d = digits(s.substr(8, 2));
    if (y < 1 || m < 0 || d < 0)
        return {};
    return QDate(y, m, d); // invalid for a month or day out of range
}

// One line without its break: day, counts and path, or false.
bool readLine(std::string_view line, QDate &day, Counts &counts, QString &dictionary)
{
    if (line.find('\0') != std::string_view::npos)
        return false;
    std::string_view field[4];
    for (int i = 0; i < 3; ++i) {
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return false;
        field[i] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    field[3] = line;
    // A written path never ends in a bare blank (encodeValue writes one there
    // as a reference): such a line was cut short and closed by a later append.
    if (!field[3].empty() && (field[3].back() == ' ' || field[3].back() == '\t'))
        return false;
    day = readDate(field[0]);
    if (!day.isValid() || !readCount(field[1], counts.shown) || !readCount(field[2], counts.revealed))
        return false;
    dictionary = files::IniFile::decodeValue(field[3]);
    return !dictionary.isEmpty();
}

QString writeFailure(const QString &path, const QString &why)
{
    return QStringLiteral("Статистика не записана в файл \"%1\": %2").arg(path, why);
}

const QString kNotAFile = QStringLiteral("это не обычный файл");

bool writeAll(int fd, const char *p, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (w == 0) {
            errno = ENOSPC;
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

} // namespace

Counts &Counts::operator+=(const Counts &o)
{
    shown = saturatingAdd(shown, o.shown);
    revealed = saturatingAdd(revealed, o.revealed);
    return *this;
}

StatisticsLog::StatisticsLog(QString path) : m_path(std::move(path)) {}

std::string StatisticsLog::line(QDate day, const Counts &counts, const QString &dictionary)
{
    std::string s = day.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    s += '\t';
    s += std::to_string(counts.shown);
    s += '\t';
    s += std::to_string(counts.revealed);
    s += '\t';
    s += files::IniFile::encodeValue(dictionary);
    s += "\r\n";
    return s;
}

std::string StatisticsLog::format(const Tally &tally)
{
    std::string s;
    for (const auto &[key, counts] : tally)
        if (counts.shown || counts.revealed)
            s += line(key.first, counts, key.second);
    return s;
}

Tally StatisticsLog::parse(std::string_view text)
{
    Tally tally;
    for (;;) {
        const size_t nl = text.find('\n');
        if (nl == std::string_view::npos)
            break; // nothing, or a last line cut short
        std::string_view l = text.substr(0, nl);
        text.remove_prefix(nl + 1);
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        QDate day;
        Counts counts;
        QString dictionary;
        if (readLine(l, day, counts, dictionary))
            tally[{day, dictionary}] += counts;
    }
    return tally;
}

Tally StatisticsLog::read(QString *error) const
{
    const QFileInfo info(m_path);
    if (!info.exists())
        return {};
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("Файл статистики \"%1\" не прочитан: %2").arg(m_path, why);
        return Tally{};
    };
    if (!info.isFile())
        return fail(kNotAFile);
    if (info.size() > kReadLimit)
        return fail(QStringLiteral("он слишком велик (%1 байт)").arg(info.size()));
    std::string text;
    errno = 0;
    if (!files::readFile(QFile::encodeName(m_path).toStdString(), text))
        return fail(errno ? files::systemReason(errno) : QStringLiteral("ошибка чтения"));
    return parse(text);
}

bool StatisticsLog::count(const QString &dictionary, Event event, QDate day)
{
    Counts c;
    (event == Event::Shown ? c.shown : c.revealed) = 1;
    return append(line(day, c, dictionary));
}

bool StatisticsLog::append(const std::string &bytes)
{
    const std::string path = QFile::encodeName(m_path).toStdString();
    auto fail = [&](int err) {
        m_lastError = writeFailure(m_path, err && err != EISDIR ? files::systemReason(err) : kNotAFile);
        return false;
    };
    // The file may be replaced by another program's fold between the open and
    // the lock: then the lock is on a file nobody reads, and it is opened again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Not blocking: a FIFO without a reader under this name fails instead of waiting.
        const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
        if (fd < 0)
            return fail(errno);
        auto closeFailing = [&](int err) {
            ::close(fd);
            return fail(err);
        };
        while (::flock(fd, LOCK_EX) != 0)
            if (errno != EINTR)
                return closeFailing(errno);
        struct stat own, named;
        if (::fstat(fd, &own) != 0)
            return closeFailing(errno);
        if (!S_ISREG(own.st_mode))
            return closeFailing(0);
        if (::stat(path.c_str(), &named) != 0 || named.st_dev != own.st_dev || named.st_ino != own.st_ino) {
            ::close(fd);
            continue;
        }
        if (own.st_size > kCompactAbove && !m_compactedThisRun) {
            m_compactedThisRun = true;
            if (compactLocked(fd)) {
                ::close(fd);
                continue; // the appended line goes into the new file
            }
        }
        std::string out;
        if (own.st_size > 0) {
            char last = 0;
            if (::pread(fd, &last, 1, own.st_size - 1) != 1 || last != '\n')
                out = " \r\n"; // the last line was cut short: closed, and marked so by the blank
        }
        out += bytes;
        if (!writeAll(fd, out.data(), out.size()))
            return closeFailing(errno);
        ::close(fd);
        m_lastError.clear();
        return true;
    }
    m_lastError = writeFailure(m_path, QStringLiteral("его всё время заменяет другая программа"));
    return false;
}

bool StatisticsLog::compactLocked(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_size > kReadLimit)
        return false;
    std::string text(size_t(st.st_size), '\0');
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t r = ::pread(fd, text.data() + got, text.size() - got, off_t(got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        got += size_t(r);
    }
    return files::writeFileAtomic(QFile::encodeName(m_path).toStdString(), format(parse(text)));
}

bool StatisticsLog::compact()
{
    const std::string path = QFile::encodeName(m_path).toStdString();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT;
    bool ok = false;
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {}
    struct stat own, named;
    if (::fstat(fd, &own) == 0 && S_ISREG(own.st_mode) && ::stat(path.c_str(), &named) == 0 &&
        named.st_ino == own.st_ino && named.st_dev == own.st_dev)
        ok = compactLocked(fd);
    ::close(fd);
    return ok;
}

std::vector<DayCounts> lastDays(const Tally &tally, QDate last, int days)
{
    std::vector<DayCounts> out;
    if (days <= 0 || !last.isValid())
        return out;
    out.resize(size_t(days));
    for (int i = 0; i < days; ++i)
        out[size_t(i)].day = last.addDays(i - (days - 1));
    const QDate first = out.front().day;
    for (auto it = tally.lower_bound({first, QString()}); it != tally.end() && it->first.first <= last; ++it)
        out[size_t(first.daysTo(it->first.first))].counts += it->second;
    return out;
}

std::vector<DictionaryCounts> totalsByDictionary(const Tally &tally)
{
    std::map<QString, Counts> sums;
    for (const auto &[key, counts] : tally)
        sums[key.second] += counts;
    std::vector<DictionaryCounts> out;
    out.reserve(sums.size());
    for (const auto &[dictionary, counts] : sums)
        out.push_back({dictionary, counts});
    std::stable_sort(out.begin(), out.end(), [](const DictionaryCounts &a, const DictionaryCounts &b) {
        return a.counts.shown > b.counts.shown;
    });
    return out;
}

} // namespace statistics
