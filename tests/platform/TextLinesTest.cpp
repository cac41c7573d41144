// Line rules of 8-bit text files, and safe whole-file writes.
#include "platform/TextLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <filesystem>

using platform::joinLines;
using platform::splitLines;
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
    SplitCase{"lone_lf_stays_inside", "a\nb\r\nc", {"a\nb", "c"}},
    SplitCase{"unix_file_is_one_line", "a\tb\nc\td\n", {"a\tb\nc\td\n"}},
    SplitCase{"empty_lines_kept", "\r\n\r\nx\r\n", {"", "", "x"}},
    SplitCase{"cr_cr_lf", "a\r\r\nb", {"a", "", "b"}},
    SplitCase{"nul_ends_text", std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
    SplitCase{"nul_first", std::string("\0a\r\n", 4), {}}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(JoinLines, PutsCrLfAfterEveryLine)
{
    EXPECT_EQ(joinLines({"a", "", "b\tc"}), "a\r\n\r\nb\tc\r\n");
    EXPECT_EQ(joinLines({}), "");
    // Round trip of well-formed text.
    std::string t = "x\ty\r\n*z\tw\r\n";
    EXPECT_EQ(joinLines(splitLines(t)), t);
}

TEST(FileExists, IsFalseForFoldersAndMissingPaths)
{
    testsupport::TempDir d;
    EXPECT_FALSE(platform::fileExists(d.path()));
    EXPECT_FALSE(platform::fileExists(d.file("missing")));
    EXPECT_FALSE(platform::fileExists(""));
    EXPECT_TRUE(platform::fileExists(d.write("f.txt", "x")));
}

TEST(WriteFileAtomic, ReplacesWholeAndLeavesNoTemporaryFiles)
{
    testsupport::TempDir d;
    std::string p = d.write("a.txt", "old");
    ASSERT_TRUE(platform::writeFileAtomic(p, "new contents"));
    EXPECT_EQ(testsupport::readAll(p), "new contents");
    int entries = 0;
    for (auto &e : std::filesystem::directory_iterator(d.path())) { (void)e; ++entries; }
    EXPECT_EQ(entries, 1);
}


TEST(WriteFileAtomic, ReportsTheStepThatFailedAndTheSystemsError)
{
    using Step = platform::WriteError::Step;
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
        platform::WriteError err;
        EXPECT_FALSE(platform::writeFileAtomic(c.path, "x", &err)) << c.path;
        EXPECT_EQ(err.step, c.step) << c.path;
        EXPECT_EQ(err.errorNumber, c.errorNumber) << c.path;
    }
    // A write that succeeds leaves nothing to report.
    platform::WriteError err{Step::Write, EIO};
    EXPECT_TRUE(platform::writeFileAtomic(d.file("ok.txt"), "x", &err));
    EXPECT_EQ(err.step, Step::None);
    EXPECT_EQ(err.errorNumber, 0);
}

TEST(ReadFile, ReadsBytesExactlyAndFailsOnFolders)
{
    testsupport::TempDir d;
    std::string bytes("\xC0\r\n\0\xFF", 5);
    std::string out;
    ASSERT_TRUE(platform::readFile(d.write("b", bytes), out));
    EXPECT_EQ(out, bytes);
    EXPECT_FALSE(platform::readFile(d.path(), out));
    EXPECT_FALSE(platform::readFile(d.file("missing"), out));
}
