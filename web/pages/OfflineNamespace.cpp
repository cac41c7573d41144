// A network of the word pages' process's own, with no way out: a user and network namespace, where the system allows one.
#include "web/pages/OfflineNamespace.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace web::pages {

namespace {

bool writeFile(const char *path, const char *text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const auto n = ::write(fd, text, std::strlen(text));
    ::close(fd);
    return n == ssize_t(std::strlen(text));
}

} // namespace

bool OfflineNamespace::enter()
{
    if (!displayIsLocal())
        return false;
    // Tried first in a child: a system that lets the namespace be made but
    // not mapped would otherwise leave this process in a half-made one.
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0)
        ::_exit(enterHere() ? 0 : 1);
    int status = 0;
    pid_t waited;
    while ((waited = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {}
    return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && enterHere();
}

// ":0", ":1.0", "unix:0": a socket file under /tmp/.X11-unix, which a
// process without a network reaches all the same. "host:10" goes over TCP.
bool OfflineNamespace::displayIsLocal()
{
    const char *display = std::getenv("DISPLAY");
    if (!display)
        return false;
    const char *colon = std::strrchr(display, ':');
    if (!colon || (colon != display && std::strncmp(display, "unix:", 5) != 0))
        return false;
    char socket[64];
    std::snprintf(socket, sizeof socket, "/tmp/.X11-unix/X%d", std::atoi(colon + 1));
    struct stat st {};
    return ::stat(socket, &st) == 0 && S_ISSOCK(st.st_mode);
}

// The user namespace maps this user onto himself, so files, the display and
// the engine's own sandbox (which makes namespaces inside it) see him as before.
bool OfflineNamespace::enterHere()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
        return false;
    char map[64];
    if (!writeFile("/proc/self/setgroups", "deny"))
        return false;
    std::snprintf(map, sizeof map, "%u %u 1", unsigned(uid), unsigned(uid));
    if (!writeFile("/proc/self/uid_map", map))
        return false;
    std::snprintf(map, sizeof map, "%u %u 1", unsigned(gid), unsigned(gid));
    return writeFile("/proc/self/gid_map", map);
}

} // namespace web::pages
