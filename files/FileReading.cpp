// Reading whole files: into a string, or into one large buffer for a dictionary; whether a file is there.
#include "files/FileReading.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14; older C libraries do not name it
#endif

namespace files {

namespace {

// Reads the whole file into buf, growing it as needed; the loop also copes
// with a file that grows or shrinks while it is read.
template <class Buffer>
Outcome<void> readInto(const std::string &path, Buffer &buf, size_t &used)
{
    using Step = Failure::Step;
    used = 0;
    // O_NONBLOCK: opening a FIFO or a device must not wait; only regular
    // files are read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Failure{Step::Open, path, errno};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return Failure{Step::Read, path, err};
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failure{Step::NotAFile, path, S_ISDIR(st.st_mode) ? EISDIR : 0};
    }
    buf.grow(size_t(st.st_size) + 1);
    for (;;) {
        if (used == buf.capacity())
            buf.grow(buf.capacity() * 2 + 4096);
        ssize_t r = ::read(fd, buf.data() + used, buf.capacity() - used);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            used = 0;
            return Failure{Step::Read, path, err};
        }
        if (r == 0)
            break;
        used += size_t(r);
    }
    ::close(fd);
    return {};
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

Outcome<std::string> readFile(const std::string &path)
{
    std::string text;
    StringBuffer buf{text};
    size_t used = 0;
    Outcome<void> read = readInto(path, buf, used);
    if (!read)
        return read.failure();
    text.resize(used);
    return text;
}

Outcome<FileBytes> readFileBytes(const std::string &path)
{
    RawBuffer buf;
    size_t used = 0;
    Outcome<void> read = readInto(path, buf, used);
    if (!read)
        return read.failure();
    return FileBytes{std::move(buf.p), used};
}

bool fileExists(const std::string &path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

} // namespace files
