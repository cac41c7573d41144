// Line rules of 8-bit text files, and safe whole-file writes.
#include "files/TextLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using files::joinLines;
using files::splitLines;
using V = std::vector<std::string>;

struct SplitCase {
    const char *name;
    std::string text;
    V lines;
};

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, FollowsTheLineRules)
{
    EXPECT_EQ(splitLines(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitLines, ::testing::Values(
    SplitCase{"empty", "", {}},
    SplitCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
    SplitCase{"no_final_break", "a\r\nb", {"a", "b"}},
    SplitCase{"lone_cr_ends_line", "a\rb\r", {"a", "b"}},
    SplitCase{"lone_lf_ends_line", "a\nb\r\nc", {"a", "b", "c"}},
    SplitCase{"linux_file", "a\tb\nc\td\n", {"a\tb", "c\td"}},
    SplitCase{"every_end_mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
    SplitCase{"empty_lines_kept", "\r\n\r\nx\r\n", {"", "", "x"}},
    SplitCase{"empty_lf_lines_kept", "\n\nx\n", {"", "", "x"}},
    SplitCase{"cr_cr_lf", "a\r\r\nb", {"a", "", "b"}},
    SplitCase{"lf_cr_is_two_ends", "a\n\rb", {"a", "", "b"}},
    // Breaks on both sides of a 16-byte step, and a CR LF split across one.
    SplitCase{"long_lines", "0123456789abcde\n0123456789abcdef\n0123456789abcdefghijklmnopqrstu\r\nv",
              {"0123456789abcde", "0123456789abcdef", "0123456789abcdefghijklmnopqrstu", "v"}},
    SplitCase{"crlf_across_a_step", "0123456789abcdefghijklmnopqrstu\r\nv\n",
              {"0123456789abcdefghijklmnopqrstu", "v"}},
    SplitCase{"nul_ends_text", std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
    SplitCase{"nul_first", std::string("\0a\r\n", 4), {}}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(JoinLines, PutsTheLineBreakAfterEveryLine)
{
    EXPECT_EQ(joinLines({"a", "", "b\tc"}), "a\r\n\r\nb\tc\r\n");
    EXPECT_EQ(joinLines({"a", "", "b\tc"}, files::LineEnd::Lf), "a\n\nb\tc\n");
    EXPECT_EQ(joinLines({}), "");
    // Round trip of well-formed text.
    std::string t = "x\ty\r\n*z\tw\r\n";
    EXPECT_EQ(joinLines(splitLines(t)), t);
    t = "x\ty\n*z\tw\n";
    EXPECT_EQ(joinLines(splitLines(t), files::lineEndOf(t)), t);
}

TEST(LineEndOf, IsLfOnlyForTextThatEndsItsLinesWithLfAlone)
{
    using files::LineEnd;
    const struct {
        std::string text;
        LineEnd end;
    } cases[] = {
        {"a\nb\n", LineEnd::Lf},
        {"a\nb", LineEnd::Lf},
        {"a\rb\nc", LineEnd::Lf}, // a lone CR is no CR LF
        {"a\r\nb\r\n", LineEnd::CrLf},
        {"a\nb\r\nc\n", LineEnd::CrLf}, // mixed: the Windows ends win
        {"a\r\nb\nc\n", LineEnd::CrLf},
        {"a\rb\r", LineEnd::CrLf},
        {"a\tb", LineEnd::CrLf},
        {"", LineEnd::CrLf},
        {std::string("a\nb\0c\r\n", 7), LineEnd::Lf}, // what follows a NUL is not text
    };
    for (const auto &c : cases)
        EXPECT_EQ(files::lineEndOf(c.text), c.end) << testing::PrintToString(c.text);
}

TEST(FileExists, IsFalseForFoldersAndMissingPaths)
{
    testsupport::TempDir d;
    EXPECT_FALSE(files::fileExists(d.path()));
    EXPECT_FALSE(files::fileExists(d.file("missing")));
    EXPECT_FALSE(files::fileExists(""));
    EXPECT_TRUE(files::fileExists(d.write("f.txt", "x")));
}

TEST(WriteFileAtomic, ReplacesWholeAndLeavesNoTemporaryFiles)
{
    testsupport::TempDir d;
    std::string p = d.write("a.txt", "old");
    ASSERT_TRUE(files::writeFileAtomic(p, "new contents"));
    EXPECT_EQ(testsupport::readAll(p), "new contents");
    int entries = 0;
    for (auto &e : std::filesystem::directory_iterator(d.path())) { (void)e; ++entries; }
    EXPECT_EQ(entries, 1);
}


TEST(WriteFileAtomic, ReportsTheStepThatFailedAndTheSystemsError)
{
    using Step = files::WriteError::Step;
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
        files::WriteError err;
        EXPECT_FALSE(files::writeFileAtomic(c.path, "x", &err)) << c.path;
        EXPECT_EQ(err.step, c.step) << c.path;
        EXPECT_EQ(err.errorNumber, c.errorNumber) << c.path;
    }
    // A write that succeeds leaves nothing to report.
    files::WriteError err{Step::Write, EIO};
    EXPECT_TRUE(files::writeFileAtomic(d.file("ok.txt"), "x", &err));
    EXPECT_EQ(err.step, Step::None);
    EXPECT_EQ(err.errorNumber, 0);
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
    fs::create_symlink("links/relative", d.file("chain"));   // a link to a link
    fs::create_symlink("real/new.txt", d.file("dangling"));  // to a file not there yet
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
        files::WriteError err;
        EXPECT_FALSE(files::writeFileAtomic(d.file(name), "x", &err));
        EXPECT_EQ(err.step, files::WriteError::Step::Replace);
        EXPECT_EQ(err.errorNumber, ELOOP);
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

TEST(ReadFile, ReadsBytesExactlyAndFailsOnFolders)
{
    testsupport::TempDir d;
    std::string bytes("\xC0\r\n\0\xFF", 5);
    std::string out;
    ASSERT_TRUE(files::readFile(d.write("b", bytes), out));
    EXPECT_EQ(out, bytes);
    EXPECT_FALSE(files::readFile(d.path(), out));
    EXPECT_FALSE(files::readFile(d.file("missing"), out));
}
