// The statistics file: per day and per dictionary, the words shown and the translations revealed, kept as appended lines.
#include "statistics/StatisticsLog.h"

#include "files/AtomicWrite.h"
#include "files/IniValue.h"
#include "files/LocalPath.h"
#include "statistics/Log.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace statistics {

namespace {

using Step = files::Failure::Step;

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
    // A written path never ends in a bare blank (encodeIniValue writes one there
    // as a reference): such a line was cut short and closed by a later append.
    if (!field[3].empty() && (field[3].back() == ' ' || field[3].back() == '\t'))
        return false;
    day = readDate(field[0]);
    if (!day.isValid() || !readCount(field[1], counts.shown) || !readCount(field[2], counts.revealed))
        return false;
    dictionary = files::decodeIniValue(field[3]);
    return !dictionary.isEmpty();
}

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

// Opens the file itself: a symbolic link in its place is not followed (the
// file it leads to is no file of ours), and a FIFO or device does not hold
// the open up. A new file can be read and written by its user alone.
int openOwn(const std::string &path, int flags)
{
    return ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
}

// The failure of openOwn: a link or a folder in the file's place is no file.
files::Failure openFailure(const std::string &path, int err)
{
    if (err == ELOOP || err == EISDIR)
        return files::Failure{Step::NotAFile, path};
    return files::Failure{Step::Open, path, err};
}

// The whole of an open regular file, at most kReadLimit bytes.
files::Outcome<std::string> readWhole(int fd, const std::string &path)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return files::Failure{Step::Read, path, errno};
    if (st.st_size > kReadLimit)
        return files::Failure{Step::TooLarge, path, EFBIG, {}, int64_t(st.st_size)};
    std::string text(size_t(st.st_size), '\0');
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t r = ::pread(fd, text.data() + got, text.size() - got, off_t(got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return files::Failure{Step::Read, path, errno};
        if (r == 0) {
            text.resize(got); // it shrank meanwhile
            break;
        }
        got += size_t(r);
    }
    return text;
}

// Whether the name still stands for the open file (and is no link to it).
bool stillNamed(const std::string &path, const struct stat &own)
{
    struct stat named;
    return ::lstat(path.c_str(), &named) == 0 && named.st_dev == own.st_dev && named.st_ino == own.st_ino;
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
    s += files::encodeIniValue(dictionary);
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

Tally StatisticsLog::parse(std::string_view text, std::string *unread)
{
    Tally tally;
    for (;;) {
        const size_t nl = text.find('\n');
        if (nl == std::string_view::npos) {
            // Nothing, or a last line cut short: kept closed, as an append would close it.
            if (unread && !text.empty())
                (*unread).append(text).append(" \r\n");
            break;
        }
        const std::string_view whole = text.substr(0, nl + 1);
        std::string_view l = text.substr(0, nl);
        text.remove_prefix(nl + 1);
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        QDate day;
        Counts counts;
        QString dictionary;
        if (readLine(l, day, counts, dictionary))
            tally[{day, dictionary}] += counts;
        else if (unread)
            unread->append(whole);
    }
    return tally;
}

files::Outcome<Tally> StatisticsLog::read() const
{
    const std::string path = files::localPath(m_path);
    const int fd = openOwn(path, O_RDONLY);
    if (fd < 0) {
        if (errno == ENOENT)
            return Tally{}; // nothing counted yet
        return openFailure(path, errno);
    }
    struct stat own;
    files::Outcome<std::string> text = files::Failure{Step::NotAFile, path};
    if (::fstat(fd, &own) != 0)
        text = files::Failure{Step::Read, path, errno};
    else if (S_ISREG(own.st_mode))
        text = readWhole(fd, path);
    ::close(fd);
    if (!text)
        return text.failure();
    return parse(*text);
}

files::Outcome<void> StatisticsLog::count(const QString &dictionary, Event event, QDate day)
{
    Counts c;
    (event == Event::Shown ? c.shown : c.revealed) = 1;
    return append(line(day, c, dictionary));
}

files::Outcome<void> StatisticsLog::append(const std::string &bytes)
{
    const std::string path = files::localPath(m_path);
    auto fail = [&](Step step, int err) { return files::Failure{step, path, err}; };
    // The file may be replaced by another program's fold between the open and
    // the lock: then the lock is on a file nobody reads, and it is opened again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = openOwn(path, O_RDWR | O_APPEND | O_CREAT);
        if (fd < 0)
            return openFailure(path, errno);
        auto closeFailing = [&](Step step, int err) {
            ::close(fd);
            return fail(step, err);
        };
        while (::flock(fd, LOCK_EX) != 0)
            if (errno != EINTR)
                return closeFailing(Step::Lock, errno);
        struct stat own;
        if (::fstat(fd, &own) != 0)
            return closeFailing(Step::Open, errno);
        if (!S_ISREG(own.st_mode))
            return closeFailing(Step::NotAFile, 0); // a FIFO or device: left as it is
        if (!stillNamed(path, own)) {
            ::close(fd);
            continue;
        }
        if (own.st_mode & S_IWOTH) // anybody could write it: it becomes the user's alone
            ::fchmod(fd, 0600);
        if (own.st_size > kCompactAbove && !m_compactedThisRun) {
            m_compactedThisRun = true;
            // A fold that fails leaves the lines as they are: the count is appended all the same.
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
            return closeFailing(Step::Write, errno);
        ::close(fd);
        return {};
    }
    return fail(Step::Lock, 0); // another program keeps replacing the file
}

files::Outcome<void> StatisticsLog::compactLocked(int fd)
{
    const std::string path = files::localPath(m_path);
    const files::Outcome<std::string> text = readWhole(fd, path);
    if (!text)
        return text.failure();
    // Lines the program cannot read (written by someone else, or cut short)
    // are kept as they stand, ahead of the folded ones: a fold drops nothing.
    std::string unread;
    const Tally tally = parse(*text, &unread);
    if (!unread.empty())
        qCInfo(lcStatistics).noquote()
            << QStringLiteral("Файл статистики \"%1\" сжат; строки, которые в нём не от программы, сохранены как были.")
                   .arg(m_path);
    return files::writeFileAtomic(path, unread + format(tally), files::Privacy::Private);
}

files::Outcome<void> StatisticsLog::compact()
{
    const std::string path = files::localPath(m_path);
    const int fd = openOwn(path, O_RDONLY);
    if (fd < 0) {
        if (errno == ENOENT)
            return {}; // nothing counted yet: nothing to fold
        return openFailure(path, errno);
    }
    struct stat own;
    files::Outcome<void> folded = files::Failure{Step::Lock, path}; // replaced meanwhile
    if (::fstat(fd, &own) != 0)
        folded = files::Failure{Step::Read, path, errno};
    else if (!S_ISREG(own.st_mode))
        folded = files::Failure{Step::NotAFile, path};
    else {
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {}
        if (stillNamed(path, own))
            folded = compactLocked(fd);
    }
    ::close(fd);
    return folded;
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
