// Settings and dictionary files under faults: a read-only folder, a full disk, a writer killed mid-write.
#include "files/AtomicWrite.h"
#include "files/Codec.h"
#include "files/IniFile.h"
#include "files/TextLines.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using files::IniFile;
using testsupport::SmallDisk;
using testsupport::TempDir;

namespace {

const QString kSection = QStringLiteral("Настройки времени");

std::string bigDictionary(char fill, size_t lines)
{
    std::vector<std::string> rows;
    rows.push_back("{<b>%w</b>\t%t}");
    for (size_t i = 0; i < lines; ++i)
        rows.push_back(std::string(1, fill) + std::to_string(i) + "\t" + std::string(40, fill));
    return files::joinLines(rows);
}

// The names the writer gives its new files, found in a folder.
std::vector<std::string> temporaryNames(const std::string &dir)
{
    std::vector<std::string> names;
    for (auto &e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind(".zauch-", 0) == 0)
            names.push_back(e.path().filename().string());
    return names;
}

bool unnamedFilesWork(const std::string &dir)
{
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// True while the process holds open a file in dir that has no name yet.
bool writesUnnamedFile(pid_t pid, const std::string &dir)
{
    std::error_code ec;
    for (auto &e : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        const std::string target = std::filesystem::read_symlink(e.path(), ec).string();
        if (target.rfind(dir + "/#", 0) == 0 && target.size() > 10 && target.substr(target.size() - 10) == " (deleted)")
            return true;
    }
    return false;
}

} // namespace

TEST(Faults, ReadOnlyFolderLeavesSettingsAsTheyWere)
{
    TempDir d;
    SmallDisk disk(d.path(), "1m");
    NEED_MOUNT(disk);
    IniFile ini(QString::fromStdString(d.file("Настройки.ini")));
    ASSERT_TRUE(ini.writeString(kSection, "Интервал", "5"));
    const std::string before = d.read("Настройки.ini");
    ASSERT_TRUE(disk.makeReadOnly());
    EXPECT_FALSE(ini.writeString(kSection, "Интервал", "7"));
    const files::Outcome<void> setting = ini.writeInteger(kSection, "Показ", 1);
    ASSERT_FALSE(setting);
    EXPECT_EQ(setting.failure().errorNumber, EROFS);
    EXPECT_EQ(d.read("Настройки.ini"), before);
    EXPECT_EQ(ini.readNumber(kSection, "Интервал"), 5);
    const files::Outcome<void> written = files::writeFileAtomic(d.file("dict.txt"), "a\tb\r\n");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure().what, files::Failure::Step::CreateTemporary);
    EXPECT_EQ(written.failure().errorNumber, EROFS);
}

TEST(Faults, FullDiskKeepsTheOldFileWhole)
{
    TempDir d;
    SmallDisk disk(d.path(), "256k");
    NEED_MOUNT(disk);
    IniFile ini(QString::fromStdString(d.file("Настройки.ini")));
    ASSERT_TRUE(ini.writeString(kSection, "От", "3"));
    const std::string dict = bigDictionary('a', 100);
    ASSERT_TRUE(files::writeFileAtomic(d.file("dict.txt"), dict));
    const std::string settingsBefore = d.read("Настройки.ini");
    disk.fill();

    EXPECT_FALSE(ini.writeString(kSection, "От", std::string(3000, '9').c_str()));
    EXPECT_EQ(d.read("Настройки.ini"), settingsBefore);
    const files::Outcome<void> written = files::writeFileAtomic(d.file("dict.txt"), bigDictionary('b', 5000));
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure().what, files::Failure::Step::Write);
    EXPECT_EQ(written.failure().errorNumber, ENOSPC);
    EXPECT_EQ(d.read("dict.txt"), dict);
    // No temporary files are left behind to eat the space.
    int entries = 0;
    for (auto &e : std::filesystem::directory_iterator(d.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 3); // settings, dictionary, filler
}

