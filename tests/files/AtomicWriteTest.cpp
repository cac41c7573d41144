// Safe whole-file writes: whole at any moment, through links, the step that failed, what a killed writer left.
#include "files/AtomicWrite.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using V = std::vector<std::string>;

TEST(WriteFileAtomic, ReplacesWholeAndLeavesNoTemporaryFiles)
{
    testsupport::TempDir d;
    std::string p = d.write("a.txt", "old");
    ASSERT_TRUE(files::writeFileAtomic(p, "new contents"));
    EXPECT_EQ(testsupport::readAll(p), "new contents");
    int entries = 0;
    for (auto &e : std::filesystem::directory_iterator(d.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(WriteFileAtomic, ReportsTheStepThatFailedAndTheSystemsError)
{
    using Step = files::Failure::Step;
    testsupport::TempDir d;
    const struct {
        std::string path;
        Step step;
        int errorNumber;
    } cases[] = {
        {d.file("no/such/folder/x"), Step::CreateTemporary, ENOENT},
        {d.path(), Step::PathIsFolder, EISDIR},
        {d.write("plain", "x") + "/below", Step::CreateTemporary, ENOTDIR},
    };
    for (const auto &c : cases) {
        const files::Outcome<void> written = files::writeFileAtomic(c.path, "x");
        ASSERT_FALSE(written) << c.path;
        EXPECT_EQ(written.failure().what, c.step) << c.path;
        EXPECT_EQ(written.failure().errorNumber, c.errorNumber) << c.path;
        EXPECT_EQ(written.failure().path, c.path); // the path as given
        EXPECT_TRUE(written.failure().text.isEmpty()) << c.path;
    }
    // A write that succeeds has nothing to report.
    EXPECT_TRUE(files::writeFileAtomic(d.file("ok.txt"), "x"));
}

namespace {

// Every name in a folder, sorted.
std::vector<std::string> namesIn(const std::string &dir)
{
    std::vector<std::string> names;
    for (auto &e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// A save through a link writes the file the link leads to; the link stays.
TEST(WriteFileAtomic, WritesThroughSymbolicLinksWhichStayLinks)
{
    namespace fs = std::filesystem;
    testsupport::TempDir d;
    fs::create_directories(d.file("real"));
    fs::create_directories(d.file("links"));
    const std::string target = d.write("real/dict.txt", "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("../real/dict.txt", d.file("links/relative"));
    fs::create_symlink(target, d.file("absolute"));
    fs::create_symlink("links/relative", d.file("chain"));  // a link to a link
    fs::create_symlink("real/new.txt", d.file("dangling")); // to a file not there yet
    const struct {
        const char *link;
        const char *writes;
    } cases[] = {
        {"links/relative", "real/dict.txt"},
        {"absolute", "real/dict.txt"},
        {"chain", "real/dict.txt"},
        {"dangling", "real/new.txt"},
    };
    for (const auto &c : cases) {
        const std::string text = std::string("through ") + c.link;
        ASSERT_TRUE(files::writeFileAtomic(d.file(c.link), text)) << c.link;
        EXPECT_EQ(d.read(c.writes), text) << c.link;
        EXPECT_TRUE(fs::is_symlink(d.file(c.link))) << c.link;
    }
    EXPECT_TRUE(fs::is_symlink(d.file("links/relative")));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(namesIn(d.path()), (V{"absolute", "chain", "dangling", "links", "real"}));
    EXPECT_EQ(namesIn(d.file("real")), (V{"dict.txt", "new.txt"}));
    EXPECT_EQ(namesIn(d.file("links")), (V{"relative"}));
}

TEST(WriteFileAtomic, LinksInACircleFailAndStayAsTheyWere)
{
    namespace fs = std::filesystem;
    testsupport::TempDir d;
    fs::create_symlink("b", d.file("a"));
    fs::create_symlink("a", d.file("b"));
    fs::create_symlink("self", d.file("self"));
    for (const char *name : {"a", "self"}) {
        const files::Outcome<void> written = files::writeFileAtomic(d.file(name), "x");
        ASSERT_FALSE(written) << name;
        EXPECT_EQ(written.failure().what, files::Failure::Step::Replace);
        EXPECT_EQ(written.failure().errorNumber, ELOOP);
        EXPECT_EQ(written.failure().path, d.file(name)); // the link, not where it leads
    }
    EXPECT_EQ(namesIn(d.path()), (V{"a", "b", "self"}));
    EXPECT_TRUE(fs::is_symlink(d.file("a")) && fs::is_symlink(d.file("b")) && fs::is_symlink(d.file("self")));
}

// A writer killed between naming its new file and renaming it leaves that
// name; the next write into the folder takes it away once the writer is gone.
TEST(WriteFileAtomic, TakesAwayWhatAKilledWriterLeft)
{
    testsupport::TempDir d;
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0)
        _exit(0);
    waitpid(dead, nullptr, 0);
    const std::string deadName = ".zauch-" + std::to_string(dead) + "-a1b2c3";
    const std::string kept[] = {
        ".zauch-" + std::to_string(getpid()) + "-a1b2c3",  // this process: maybe still writing
        ".zauch-" + std::to_string(getppid()) + "-a1b2c3", // a writer still running
        ".zauch-" + std::to_string(dead) + "-a1b2c3d",     // not a name the writer gives
        ".zauch-" + std::to_string(dead) + "-a1b2c",
        ".zauch-x" + std::to_string(dead) + "-a1b2c3",
        ".zauch-a1b2c3",
        "zauch-" + std::to_string(dead) + "-a1b2c3",
    };
    d.write(deadName, "half a file");
    for (const auto &k : kept)
        d.write(k, "x");
    ASSERT_TRUE(files::writeFileAtomic(d.file("dict.txt"), "new"));
    V expected(std::begin(kept), std::end(kept));
    expected.push_back("dict.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(d.path()), expected);
}

// A dictionary is shared as the user's files are (a new one rw-r--r--); the
// program's own files are private (rw-------, whatever the umask), and one
// that anybody may write is narrowed. Rights the user gave otherwise stay.
TEST(WriteFileAtomic, NewFilesAreSharedOrPrivateAndExistingOnesKeepTheirRights)
{
    using files::Privacy;
    testsupport::TempDir d;
    const mode_t umaskBefore = ::umask(022);
    const struct {
        Privacy privacy;
        int existing; // -1: no file yet
        mode_t expected;
    } cases[] = {
        {Privacy::Shared, -1, 0644},    {Privacy::Private, -1, 0600},   {Privacy::Shared, 0666, 0666},
        {Privacy::Private, 0666, 0600}, {Privacy::Private, 0604, 0604}, {Privacy::Private, 0640, 0640},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.privacy == Privacy::Private ? "private " : "shared ") << c.existing);
        const std::string path = d.file("file");
        std::filesystem::remove(path);
        if (c.existing >= 0) {
            testsupport::writeAll(path, "old");
            ASSERT_EQ(::chmod(path.c_str(), mode_t(c.existing)), 0);
        }
        ASSERT_TRUE(files::writeFileAtomic(path, "new", c.privacy));
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.expected);
    }
    ::umask(umaskBefore);
}

// A private file (the program's own) is never written through a link: the
// link in its place is replaced by the file, and what it led to, a file or
// nothing, stays as it was.
TEST(WriteFileAtomic, APrivateFileReplacesALinkInItsPlace)
{
    namespace fs = std::filesystem;
    testsupport::TempDir d;
    const std::string victim = d.write("victim.txt", "somebody else's");
    fs::create_symlink(victim, d.file("to-a-file"));
    fs::create_symlink(d.file("nowhere"), d.file("to-nothing"));
    for (const char *link : {"to-a-file", "to-nothing"}) {
        ASSERT_TRUE(files::writeFileAtomic(d.file(link), "[a]\r\nb=1\r\n", files::Privacy::Private)) << link;
        EXPECT_FALSE(fs::is_symlink(d.file(link))) << link;
        EXPECT_EQ(d.read(link), "[a]\r\nb=1\r\n") << link;
        struct stat st {};
        ASSERT_EQ(::stat(d.file(link).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u) << link;
    }
    EXPECT_EQ(d.read("victim.txt"), "somebody else's");
    EXPECT_FALSE(fs::exists(d.file("nowhere")));
}

// Links planted under the names this process gives its new files are never
// written through: the file they lead to stays as it was.
TEST(WriteFileAtomic, ALinkAtATemporaryNameIsNotFollowed)
{
    testsupport::TempDir d;
    const std::string victim = d.write("victim.txt", "somebody else's");
    std::filesystem::create_directories(d.file("folder"));
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (unsigned serial = 0; serial < 2000; ++serial) {
        std::string tail(6, '0');
        for (size_t i = tail.size(), n = serial; i-- > 0; n /= 36)
            tail[i] = kDigits[n % 36];
        const std::string name = d.file("folder/.zauch-" + std::to_string(::getpid()) + "-" + tail);
        ASSERT_EQ(::symlink(victim.c_str(), name.c_str()), 0);
    }
    for (int i = 0; i < 5; ++i)
        (void)files::writeFileAtomic(d.file("folder/Настройки.ini"), "[a]\r\nb=1\r\n", files::Privacy::Private);
    EXPECT_EQ(d.read("victim.txt"), "somebody else's");
}
