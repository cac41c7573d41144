// A small tmpfs mounted over a test's folder, so the test can make it read-only or fill it (needs root).
#pragma once
#include <cstdio>
#include <string>
#include <sys/mount.h>

namespace testsupport {

class SmallDisk {
public:
    explicit SmallDisk(const std::string &dir, const char *size) : m_dir(dir)
    {
        m_ok = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
    }
    ~SmallDisk()
    {
        if (m_ok)
            ::umount2(m_dir.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    bool ok() const { return m_ok; }
    bool makeReadOnly() { return ::mount(nullptr, m_dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }
    // Fills the disk to the last byte.
    void fill()
    {
        std::string filler = m_dir + "/filler";
        FILE *f = fopen(filler.c_str(), "wb");
        if (!f)
            return;
        static char block[4096];
        while (fwrite(block, 1, sizeof block, f) == sizeof block) {}
        setvbuf(f, nullptr, _IONBF, 0);
        while (fwrite(block, 1, 1, f) == 1) {}
        fclose(f);
    }

private:
    std::string m_dir;
    bool m_ok = false;
};

} // namespace testsupport

#define NEED_MOUNT(disk)                                                                                               \
    if (!(disk).ok())                                                                                                  \
    GTEST_SKIP() << "cannot mount a tmpfs here (needs root)"
