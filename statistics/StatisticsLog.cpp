// The statistics file earlier versions kept (per day and per dictionary, the words shown and the translations revealed), read to be taken into the progress file.
#include "statistics/StatisticsLog.h"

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

} // namespace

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

} // namespace statistics
