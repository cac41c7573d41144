// Rows <-> dictionary lines, the mask check, typed text and half-dictionaries, without any window.
#include "support/Text.h"
#include "dictionary/DictionaryRows.h"

#include <gtest/gtest.h>

using namespace dictionary;
using platform::TextEncoding;

namespace {

// Windows-1251 bytes of a UTF-8 literal.
using testsupport::cp;

const TextFormat kCp1251{};
const TextFormat kUtf8{TextEncoding::Utf8, false};

} // namespace

// ---- rows <-> lines ----

struct SaveCase {
    const char *name;
    Rows rows;
    std::string mask;
    std::string bytes;
};

class SaveDictionary : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveDictionary, WritesTheLines)
{
    EXPECT_EQ(dictionaryText(GetParam().rows, GetParam().mask, kCp1251), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveDictionary, ::testing::Values(
    SaveCase{"no_mask_no_mask_line", {{false, "a", "b"}}, "", "a\tb\r\n"},
    SaveCase{"mask_first_in_braces", {{false, "a", "b"}}, "<b>%w</b>\t%t", "{<b>%w</b>\t%t}\r\na\tb\r\n"},
    SaveCase{"flag_gives_star", {{true, "cat", cp("кошка")}, {false, "cat", cp("кошка")}}, "",
             "*cat\t" + cp("кошка") + "\r\ncat\t" + cp("кошка") + "\r\n"},
    SaveCase{"empty_cells_give_a_tab", {{false, "", ""}}, "", "\t\r\n"},
    SaveCase{"star_word_written_unchanged", {{false, "*x", "y"}}, "", "*x\ty\r\n"},
    SaveCase{"tab_inside_translation", {{false, "a", "b\tc"}}, "", "a\tb\tc\r\n"},
    SaveCase{"empty_table_with_mask", {}, "%w\t%t", "{%w\t%t}\r\n"},
    SaveCase{"empty_table", {}, "", ""}),
    [](const auto &i) { return std::string(i.param.name); });

struct OpenCase {
    const char *name;
    std::string bytes;
    bool opened;
    Rows rows;
    std::string mask;
};

class OpenDictionary : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenDictionary, GivesTheRowsOrNothing)
{
    OpenedDictionary d;
    ASSERT_EQ(openDictionary(GetParam().bytes, d), GetParam().opened);
    if (!GetParam().opened)
        return;
    EXPECT_EQ(d.rows, GetParam().rows);
    EXPECT_EQ(d.mask, GetParam().mask);
    EXPECT_EQ(d.hasMask, !GetParam().mask.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenDictionary, ::testing::Values(
    OpenCase{"pairs", "a\tb\r\n*c\td\r\n", true, {{false, "a", "b"}, {true, "c", "d"}}, ""},
    OpenCase{"three_texts", "a\tb\tc\r\n", true, {{false, "a", "b\tc"}}, ""},
    OpenCase{"tab_only", "\t\r\n", true, {{false, "", ""}}, ""},
    OpenCase{"star_only_at_start", "x*\ty\r\n", true, {{false, "x*", "y"}}, ""},
    OpenCase{"lines_without_tab_dropped", "<html>\r\n\r\na\tb\r\n</html>\r\n", true, {{false, "a", "b"}}, ""},
    OpenCase{"mask_line", "{[%w]\t%t}\r\n*a\tb\r\n", true, {{true, "a", "b"}}, "[%w]\t%t"},
    OpenCase{"mask_without_tab_is_dropped", "{%w %t}\r\n*a\tb\r\n", true, {{true, "a", "b"}}, ""},
    OpenCase{"no_tab_lines", "one\r\ntwo\r\n", false, {}, ""},
    OpenCase{"only_mask_line", "{%w\t%t}\r\n", false, {}, ""},
    OpenCase{"empty", "", false, {}, ""},
    OpenCase{"lf_only_is_one_line", "a\tb\nc\td\n", true, {{false, "a", "b\nc\td\n"}}, ""}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(OpenDictionary, StarWordComesBackFlaggedWithoutItsStar)
{
    OpenedDictionary d;
    ASSERT_TRUE(openDictionary(dictionaryText({{false, "*x", "y"}}, "", kCp1251), d));
    EXPECT_EQ(d.rows, (Rows{{true, "x", "y"}}));
}

TEST(OpenDictionary, RoundTripIsByteExact)
{
    const std::string files[] = {
        "apple\t" + cp("яблоко") + "\r\n*cat\t" + cp("кошка") + "\r\n\t\r\na\tb\tc\r\n",
        "{<i>%w</i>\t" + cp("— %t") + "}\r\n*a\tb\r\nc\td\r\n",
        "\xEF\xBB\xBF" "apple\t\xD1\x8F\xD0\xB1\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBE\r\n",
        "{%w\t%t}\r\n*\xE2\x82\xAC\t\xC3\xA9\r\n",
        std::string("\x98\x88\t\xFF\r\n"),
    };
    for (const std::string &f : files) {
        OpenedDictionary d;
        ASSERT_TRUE(openDictionary(f, d)) << f;
        EXPECT_EQ(dictionaryText(d.rows, d.mask, d.format), f);
    }
}

TEST(OpenDictionary, KnowsUtf8AndItsByteOrderMark)
{
    OpenedDictionary d;
    ASSERT_TRUE(openDictionary("\xEF\xBB\xBF" "a\t\xD1\x8F\r\n", d));
    EXPECT_EQ(d.format, (TextFormat{TextEncoding::Utf8, true}));
    ASSERT_TRUE(openDictionary("a\t\xD1\x8F\r\n", d));
    EXPECT_EQ(d.format, (TextFormat{TextEncoding::Utf8, false}));
    ASSERT_TRUE(openDictionary("a\t" + cp("я") + "\r\n", d));
    EXPECT_EQ(d.format, kCp1251);
}

TEST(MaskCheck, NeedsTabAndBothPlaceholdersExactly)
{
    const struct {
        const char *mask;
        bool ok;
    } cases[] = {
        {"%w\t%t", true},
        {"<b>%t</b>\t<i>%w</i>", true},
        {"%t%w\t", true},
        {"%w %t", false},
        {"%w\t", false},
        {"\t%t", false},
        {"%W\t%T", false},
        {"%W\t%t", false},
        {"% w\t%t", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(maskComplete(QString::fromUtf8(c.mask)), c.ok) << c.mask;
}

TEST(TypedText, LettersOutsideTheCodePageBecomeReferences)
{
    const struct {
        const char *typed;
        TextEncoding enc;
        std::string bytes;
    } cases[] = {
        {"кошка", TextEncoding::Cp1251, cp("кошка")},
        {"ā", TextEncoding::Cp1251, "&#257;"},
        {"日本", TextEncoding::Cp1251, "&#26085;&#26412;"},
        {"😀", TextEncoding::Cp1251, "&#128512;"},
        {"€ā", TextEncoding::Cp1251, "\x88&#257;"},
        {"ā", TextEncoding::Utf8, "\xC4\x81"},
        {"a\r\nb\rc\nd", TextEncoding::Cp1251, "a  b c d"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(typedText(QString::fromUtf8(c.typed), c.enc), c.bytes) << c.typed;
    EXPECT_EQ(typedText(QString(QChar(0)) + u'x', TextEncoding::Cp1251), "x");
}

// ---- half-dictionaries ----

TEST(HalfSave, StarGoesIntoBothHalves)
{
    const Rows rows = {{true, "cat", cp("кошка")}, {false, "dog", cp("собака")}, {false, "", ""}};
    EXPECT_EQ(halfText(rows, Half::Words, kCp1251), "*cat\r\ndog\r\n\r\n");
    EXPECT_EQ(halfText(rows, Half::Translations, kCp1251), "*" + cp("кошка") + "\r\n" + cp("собака") + "\r\n\r\n");
    EXPECT_EQ(halfText({}, Half::Words, kCp1251), "");
}

struct JoinCase {
    const char *name;
    Rows table;
    std::vector<std::string> lines;
    Half half;
    Rows result;
};

class JoinHalf : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinHalf, FillsOneColumnByPosition)
{
    Rows rows = GetParam().table;
    joinHalf(rows, GetParam().lines, GetParam().half);
    EXPECT_EQ(rows, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Cases, JoinHalf, ::testing::Values(
    JoinCase{"words_3_into_5",
             {{true, "a", "A"}, {false, "b", "B"}, {true, "c", "C"}, {true, "d", "D"}, {false, "e", "E"}},
             {"x", "*y", ""}, Half::Words,
             {{false, "x", "A"}, {true, "y", "B"}, {false, "", "C"}, {true, "", "D"}, {false, "", "E"}}},
    JoinCase{"translations_5_into_3", {{true, "a", "A"}, {false, "b", "B"}, {false, "c", "C"}},
             {"1", "*2", "3", "4", "5"}, Half::Translations,
             {{true, "a", "1"}, {false, "b", "2"}, {false, "c", "3"}, {false, "", "4"}, {false, "", "5"}}},
    JoinCase{"empty_file_empties_the_column", {{true, "a", "A"}, {false, "b", "B"}}, {}, Half::Words,
             {{true, "", "A"}, {false, "", "B"}}},
    JoinCase{"star_alone_and_empty_line", {{false, "a", "A"}, {true, "b", "B"}}, {"*", ""}, Half::Words,
             {{true, "", "A"}, {false, "", "B"}}},
    JoinCase{"only_one_star_removed", {}, {"**x"}, Half::Words, {{true, "*x", ""}}},
    JoinCase{"tab_kept_in_the_cell", {}, {"a\tb"}, Half::Words, {{false, "a\tb", ""}}},
    JoinCase{"into_empty_table", {}, {"*a", "b"}, Half::Translations, {{false, "", "a"}, {false, "", "b"}}}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(HalfDictionaries, TabInAWordSplitsDifferentlyWhenReadBack)
{
    Rows rows;
    joinHalf(rows, {"a\tb"}, Half::Words);
    joinHalf(rows, {"c"}, Half::Translations);
    OpenedDictionary d;
    ASSERT_TRUE(openDictionary(dictionaryText(rows, "", kCp1251), d));
    EXPECT_EQ(d.rows, (Rows{{false, "a", "b\tc"}}));
}

TEST(HalfDictionaries, BomOfAUtf8HalfIsNotPartOfTheFirstLine)
{
    const HalfFile h = readHalf("\xEF\xBB\xBF*\xD1\x8F\r\nb\r\n");
    EXPECT_EQ(h.format, (TextFormat{TextEncoding::Utf8, true}));
    EXPECT_EQ(h.lines, (std::vector<std::string>{"*\xD1\x8F", "b"}));
    EXPECT_EQ(halfText({{true, "\xD1\x8F", ""}, {false, "b", ""}}, Half::Words, h.format), "\xEF\xBB\xBF*\xD1\x8F\r\nb\r\n");
}
