// A folder of its own beside a file, where a download is written, and the placing of the finished download over that file.
#include "files/DownloadLanding.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace files {

namespace {

constexpr std::string_view kPrefix = ".zauch-dl-";

std::string dirOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void removeFolder(const std::string &folder) { QDir(QFile::decodeName(folder.c_str())).removeRecursively(); }

// The landing folders of programs no longer running: ".zauch-dl-<pid>-XXXXXX".
void removeLeftovers(const std::string &dir)
{
    DIR *d = ::opendir(dir.c_str());
    if (!d)
        return;
    std::vector<std::string> gone;
    while (const dirent *e = ::readdir(d)) {
        std::string_view name(e->d_name);
        if (name.substr(0, kPrefix.size()) != kPrefix)
            continue;
        name.remove_prefix(kPrefix.size());
        const size_t dash = name.find('-');
        if (dash == 0 || dash == std::string_view::npos || dash > 10)
            continue;
        long long pid = 0;
        bool digits = true;
        for (char c : name.substr(0, dash)) {
            digits = digits && c >= '0' && c <= '9';
            pid = pid * 10 + (c - '0');
        }
        if (digits && pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            gone.push_back(dir + "/" + e->d_name);
    }
    ::closedir(d);
    for (const std::string &folder : gone)
        removeFolder(folder);
}

} // namespace

Outcome<std::unique_ptr<DownloadLanding>> DownloadLanding::beside(const std::string &target)
{
    using Step = Failure::Step;
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return Failure{Step::PathIsFolder, target, EISDIR};
    if (exists && ::access(target.c_str(), W_OK) != 0)
        return Failure{Step::ReadOnly, target, errno};
    const std::string dir = dirOf(target);
    removeLeftovers(dir);
    std::string name = dir + "/" + std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX";
    if (!::mkdtemp(name.data()))
        return Failure{Step::MakeFolder, target, errno};
    return std::unique_ptr<DownloadLanding>(new DownloadLanding(name, target));
}

DownloadLanding::~DownloadLanding() { clear(); }

void DownloadLanding::clear()
{
    if (!m_folder.empty())
        removeFolder(m_folder);
}

Outcome<void> DownloadLanding::place()
{
    using Step = Failure::Step;
    std::vector<std::string> found;
    if (DIR *d = ::opendir(m_folder.c_str())) {
        while (const dirent *e = ::readdir(d)) {
            const std::string path = m_folder + "/" + e->d_name;
            struct stat st {};
            if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                found.push_back(path);
        }
        ::closedir(d);
    }
    if (found.size() != 1)
        return Failure{Step::Open, m_target, ENOENT};
    const std::string &file = found.front();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Failure{Step::Open, m_target, errno};
    struct stat old {};
    const bool existed = ::stat(m_target.c_str(), &old) == 0;
    ::fchmod(fd, existed ? (old.st_mode & 07777) : 0644);
    if (::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        return Failure{Step::Write, m_target, e};
    }
    ::close(fd);
    if (::rename(file.c_str(), m_target.c_str()) != 0)
        return Failure{Step::Replace, m_target, errno};
    // Make the rename itself durable.
    const int dfd = ::open(dirOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

} // namespace files
