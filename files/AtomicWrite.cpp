// Writing a whole file so that the old or the new one is whole at any moment.
#include "files/AtomicWrite.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

std::string dirOf(const std::string &path)
{
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path finally names: symbolic links followed to their end,
// chains and relative links included. A link to nothing names the path it
// points to. False (errno ELOOP) for links that go round in a circle.
bool followLinks(std::string &path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::string target(size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        ssize_t n;
        while ((n = ::readlink(path.c_str(), target.data(), target.size())) >= 0 && size_t(n) == target.size())
            target.resize(target.size() * 2);
        if (n <= 0)
            return true; // gone meanwhile: the path itself
        target.resize(size_t(n));
        path = target.front() == '/' ? target : dirOf(path) + "/" + target;
    }
    errno = ELOOP;
    return false;
}

// The names this process gives its new files while they are written:
// ".zauch-<pid>-" and six letters or digits.
constexpr std::string_view kTemporaryPrefix = ".zauch-";

std::string temporaryName(const std::string &dir)
{
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    static std::atomic<unsigned> next{0};
    unsigned serial = next++;
    std::string tail(6, '0');
    for (size_t i = tail.size(); i-- > 0; serial /= 36)
        tail[i] = kDigits[serial % 36];
    return dir + "/" + std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" + tail;
}

// The writer's process id when the name is one of those above.
bool temporaryWriter(std::string_view name, pid_t &pid)
{
    if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix)
        return false;
    name.remove_prefix(kTemporaryPrefix.size());
    const size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 10 || name.size() != dash + 7)
        return false;
    long long id = 0;
    for (char c : name.substr(0, dash)) {
        if (c < '0' || c > '9')
            return false;
        id = id * 10 + (c - '0');
    }
    for (char c : name.substr(dash + 1))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    if (id <= 0 || id > INT32_MAX)
        return false;
    pid = pid_t(id);
    return true;
}

// A writer killed in the moment between giving its new file a name and
// renaming it over the old one (or, where the file system has no unnamed
// files, at any moment of the write) leaves that name behind: it goes with
// the next write into the folder, once its writer is no longer running.
void removeLeftovers(const std::string &dir)
{
    DIR *d = ::opendir(dir.c_str());
    if (!d)
        return;
    const pid_t self = ::getpid();
    while (const dirent *e = ::readdir(d)) {
        pid_t pid = 0;
        if (!temporaryWriter(e->d_name, pid) || pid == self)
            continue;
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
}

bool writeAll(int fd, std::string_view data)
{
    const char *p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        left -= size_t(w);
    }
    return true;
}

// Gives the unnamed file behind fd a fresh temporary name in dir.
bool linkUnnamed(int fd, const std::string &dir, std::string &name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int tries = 0; tries < 100; ++tries) {
        name = temporaryName(dir);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno == EEXIST)
            continue;
        // Without /proc: the descriptor itself (allowed to fewer users).
        if (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

} // namespace

Outcome<void> writeFileAtomic(const std::string &givenPath, std::string_view data, Privacy privacy)
{
    using Step = Failure::Step;
    auto fail = [&](Step step, int err) { return Failure{step, givenPath, err}; };
    if (givenPath.empty()) // no file named: nothing is made in the current folder
        return fail(Step::CreateTemporary, ENOENT);
    // A link stays a link: the file it leads to gets the new content. A
    // private file is never written through one: the link is replaced.
    std::string path = givenPath;
    if (privacy == Privacy::Shared && !followLinks(path))
        return fail(Step::Replace, errno);
    struct stat st {};
    bool existed = ::lstat(path.c_str(), &st) == 0 && !S_ISLNK(st.st_mode);
    if (existed && S_ISDIR(st.st_mode))
        return fail(Step::PathIsFolder, EISDIR);
    if (existed && ::access(path.c_str(), W_OK) != 0)
        return fail(Step::ReadOnly, errno);
    const std::string dir = dirOf(path);
    removeLeftovers(dir);

    // The new file has no name while it is written, so a writer that dies
    // leaves nothing; it gets a name only when whole, and that name is
    // renamed over the old file at once. Where the file system has no
    // unnamed files, it is written under its temporary name.
    std::string tmp;
    int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    const bool unnamed = fd >= 0;
    if (!unnamed) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return fail(Step::CreateTemporary, errno);
        for (int tries = 0; tries < 100 && fd < 0; ++tries) {
            tmp = temporaryName(dir);
            fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0 && errno != EEXIST)
                break;
        }
        if (fd < 0)
            return fail(Step::CreateTemporary, errno);
    }
    auto abandon = [&](Step step, int err) {
        ::close(fd);
        if (!tmp.empty())
            ::unlink(tmp.c_str());
        return fail(step, err);
    };
    if (!writeAll(fd, data) || ::fsync(fd) != 0)
        return abandon(Step::Write, errno);
    mode_t mode = privacy == Privacy::Private ? 0600 : 0644;
    if (existed)
        mode = (privacy == Privacy::Private && (st.st_mode & S_IWOTH)) ? 0600 : (st.st_mode & 07777);
    ::fchmod(fd, mode);
    if (unnamed && !linkUnnamed(fd, dir, tmp)) {
        tmp.clear();
        return abandon(Step::Replace, errno);
    }
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return fail(Step::Write, e);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return fail(Step::Replace, e);
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

} // namespace files
