// Formatting a dictionary line as a word page: swap, mask, hidden translation, and the bound on what a mask may build.
#include "dictionary/WordFormat.h"
#include "support/Text.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

using namespace dictionary;
using files::TextEncoding;

namespace {

const std::string kTemplateCp = hiddenTranslationTemplate(TextEncoding::Cp1251);
// "яблоко" in Windows-1251
const std::string kApple = "\xFF\xE1\xEB\xEE\xEA\xEE";

std::string hidden(const std::string &translation)
{
    std::string t = kTemplateCp;
    replaceAll(t, "%t", translation);
    return t;
}

struct FormatCase {
    const char *name;
    std::string line;
    std::string mask;
    bool swap;
    bool hide;
    std::string expected;
};

class FormatLine : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatLine, GivesTheFragment)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(formatLine(c.line, c.mask, c.swap, c.hide, TextEncoding::Cp1251), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatLine,
    ::testing::Values(FormatCase{"mask_example", "*apple\t" + kApple, "[%w]\t%t", false, false, "[apple]" + kApple},
                      FormatCase{"mask_example_hidden", "*apple\t" + kApple, "[%w]\t%t", false, true,
                                 "[apple]" + hidden(kApple)},
                      FormatCase{"plain_on_two_lines", "apple\t" + kApple, "", false, false, "apple<br>" + kApple},
                      FormatCase{"plain_hidden", "apple\t" + kApple, "", false, true, "apple<br>" + hidden(kApple)},
                      FormatCase{"swap_two_tabs", "a\tb\tc", "", true, false, "b<br>ca"},
                      FormatCase{"swap_two_tabs_hidden", "a\tb\tc", "", true, true, "b<br>" + hidden("c\ta")},
                      FormatCase{"swap_with_mask", "*w\tt", "<%w|%t>\tX", true, false, "<t|w>X"},
                      FormatCase{"word_holding_pct_t_is_replaced_too", "*a%tb\tT", "%w\t%t", false, false, "aTbT"},
                      FormatCase{"mask_repeats_placeholders", "*w\tt", "%w%w\t%t%t", false, false, "wwtt"},
                      FormatCase{"inserted_text_not_rescanned", "*%w\t%w", "%w\t%t", false, false, "%w%w"},
                      FormatCase{"star_without_mask_is_shown", "*a\tb", "", false, false, "*a<br>b"},
                      FormatCase{"star_kept_in_front_on_swap_without_mask", "*a\tb", "", true, false, "*b<br>a"},
                      FormatCase{"unmarked_line_ignores_mask", "a\tb", "[%w]\t%t", false, false, "a<br>b"},
                      FormatCase{"tab_only_line", "\t", "", false, false, "<br>"},
                      FormatCase{"tab_only_line_hidden", "\t", "", false, true, "<br>" + hidden("")},
                      FormatCase{"mask_without_placeholders", "*a\tb", "x\ty", false, true, "x" + hidden("y")},
                      FormatCase{"empty_word_swapped", "\tb", "", true, false, "b<br>"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(HiddenTranslation, TemplateIsTheFixedTextInEachEncoding)
{
    const std::string utf8 =
        "<font style=\"display:none\" id=\"nodistr\">%t</font><input type=\"submit\" value=\"Перевод\" id=\"btn\" "
        "onClick=\"dis()\"><script language=\"JavaScript\" type=\"text/javascript\"> function dis(){ "
        "btn.style.display=\"none\"; nodistr.style.display=\"\";}</script>";
    EXPECT_EQ(hiddenTranslationTemplate(TextEncoding::Utf8), utf8);
    std::string cp = utf8;
    replaceAll(cp, "Перевод", "\xCF\xE5\xF0\xE5\xE2\xEE\xE4");
    EXPECT_EQ(kTemplateCp, cp);
    EXPECT_STREQ(charsetOf(TextEncoding::Utf8), "utf-8");
    EXPECT_STREQ(charsetOf(TextEncoding::Cp1251), "windows-1251");
}

std::string repeat(std::string_view s, size_t n)
{
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

// Peak resident memory since the last reset, in bytes.
size_t peakSinceReset()
{
    FILE *f = fopen("/proc/self/status", "r");
    char row[256];
    size_t kb = 0;
    while (f && fgets(row, sizeof row, f))
        if (sscanf(row, "VmHWM: %zu kB", &kb) == 1)
            break;
    if (f)
        fclose(f);
    return kb * 1024;
}
void resetPeak()
{
    if (FILE *f = fopen("/proc/self/clear_refs", "w")) {
        fputs("5", f);
        fclose(f);
    }
}

// 14 KB of dictionary that the mask would turn into about 10 GB: every "%w"
// of the mask brings a word of a thousand "%t", each of them the translation.
TEST(BoundedMask, AWordTheMaskWouldBlowUpIsShownWithoutItAfterANote)
{
    const std::string mask = repeat("%w", 1000) + "\t";
    const std::string word = repeat("%t", 1000);
    const std::string translation(10000, 'x');
    const std::string line = "*" + word + "\t" + translation;
    const std::string note = maskTooLongNote(TextEncoding::Cp1251);
    EXPECT_NE(note.find(testsupport::cp("без маски")), std::string::npos);

    resetPeak();
    const size_t before = peakSinceReset();
    EXPECT_EQ(formatLine(line, mask, false, false, TextEncoding::Cp1251), note + word + "<br>" + translation);
    EXPECT_LT(peakSinceReset() - before, size_t(64) << 20) << "the word must not be expanded";
    EXPECT_EQ(formatLine(line, mask, false, true, TextEncoding::Cp1251), note + word + "<br>" + hidden(translation));
    // The note comes in the dictionary's encoding.
    EXPECT_EQ(formatLine(line, mask, false, false, TextEncoding::Utf8),
              maskTooLongNote(TextEncoding::Utf8) + word + "<br>" + translation);
    // Swapped, the mask repeats the 10 000 letters a thousand times: 10 MB, within the limit.
    EXPECT_EQ(formatLine(line, mask, true, false, TextEncoding::Cp1251), repeat(translation, 1000));
}

TEST(BoundedMask, RealMasksOfAnySizeAreStillApplied)
{
    struct {
        const char *name;
        std::string mask, word, translation;
    } cases[] = {
        // Eight copies of a 1 MB word: within the 16 MB every word may take.
        {"repeated_word", repeat("%w", 8) + "\t%t", std::string(1 << 20, 'w'), "t"},
        // A 40 MB translation (pictures written into the line) shown twice.
        {"large_line", "<b>%w</b>\t%t<hr>%t", "w", std::string(40 << 20, 't')},
    };
    for (auto &c : cases) {
        std::string expected = c.mask;
        replaceAll(expected, "%w", c.word);
        replaceAll(expected, "%t", c.translation);
        expected.erase(std::remove(expected.begin(), expected.end(), '\t'), expected.end());
        EXPECT_EQ(formatLine("*" + c.word + "\t" + c.translation, c.mask, false, false, TextEncoding::Cp1251), expected)
            << c.name;
    }
    EXPECT_EQ(maskedSizeLimit(10, 10), size_t(16) << 20);
    EXPECT_EQ(maskedSizeLimit(size_t(10) << 20, 0), size_t(80) << 20);
}

} // namespace
