// Line rules of 8-bit text files: splitting, joining, which line break a file uses.
#include "files/TextLines.h"

#include <gtest/gtest.h>

using files::joinLines;
using files::splitLines;
using V = std::vector<std::string>;

struct SplitCase {
    const char *name;
    std::string text;
    V lines;
};

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, FollowsTheLineRules) { EXPECT_EQ(splitLines(GetParam().text), GetParam().lines); }

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLines,
    ::testing::Values(
        SplitCase{"empty", "", {}}, SplitCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
        SplitCase{"no_final_break", "a\r\nb", {"a", "b"}}, SplitCase{"lone_cr_ends_line", "a\rb\r", {"a", "b"}},
        SplitCase{"lone_lf_ends_line", "a\nb\r\nc", {"a", "b", "c"}},
        SplitCase{"linux_file", "a\tb\nc\td\n", {"a\tb", "c\td"}},
        SplitCase{"every_end_mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        SplitCase{"empty_lines_kept", "\r\n\r\nx\r\n", {"", "", "x"}},
        SplitCase{"empty_lf_lines_kept", "\n\nx\n", {"", "", "x"}}, SplitCase{"cr_cr_lf", "a\r\r\nb", {"a", "", "b"}},
        SplitCase{"lf_cr_is_two_ends", "a\n\rb", {"a", "", "b"}},
        // Breaks on both sides of a 16-byte step, and a CR LF split across one.
        SplitCase{"long_lines",
                  "0123456789abcde\n0123456789abcdef\n0123456789abcdefghijklmnopqrstu\r\nv",
                  {"0123456789abcde", "0123456789abcdef", "0123456789abcdefghijklmnopqrstu", "v"}},
        SplitCase{
            "crlf_across_a_step", "0123456789abcdefghijklmnopqrstu\r\nv\n", {"0123456789abcdefghijklmnopqrstu", "v"}},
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
