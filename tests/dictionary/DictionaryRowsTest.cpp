// Rows <-> dictionary lines, the mask check, typed text and half-dictionaries, without any window.
#include "dictionary/DictionaryRows.h"
#include "support/Text.h"

#include <gtest/gtest.h>

using namespace dictionary;
using files::TextEncoding;

namespace {

// Windows-1251 bytes of a UTF-8 literal.
using testsupport::cp;

const TextFormat kCp1251{};
const TextFormat kUtf8{TextEncoding::Utf8, false};
const TextFormat kCp1251Lf{TextEncoding::Cp1251, false, files::LineEnd::Lf};
const TextFormat kUtf8BomLf{TextEncoding::Utf8, true, files::LineEnd::Lf};

} // namespace

// ---- rows <-> lines ----

struct SaveCase {
    const char *name;
    Rows rows;
    std::string mask;
    std::string bytes;
    TextFormat format = kCp1251;
};

class SaveDictionary : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveDictionary, WritesTheLines)
{
    EXPECT_EQ(dictionaryText(GetParam().rows, GetParam().mask, GetParam().format), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDictionary,
    ::testing::Values(
        SaveCase{"no_mask_no_mask_line", {{false, "a", "b"}}, "", "a\tb\r\n"},
        SaveCase{"mask_first_in_braces", {{false, "a", "b"}}, "<b>%w</b>\t%t", "{<b>%w</b>\t%t}\r\na\tb\r\n"},
        SaveCase{"flag_gives_star",
                 {{true, "cat", cp("кошка")}, {false, "cat", cp("кошка")}},
                 "",
                 "*cat\t" + cp("кошка") + "\r\ncat\t" + cp("кошка") + "\r\n"},
        SaveCase{"empty_cells_give_a_tab", {{false, "", ""}}, "", "\t\r\n"},
        SaveCase{"tab_inside_translation", {{false, "a", "b\tc"}}, "", "a\tb\tc\r\n"},
        SaveCase{"empty_table_with_mask", {}, "%w\t%t", "{%w\t%t}\r\n"}, SaveCase{"empty_table", {}, "", ""},
        SaveCase{"lf_format_ends_every_line_with_lf",
                 {{true, "a", "b"}, {false, "c", ""}},
                 "%w\t%t",
                 "{%w\t%t}\n*a\tb\nc\t\n",
                 kCp1251Lf},
        SaveCase{"lf_format_after_a_bom",
                 {{false, "a", "\xD1\x8F"}},
                 "",
                 "\xEF\xBB\xBF"
                 "a\t\xD1\x8F\n",
                 kUtf8BomLf},
        // What would change the row when read back is a character reference.
        SaveCase{"unflagged_star_word", {{false, "a", "b"}, {false, "*x", "*y"}}, "", "a\tb\r\n&#42;x\t*y\r\n"},
        SaveCase{"flagged_star_word", {{true, "*x", "y"}}, "", "**x\ty\r\n"},
        SaveCase{"tabs_in_the_word", {{false, "\ta\tb\t", "c\td"}}, "", "&#9;a&#9;b&#9;\tc\td\r\n"},
        SaveCase{"line_breaks_in_cells", {{false, "a\r\nb", "c\nd\re"}}, "", "a&#13;&#10;b\tc&#10;d&#13;e\r\n"},
        SaveCase{"first_row_shaped_as_the_mask",
                 {{false, "{a", "b}"}, {false, "{a", "b}"}},
                 "",
                 "&#123;a\tb}\r\n{a\tb}\r\n"},
        SaveCase{"mask_without_tab_is_no_mask_line", {{false, "{a", "b}"}}, "%w %t", "{%w %t}\r\n&#123;a\tb}\r\n"},
        SaveCase{"brace_row_after_a_mask", {{false, "{a", "b}"}}, "%w\t%t", "{%w\t%t}\r\n{a\tb}\r\n"},
        SaveCase{"brace_without_closing_brace", {{false, "{a", "b"}, {false, "{", ""}}, "", "{a\tb\r\n{\t\r\n"},
        SaveCase{"flagged_brace_row", {{true, "{a", "b}"}}, "", "*{a\tb}\r\n"},
        SaveCase{"star_before_brace", {{false, "*{a", "b}"}}, "", "&#42;{a\tb}\r\n"},
        SaveCase{"bom_first_in_utf8",
                 {{false,
                   "\xEF\xBB\xBF"
                   "a",
                   "b"},
                  {false, "\xEF\xBB\xBF", ""}},
                 "",
                 "&#65279;a\tb\r\n\xEF\xBB\xBF\t\r\n",
                 kUtf8},
        SaveCase{"bom_letters_first_in_cp1251", {{false, "\xEF\xBB\xBF", "b"}}, "", "&#1087;\xBB\xBF\tb\r\n"},
        SaveCase{"bom_after_the_files_own",
                 {{false,
                   "\xEF\xBB\xBF"
                   "a",
                   "b"}},
                 "",
                 "\xEF\xBB\xBF\xEF\xBB\xBF"
                 "a\tb\r\n",
                 TextFormat{TextEncoding::Utf8, true}},
        SaveCase{"bom_after_the_mask",
                 {{false,
                   "\xEF\xBB\xBF"
                   "a",
                   "b"}},
                 "%w\t%t",
                 "{%w\t%t}\r\n\xEF\xBB\xBF"
                 "a\tb\r\n",
                 kUtf8}),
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

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenDictionary,
    ::testing::Values(
        OpenCase{"pairs", "a\tb\r\n*c\td\r\n", true, {{false, "a", "b"}, {true, "c", "d"}}, ""},
        OpenCase{"three_texts", "a\tb\tc\r\n", true, {{false, "a", "b\tc"}}, ""},
        OpenCase{"tab_only", "\t\r\n", true, {{false, "", ""}}, ""},
        OpenCase{"star_only_at_start", "x*\ty\r\n", true, {{false, "x*", "y"}}, ""},
        OpenCase{"lines_without_tab_dropped", "<html>\r\n\r\na\tb\r\n</html>\r\n", true, {{false, "a", "b"}}, ""},
        OpenCase{"mask_line", "{[%w]\t%t}\r\n*a\tb\r\n", true, {{true, "a", "b"}}, "[%w]\t%t"},
        OpenCase{"mask_without_tab_is_dropped", "{%w %t}\r\n*a\tb\r\n", true, {{true, "a", "b"}}, ""},
        OpenCase{"no_tab_lines", "one\r\ntwo\r\n", false, {}, ""},
        OpenCase{"only_mask_line", "{%w\t%t}\r\n", false, {}, ""}, OpenCase{"empty", "", false, {}, ""},
        OpenCase{"lf_ends", "{%w\t%t}\na\tb\n*c\td\n", true, {{false, "a", "b"}, {true, "c", "d"}}, "%w\t%t"},
        OpenCase{
            "mixed_ends", "a\tb\nc\td\r\ne\tf\r", true, {{false, "a", "b"}, {false, "c", "d"}, {false, "e", "f"}}, ""}),
    [](const auto &i) { return std::string(i.param.name); });

// Rows whose text once changed meaning on the first save: read back, each
// is the same row, its cells holding references a word page shows as the
// letters typed.
TEST(OpenDictionary, SavedRowsReadBackAsTheSameRows)
{
    const struct {
        const char *name;
        Rows rows;
        std::string mask;
        TextFormat format;
        Rows back;
    } cases[] = {
        {"star_word",
         {{false, "*x", "y"}, {false, "**", "*"}},
         "",
         kCp1251,
         {{false, "&#42;x", "y"}, {false, "&#42;*", "*"}}},
        {"tab_first_in_word", {{false, "\tx", "y"}}, "", kCp1251, {{false, "&#9;x", "y"}}},
        {"brace_rows_without_mask",
         {{false, "{x", "y}"}, {true, "{x", "y}"}},
         "",
         kCp1251Lf,
         {{false, "&#123;x", "y}"}, {true, "{x", "y}"}}},
        {"line_breaks",
         {{false, "a\nb", "c\r\n"}, {false, "", "d"}},
         "",
         kCp1251,
         {{false, "a&#10;b", "c&#13;&#10;"}, {false, "", "d"}}},
        {"bom_first", {{false, "\xEF\xBB\xBF\xD1\x8F", "b"}}, "", kUtf8, {{false, "&#65279;\xD1\x8F", "b"}}},
    };
    for (const auto &c : cases) {
        OpenedDictionary d;
        ASSERT_TRUE(openDictionary(dictionaryText(c.rows, c.mask, c.format), d)) << c.name;
        EXPECT_EQ(d.rows, c.back) << c.name;
        EXPECT_EQ(d.mask, c.mask) << c.name;
        EXPECT_EQ(d.format, c.format) << c.name;
    }
}

TEST(OpenDictionary, RoundTripIsByteExact)
{
    const std::string files[] = {
        "apple\t" + cp("яблоко") + "\r\n*cat\t" + cp("кошка") + "\r\n\t\r\na\tb\tc\r\n",
        "{<i>%w</i>\t" + cp("— %t") + "}\r\n*a\tb\r\nc\td\r\n",
        "\xEF\xBB\xBF"
        "apple\t\xD1\x8F\xD0\xB1\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBE\r\n",
        "{%w\t%t}\r\n*\xE2\x82\xAC\t\xC3\xA9\r\n",
        std::string("\x98\x88\t\xFF\r\n"),
        "apple\t" + cp("яблоко") + "\n*cat\t" + cp("кошка") + "\n\t\na\tb\tc\n",
        "\xEF\xBB\xBF{%w\t%t}\n*a\t\xD1\x8F\n",
    };
    for (const std::string &f : files) {
        OpenedDictionary d;
        ASSERT_TRUE(openDictionary(f, d)) << f;
        EXPECT_EQ(dictionaryText(d.rows, d.mask, d.format), f);
    }
}

TEST(OpenDictionary, RemembersTheLineEnds)
{
    using files::LineEnd;
    const struct {
        std::string bytes;
        LineEnd end;
        std::string saved;
    } cases[] = {
        {"a\tb\nc\td", LineEnd::Lf, "a\tb\nc\td\n"},
        {"a\tb\r\nc\td", LineEnd::CrLf, "a\tb\r\nc\td\r\n"},
        {"a\tb\nc\td\r\n", LineEnd::CrLf, "a\tb\r\nc\td\r\n"},
        {"a\tb\rc\td\r", LineEnd::CrLf, "a\tb\r\nc\td\r\n"},
        {"a\tb", LineEnd::CrLf, "a\tb\r\n"},
    };
    for (const auto &c : cases) {
        OpenedDictionary d;
        ASSERT_TRUE(openDictionary(c.bytes, d)) << c.bytes;
        EXPECT_EQ(d.format.lineEnd, c.end) << c.bytes;
        EXPECT_EQ(dictionaryText(d.rows, d.mask, d.format), c.saved) << c.bytes;
    }
}

TEST(OpenDictionary, KnowsUtf8AndItsByteOrderMark)
{
    OpenedDictionary d;
    ASSERT_TRUE(openDictionary("\xEF\xBB\xBF"
                               "a\t\xD1\x8F\r\n",
                               d));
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
        {"%w\t%t", true},   {"<b>%t</b>\t<i>%w</i>", true},
        {"%t%w\t", true},   {"%w %t", false},
        {"%w\t", false},    {"\t%t", false},
        {"%W\t%T", false},  {"%W\t%t", false},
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
        {"кошка", TextEncoding::Cp1251, cp("кошка")},       {"ā", TextEncoding::Cp1251, "&#257;"},
        {"日本", TextEncoding::Cp1251, "&#26085;&#26412;"}, {"😀", TextEncoding::Cp1251, "&#128512;"},
        {"€ā", TextEncoding::Cp1251, "\x88&#257;"},         {"ā", TextEncoding::Utf8, "\xC4\x81"},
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
    EXPECT_EQ(halfText(rows, Half::Words, kCp1251Lf), "*cat\ndog\n\n");
    EXPECT_EQ(halfText({}, Half::Words, kCp1251), "");
}

// A half line's leading "*" is the flag, whichever half: an unflagged cell
// that starts with one keeps it as a reference, and the joined rows are the
// rows split.
TEST(HalfSave, SplitRowsJoinBackAsTheSameRows)
{
    const Rows rows = {{false, "\xEF\xBB\xBF*a", "*b"}, {true, "*c", "*d"}, {false, "e\tf\ng", "h\ri\tj"}};
    const Rows back = {{false, "&#65279;*a", "&#42;b"}, {true, "*c", "*d"}, {false, "e\tf&#10;g", "h&#13;i\tj"}};
    for (const TextFormat &format : {kUtf8, kUtf8BomLf}) {
        Rows joined;
        joinHalf(joined, readHalf(halfText(rows, Half::Words, format)).lines, Half::Words);
        joinHalf(joined, readHalf(halfText(rows, Half::Translations, format)).lines, Half::Translations);
        const Rows want = format.bom ? Rows{{false, "\xEF\xBB\xBF*a", "&#42;b"}, back[1], back[2]} : back;
        EXPECT_EQ(joined, want);
    }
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

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinHalf,
    ::testing::Values(
        JoinCase{"words_3_into_5",
                 {{true, "a", "A"}, {false, "b", "B"}, {true, "c", "C"}, {true, "d", "D"}, {false, "e", "E"}},
                 {"x", "*y", ""},
                 Half::Words,
                 {{false, "x", "A"}, {true, "y", "B"}, {false, "", "C"}, {true, "", "D"}, {false, "", "E"}}},
        JoinCase{"translations_5_into_3",
                 {{true, "a", "A"}, {false, "b", "B"}, {false, "c", "C"}},
                 {"1", "*2", "3", "4", "5"},
                 Half::Translations,
                 {{true, "a", "1"}, {false, "b", "2"}, {false, "c", "3"}, {false, "", "4"}, {false, "", "5"}}},
        JoinCase{"empty_file_empties_the_column",
                 {{true, "a", "A"}, {false, "b", "B"}},
                 {},
                 Half::Words,
                 {{true, "", "A"}, {false, "", "B"}}},
        JoinCase{"star_alone_and_empty_line",
                 {{false, "a", "A"}, {true, "b", "B"}},
                 {"*", ""},
                 Half::Words,
                 {{true, "", "A"}, {false, "", "B"}}},
        JoinCase{"only_one_star_removed", {}, {"**x"}, Half::Words, {{true, "*x", ""}}},
        JoinCase{"tab_kept_in_the_cell", {}, {"a\tb"}, Half::Words, {{false, "a\tb", ""}}},
        JoinCase{"into_empty_table", {}, {"*a", "b"}, Half::Translations, {{false, "", "a"}, {false, "", "b"}}}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(HalfDictionaries, TabInAJoinedWordStaysInTheWordWhenSaved)
{
    Rows rows;
    joinHalf(rows, readHalf("a\tb\nx\n").lines, Half::Words);
    joinHalf(rows, {"c"}, Half::Translations);
    OpenedDictionary d;
    ASSERT_TRUE(openDictionary(dictionaryText(rows, "", kCp1251), d));
    EXPECT_EQ(d.rows, (Rows{{false, "a&#9;b", "c"}, {false, "x", ""}}));
}

TEST(HalfDictionaries, BomOfAUtf8HalfIsNotPartOfTheFirstLine)
{
    const HalfFile h = readHalf("\xEF\xBB\xBF*\xD1\x8F\r\nb\r\n");
    EXPECT_EQ(h.format, (TextFormat{TextEncoding::Utf8, true}));
    EXPECT_EQ(h.lines, (std::vector<std::string>{"*\xD1\x8F", "b"}));
    EXPECT_EQ(halfText({{true, "\xD1\x8F", ""}, {false, "b", ""}}, Half::Words, h.format),
              "\xEF\xBB\xBF*\xD1\x8F\r\nb\r\n");
}
