// Splitting 8-bit text into lines and joining it back, with the program's line rules.
#include "platform/TextLines.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14; older C libraries do not name it
#endif

namespace platform {

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    forEachLine(text, [&](std::string_view l) { lines.emplace_back(l); });
    return lines;
}

LineEnd lineEndOf(std::string_view text)
{
    if (const void *nul = memchr(text.data(), '\0', text.size()))
        text = text.substr(0, size_t(static_cast<const char *>(nul) - text.data()));
    const size_t lf = text.find('\n');
    if (lf == std::string_view::npos)
        return LineEnd::CrLf;
    if (lf > 0 && text[lf - 1] == '\r')
        return LineEnd::CrLf;
    return text.find("\r\n", lf) == std::string_view::npos ? LineEnd::Lf : LineEnd::CrLf;
}

std::string joinLines(const std::vector<std::string> &lines, LineEnd end)
{
    const std::string_view brk = lineBreak(end);
    size_t total = 0;
    for (const auto &l : lines)
        total += l.size() + brk.size();
    std::string out;
    out.reserve(total);
    for (const auto &l : lines) {
        out += l;
        out += brk;
    }
    return out;
}

namespace {

// Reads the whole file into a buffer from alloc(capacity); the loop also
// copes with a file that grows or shrinks while it is read.
template <class Buffer>
bool readInto(const std::string &path, Buffer &buf, size_t &used)
{
    used = 0;
    // O_NONBLOCK: opening a FIFO or a device must not wait; only regular
    // files are read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    buf.grow(size_t(st.st_size) + 1);
    for (;;) {
        if (used == buf.capacity())
            buf.grow(buf.capacity() * 2 + 4096);
        ssize_t r = ::read(fd, buf.data() + used, buf.capacity() - used);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            used = 0;
            return false;
        }
        if (r == 0)
            break;
        used += size_t(r);
    }
    ::close(fd);
    return true;
}

struct StringBuffer {
    std::string &s;
    void grow(size_t n) { s.resize(n); }
    size_t capacity() const { return s.size(); }
    char *data() { return s.data(); }
};

// Memory for a large buffer comes straight from the kernel, in large pages
// where the system offers them, with its pages already in place: a page
// fault per 2 MiB, or none, in place of one per 4 KiB while reading.
std::shared_ptr<char[]> allocate(size_t n)
{
    if (n >= (size_t(1) << 20)) {
        void *m = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m != MAP_FAILED) {
            preferLargePages(m, n);
            if (::madvise(m, n, MADV_POPULATE_WRITE) != 0) {
                // A kernel before 5.14: map it again with its pages in place.
                ::munmap(m, n);
                m = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
            }
        }
        if (m != MAP_FAILED)
            return std::shared_ptr<char[]>(static_cast<char *>(m), [n](char *p) { ::munmap(p, n); });
    }
    return std::shared_ptr<char[]>(new char[n]); // not cleared
}

struct RawBuffer {
    std::shared_ptr<char[]> p;
    size_t cap = 0;
    void grow(size_t n)
    {
        std::shared_ptr<char[]> q = allocate(n);
        if (cap)
            memcpy(q.get(), p.get(), cap);
        p = std::move(q);
        cap = n;
    }
    size_t capacity() const { return cap; }
    char *data() { return p.get(); }
};

} // namespace

void preferLargePages(const void *data, size_t bytes)
{
    constexpr uintptr_t kLarge = uintptr_t(2) << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kLarge - 1) & ~(kLarge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kLarge - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}

bool readFile(const std::string &path, std::string &out)
{
    out.clear();
    StringBuffer buf{out};
    size_t used = 0;
    bool ok = readInto(path, buf, used);
    out.resize(used);
    return ok;
}

bool readFile(const std::string &path, FileBytes &out)
{
    RawBuffer buf;
    size_t used = 0;
    bool ok = readInto(path, buf, used);
    out.data = std::move(buf.p);
    out.size = used;
    return ok;
}

static std::string dirOf(const std::string &path)
{
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeFileAtomic(const std::string &path, std::string_view data, WriteError *error)
{
    using Step = WriteError::Step;
    auto fail = [&](Step step, int err) {
        if (error)
            *error = WriteError{step, err};
        return false;
    };
    struct stat st {};
    bool existed = ::stat(path.c_str(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode))
        return fail(Step::PathIsFolder, EISDIR);
    if (existed && ::access(path.c_str(), W_OK) != 0)
        return fail(Step::ReadOnly, errno);

    std::string tmpl = dirOf(path) + "/.zauch-XXXXXX";
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return fail(Step::CreateTemporary, errno);
    const char *p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            ::unlink(tmpl.c_str());
            return fail(Step::Write, e);
        }
        p += w;
        left -= size_t(w);
    }
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        ::unlink(tmpl.c_str());
        return fail(Step::Write, e);
    }
    ::fchmod(fd, existed ? (st.st_mode & 07777) : 0644);
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(tmpl.c_str());
        return fail(Step::Write, e);
    }
    if (::rename(tmpl.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(tmpl.c_str());
        return fail(Step::Replace, e);
    }
    // Make the rename itself durable.
    int dfd = ::open(dirOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (error)
        *error = WriteError{};
    return true;
}

bool fileExists(const std::string &path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

} // namespace platform
