// Picking and formatting the words of a lesson, the tooltip and the timer periods.
#include "support/Text.h"
#include "lesson/LessonWords.h"
#include "platform/Codec.h"
#include "platform/IniFile.h"
#include "platform/Random.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>

using lesson::WordList;
using platform::TextEncoding;

namespace {

const std::string kTemplateCp = lesson::hiddenTranslationTemplate(TextEncoding::Cp1251);
// "яблоко" in Windows-1251
const std::string kApple = "\xFF\xE1\xEB\xEE\xEA\xEE";

std::string hidden(const std::string &translation)
{
    std::string t = kTemplateCp;
    lesson::replaceAll(t, "%t", translation);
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
    EXPECT_EQ(lesson::formatLine(c.line, c.mask, c.swap, c.hide, TextEncoding::Cp1251), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatLine, ::testing::Values(
    FormatCase{"mask_example", "*apple\t" + kApple, "[%w]\t%t", false, false, "[apple]" + kApple},
    FormatCase{"mask_example_hidden", "*apple\t" + kApple, "[%w]\t%t", false, true, "[apple]" + hidden(kApple)},
    FormatCase{"plain_tab_removed", "apple\t" + kApple, "", false, false, "apple" + kApple},
    FormatCase{"plain_hidden", "apple\t" + kApple, "", false, true, "apple" + hidden(kApple)},
    FormatCase{"swap_two_tabs", "a\tb\tc", "", true, false, "bca"},
    FormatCase{"swap_two_tabs_hidden", "a\tb\tc", "", true, true, "b" + hidden("c\ta")},
    FormatCase{"swap_with_mask", "*w\tt", "<%w|%t>\tX", true, false, "<t|w>X"},
    FormatCase{"word_holding_pct_t_is_replaced_too", "*a%tb\tT", "%w\t%t", false, false, "aTbT"},
    FormatCase{"mask_repeats_placeholders", "*w\tt", "%w%w\t%t%t", false, false, "wwtt"},
    FormatCase{"inserted_text_not_rescanned", "*%w\t%w", "%w\t%t", false, false, "%w%w"},
    FormatCase{"star_without_mask_is_shown", "*a\tb", "", false, false, "*ab"},
    FormatCase{"star_kept_in_front_on_swap_without_mask", "*a\tb", "", true, false, "*ba"},
    FormatCase{"unmarked_line_ignores_mask", "a\tb", "[%w]\t%t", false, false, "ab"},
    FormatCase{"tab_only_line", "\t", "", false, false, ""},
    FormatCase{"tab_only_line_hidden", "\t", "", false, true, hidden("")},
    FormatCase{"mask_without_placeholders", "*a\tb", "x\ty", false, true, "x" + hidden("y")},
    FormatCase{"empty_word_swapped", "\tb", "", true, false, "b"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(HiddenTranslation, TemplateIsTheFixedTextInEachEncoding)
{
    const std::string utf8 =
        "<font style=\"display:none\" id=\"nodistr\">%t</font><input type=\"submit\" value=\"Перевод\" id=\"btn\" "
        "onClick=\"dis()\"><script language=\"JavaScript\" type=\"text/javascript\"> function dis(){ "
        "btn.style.display=\"none\"; nodistr.style.display=\"\";}</script>";
    EXPECT_EQ(lesson::hiddenTranslationTemplate(TextEncoding::Utf8), utf8);
    std::string cp = utf8;
    lesson::replaceAll(cp, "Перевод", "\xCF\xE5\xF0\xE5\xE2\xEE\xE4");
    EXPECT_EQ(kTemplateCp, cp);
    EXPECT_STREQ(lesson::charsetOf(TextEncoding::Utf8), "utf-8");
    EXPECT_STREQ(lesson::charsetOf(TextEncoding::Cp1251), "windows-1251");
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
    const std::string note = lesson::maskTooLongNote(TextEncoding::Cp1251);
    EXPECT_NE(note.find(testsupport::cp("без маски")), std::string::npos);

    resetPeak();
    const size_t before = peakSinceReset();
    EXPECT_EQ(lesson::formatLine(line, mask, false, false, TextEncoding::Cp1251), note + word + translation);
    EXPECT_LT(peakSinceReset() - before, size_t(64) << 20) << "the word must not be expanded";
    EXPECT_EQ(lesson::formatLine(line, mask, false, true, TextEncoding::Cp1251), note + word + hidden(translation));
    // The note comes in the dictionary's encoding.
    EXPECT_EQ(lesson::formatLine(line, mask, false, false, TextEncoding::Utf8),
              lesson::maskTooLongNote(TextEncoding::Utf8) + word + translation);
    // Swapped, the mask repeats the 10 000 letters a thousand times: 10 MB, within the limit.
    EXPECT_EQ(lesson::formatLine(line, mask, true, false, TextEncoding::Cp1251), repeat(translation, 1000));
}

TEST(BoundedMask, RealMasksOfAnySizeAreStillApplied)
{
    struct { const char *name; std::string mask, word, translation; } cases[] = {
        // Eight copies of a 1 MB word: within the 16 MB every word may take.
        {"repeated_word", repeat("%w", 8) + "\t%t", std::string(1 << 20, 'w'), "t"},
        // A 40 MB translation (pictures written into the line) shown twice.
        {"large_line", "<b>%w</b>\t%t<hr>%t", "w", std::string(40 << 20, 't')},
    };
    for (auto &c : cases) {
        std::string expected = c.mask;
        lesson::replaceAll(expected, "%w", c.word);
        lesson::replaceAll(expected, "%t", c.translation);
        expected.erase(std::remove(expected.begin(), expected.end(), '\t'), expected.end());
        EXPECT_EQ(lesson::formatLine("*" + c.word + "\t" + c.translation, c.mask, false, false, TextEncoding::Cp1251),
                  expected)
            << c.name;
    }
    EXPECT_EQ(lesson::maskedSizeLimit(10, 10), size_t(16) << 20);
    EXPECT_EQ(lesson::maskedSizeLimit(size_t(10) << 20, 0), size_t(80) << 20);
}

lesson::Dictionary dict(std::vector<std::string> lines, std::string mask = {})
{
    std::string text = mask.empty() ? std::string() : "{" + mask + "}\r\n";
    for (const std::string &l : lines)
        text += l + "\r\n";
    lesson::Dictionary d;
    lesson::parseDictionary(text, d);
    return d;
}

std::vector<std::string> contents(const WordList &w)
{
    std::vector<std::string> v;
    for (size_t i = 0; i < w.size(); ++i)
        v.emplace_back(w.at(i));
    return v;
}

TEST(PickInOrder, WithoutNoRepeatCyclesForever)
{
    WordList w(dict({"a\t1", "b\t2", "c\t3"}));
    std::string seen;
    for (int i = 0; i < 7; ++i)
        seen += w.pickInOrder(false).substr(0, 1);
    EXPECT_EQ(seen, "abcabca");
    EXPECT_EQ(w.size(), 3u);
    EXPECT_EQ(contents(w), (std::vector<std::string>{"b\t2", "c\t3", "a\t1"}));
}

TEST(PickInOrder, WithNoRepeatShowsEachOnceThenEmpties)
{
    WordList w(dict({"a\t1", "b\t2"}));
    EXPECT_EQ(w.pickInOrder(true), "a\t1");
    EXPECT_EQ(w.size(), 1u);
    EXPECT_EQ(w.pickInOrder(true), "b\t2");
    EXPECT_TRUE(w.empty());
}

TEST(PickRandom, IndexIsRoundOfRTimesNMinusOneHalfToEven)
{
    struct { double r; size_t n; int32_t index; } cases[] = {
        {0.0, 5, 0}, {0.999, 5, 4}, {0.125, 5, 0} /* 0.5 -> 0 */, {0.375, 5, 2} /* 1.5 -> 2 */,
        {0.625, 5, 2} /* 2.5 -> 2 */, {0.7, 1, 0}, {0.5, 2, 0} /* 0.5 -> 0 */, {0.51, 2, 1},
    };
    for (auto &c : cases) {
        std::vector<std::string> lines;
        for (size_t i = 0; i < c.n; ++i)
            lines.push_back(std::to_string(i) + "\tx");
        WordList w(dict(lines));
        EXPECT_EQ(w.pickRandom(c.r, false), lines[size_t(c.index)]) << c.r << " " << c.n;
        EXPECT_EQ(w.lastIndex(), c.index);
        EXPECT_EQ(w.size(), c.n); // without "Не повторять" nothing is removed
    }
}

TEST(PickRandom, NoRepeatDeletesThePickedLineAndRandomRepeatsAreAllowed)
{
    WordList w(dict({"a\t1", "b\t2", "c\t3"}));
    EXPECT_EQ(w.pickRandom(0.5, false), "b\t2");
    EXPECT_EQ(w.pickRandom(0.5, false), "b\t2"); // the same line twice in a row
    EXPECT_EQ(w.pickRandom(0.5, true), "b\t2");
    EXPECT_EQ(contents(w), (std::vector<std::string>{"a\t1", "c\t3"}));
    // One line: index 0 every time.
    WordList one(dict({"x\ty"}));
    EXPECT_EQ(one.pickRandom(0.99, true), "x\ty");
    EXPECT_TRUE(one.empty());
}

TEST(PickRandom, EndLinesComeHalfAsOftenAsTheOthers)
{
    platform::Random::seed(12345);
    WordList w(dict({"0\t", "1\t", "2\t", "3\t"}));
    std::map<std::string, int> counts;
    for (int i = 0; i < 60000; ++i)
        ++counts[w.pickRandom(platform::Random::draw(), false)];
    // Round(r * 3): 0 and 3 get 1/6 each, 1 and 2 get 1/3 each.
    EXPECT_NEAR(counts["0\t"], 10000, 600);
    EXPECT_NEAR(counts["3\t"], 10000, 600);
    EXPECT_NEAR(counts["1\t"], 20000, 800);
    EXPECT_NEAR(counts["2\t"], 20000, 800);
}

// The whole step with the settings read from a real file.
class NextWord : public ::testing::Test {
protected:
    void settings(const std::string &displayBody)
    {
        dir.write("s.ini", "[" + platform::toCp1251(QStringLiteral("Настройки показа")) + "]\r\n" + displayBody);
    }
    platform::IniFile ini() const { return platform::IniFile(QString::fromStdString(dir.file("s.ini"))); }
    testsupport::TempDir dir;
};

using testsupport::cp;
const std::string kRandom = cp("Вразброс");
const std::string kNoRepeat = cp("Не повторять");
const std::string kSwap = cp("Слово <-> перевод");
const std::string kHide = cp("Скрывать перевод");

TEST_F(NextWord, ReadsEachSwitchAsOnOnlyWhenExactlyOne)
{
    // "Вразброс" 2 is not on, nor is swap 11; "Не повторять" 1 is, and so is "01".
    settings(kRandom + "=2\r\n" + kNoRepeat + "=1\r\n" + kSwap + "=11\r\n" + kHide + "=01\r\n");
    WordList w(dict({"a\tb", "c\td"}));
    EXPECT_EQ(w.nextWord(ini()), "a" + hidden("b"));
    EXPECT_EQ(w.size(), 1u);
}

TEST_F(NextWord, AppliesSwapMaskAndHiddenTranslationFromTheFile)
{
    settings(kSwap + "=1\r\n" + kHide + "=1\r\n");
    WordList w(dict({"*apple\t" + kApple}, "[%w]\t%t"));
    EXPECT_EQ(w.nextWord(ini()), "[" + kApple + "]" + hidden("apple"));
    EXPECT_EQ(w.size(), 1u); // file order without "Не повторять" keeps the line
}

TEST_F(NextWord, ASettingChangedBetweenWordsAppliesToTheNextOne)
{
    settings("");
    WordList w(dict({"a\tb"}));
    EXPECT_EQ(w.nextWord(ini()), "ab");
    settings(kSwap + "=1\r\n");
    EXPECT_EQ(w.nextWord(ini()), "ba");
}

TEST_F(NextWord, UsesTheSharedGeneratorInRandomOrder)
{
    settings(kRandom + "=1\r\n");
    WordList w(dict({"0\t", "1\t", "2\t", "3\t", "4\t"}));
    platform::Random::seed(7);
    const double r = platform::Random::draw();
    platform::Random::seed(7);
    EXPECT_EQ(w.nextWord(ini()), std::to_string(platform::roundHalfEven(r * 4)));
}

TEST(Tooltip, IsTheFileNameWithoutFolderAndExtensionCutTo63)
{
    struct { QString path; QString tip; } cases[] = {
        {"/home/u/Словари/Английский - пример.txt", "Английский - пример"},
        {"/a/b.c/name", "name"},
        {"/a/archive.tar.gz", "archive.tar"},
        {"/a/.hidden", ""},
        {"plain.html", "plain"},
        {"/a/" + QString(70, u'ж') + ".txt", QString(63, u'ж')},
        {"/a/" + QString(62, u'x') + QString::fromUtf8("😀") + ".txt", QString(62, u'x')},
        {"", ""},
    };
    for (auto &c : cases)
        EXPECT_EQ(lesson::tooltipFor(c.path), c.tip) << c.path.toStdString();
}

TEST(TimerPeriod, IsMinutesWithinOneMinuteAndTheTimersLimit)
{
    struct { int32_t minutes; int ms; } cases[] = {
        {0, 60000}, {1, 60000}, {5, 300000}, {-3, 60000}, {35791, 2147460000}, {35792, 2147483647},
        {2147483647, 2147483647}, {-2147483647 - 1, 60000},
    };
    for (auto &c : cases)
        EXPECT_EQ(lesson::clampPeriod(lesson::minutesToMs(c.minutes)), c.ms) << c.minutes;
}

TEST(TimerPeriod, RandomDrawLiesBetweenTheBoundsWhicheverIsLarger)
{
    const long long from = lesson::minutesToMs(5), to = lesson::minutesToMs(2);
    EXPECT_EQ(lesson::randomPeriod(from, to, 0.0), 300000);
    EXPECT_EQ(lesson::randomPeriod(from, to, 0.5), 210000);
    platform::Random::seed(99);
    for (int i = 0; i < 1000; ++i) {
        const long long p = lesson::randomPeriod(from, to, platform::Random::draw());
        EXPECT_GE(p, 120000);
        EXPECT_LE(p, 300000);
    }
    EXPECT_EQ(lesson::randomPeriod(180000, 180000, 0.77), 180000); // equal bounds: a fixed period
    EXPECT_EQ(lesson::randomPeriod(0, 3, 0.5), 2);                   // 1.5 rounds to the even 2
    EXPECT_EQ(lesson::randomPeriod(0, 5, 0.5), 2);                   // 2.5 rounds to the even 2
}

} // namespace