// A child process writes the file again and again and is killed at a random
// moment; afterwards the file is one of the versions written, whole.
template <class Writer, class Check>
void killMidWrite(int rounds, Writer writer, Check check)
{
    std::mt19937 rng(12345);
    for (int i = 0; i < rounds; ++i) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (unsigned n = 0;; ++n)
                writer(n);
        }
        usleep(std::uniform_int_distribution<int>(200, 20000)(rng));
        kill(pid, SIGKILL);
        int st = 0;
        waitpid(pid, &st, 0);
        check();
    }
}

TEST(Faults, SettingsWriterKilledAtRandomMoments)
{
    TempDir d;
    const QString path = QString::fromStdString(d.file("Настройки.ini"));
    IniFile ini(path);
    ASSERT_TRUE(ini.writeString("Форма", "Left", "10"));
    const QString longA(1500, u'a'), longB(1500, u'b');
    killMidWrite(
        40,
        [&](unsigned n) {
            // The writer is killed at any moment: only what it leaves counts.
            (void)ini.writeString("Настройки словаря", "Словарь", n % 2 ? longA : longB);
            (void)ini.writeInteger("Форма", "Top", int(n));
        },
        [&] {
            const std::string f = d.read("Настройки.ini");
            ASSERT_FALSE(f.empty());
            EXPECT_EQ(ini.readNumber("Форма", "Left"), 10);
            const QString v = ini.readString("Настройки словаря", "Словарь");
            EXPECT_TRUE(v.isEmpty() || v == longA || v == longB) << v.size();
            EXPECT_EQ(f.substr(f.size() - 2), "\r\n");
            // Whatever the killed writer left, the next write takes away.
            ASSERT_TRUE(ini.writeInteger("Форма", "Top", -1));
            EXPECT_EQ(temporaryNames(d.path()), std::vector<std::string>{});
        });
}

TEST(Faults, DictionarySaveKilledAtRandomMoments)
{
    TempDir d;
    const std::string path = d.file("dict.txt");
    const std::string a = bigDictionary('a', 20000), b = bigDictionary('b', 30000);
    ASSERT_TRUE(files::writeFileAtomic(path, a));
    killMidWrite(
        25, [&](unsigned n) { (void)files::writeFileAtomic(path, n % 2 ? a : b); }, // killed at any moment
        [&] {
            const std::string f = testsupport::readAll(path);
            EXPECT_TRUE(f == a || f == b) << f.size();
            ASSERT_TRUE(files::writeFileAtomic(path, a));
            EXPECT_EQ(temporaryNames(d.path()), std::vector<std::string>{});
        });
}

// The new file has no name while it is written: a writer killed then leaves
// nothing in the folder, at once.
TEST(Faults, WriterKilledWhileWritingLeavesNothingBehind)
{
    TempDir d;
    if (!unnamedFilesWork(d.path()))
        GTEST_SKIP() << "this file system has no unnamed files";
    const std::string path = d.file("dict.txt");
    const std::string a = bigDictionary('a', 2000), b = bigDictionary('b', 400000);
    ASSERT_TRUE(files::writeFileAtomic(path, a));
    for (int round = 0; round < 5; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (;;)
                (void)files::writeFileAtomic(path, b); // killed while it writes
        }
        // Stopped while it writes a file without a name (checked again once
        // stopped, as it may have named it in between), then killed.
        bool caught = false;
        for (int i = 0; i < 100000 && !caught; ++i) {
            if (!writesUnnamedFile(pid, d.path())) {
                usleep(100);
                continue;
            }
            kill(pid, SIGSTOP);
            int st = 0;
            waitpid(pid, &st, WUNTRACED);
            caught = writesUnnamedFile(pid, d.path());
            if (!caught)
                kill(pid, SIGCONT);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        ASSERT_TRUE(caught) << "the writer was never seen writing";
        EXPECT_EQ(temporaryNames(d.path()), std::vector<std::string>{});
        const std::string f = testsupport::readAll(path);
        EXPECT_TRUE(f == a || f == b) << f.size();
    }
}
