// The editor's window-free rules: item lists, rows <-> dictionary lines, the mask check, half-dictionaries and the table model.
#include "support/Text.h"
#include "editor/DictionaryRows.h"
#include "editor/ItemLists.h"
#include "editor/WordTableModel.h"
#include "lesson/Dictionary.h"

#include <gtest/gtest.h>

using namespace editor;
using platform::TextEncoding;

namespace {

// Windows-1251 bytes of a UTF-8 literal.
using testsupport::cp;

const TextFormat kCp1251{};
const TextFormat kUtf8{TextEncoding::Utf8, false};

} // namespace

TEST(ToolItems, SeparatorsTakeAPositionAndCaretMakesADropDown)
{
    const auto items = parseToolItems(toolBarItems());
    ASSERT_EQ(items.size(), 8u);
    const struct {
        ToolItemKind kind;
        const char *caption;
    } want[] = {
        {ToolItemKind::DropDown, "Открыть"}, {ToolItemKind::DropDown, "Сохранить как"},
        {ToolItemKind::Separator, ""},       {ToolItemKind::Button, "Добавить"},
        {ToolItemKind::Button, "Удалить"},   {ToolItemKind::Button, "Очистить"},
        {ToolItemKind::Separator, ""},       {ToolItemKind::Button, "HTML"},
    };
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].kind, want[i].kind) << i;
        EXPECT_EQ(items[i].caption, QString::fromUtf8(want[i].caption)) << i;
    }
    // A caret only counts at the start; "-" only alone.
    const auto odd = parseToolItems(QStringLiteral("a^b\r\n--\r\n^"));
    EXPECT_EQ(odd[0].kind, ToolItemKind::Button);
    EXPECT_EQ(odd[1].kind, ToolItemKind::Button);
    EXPECT_EQ(odd[2].kind, ToolItemKind::DropDown);
    EXPECT_EQ(odd[2].caption, "");
}

TEST(Columns, DescriptionGivesCaptionWidthAndAlignment)
{
    const auto cols = parseColumns(wordTableColumns());
    ASSERT_EQ(cols.size(), 4u);
    const struct {
        const char *caption;
        int width;
        ColumnAlign align;
    } want[] = {{"№", 30, ColumnAlign::Left}, {"Маска", 50, ColumnAlign::Centre},
                {"Слово", 220, ColumnAlign::Left}, {"Перевод", 220, ColumnAlign::Left}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(cols[i].caption, QString::fromUtf8(want[i].caption));
        EXPECT_EQ(cols[i].width, want[i].width);
        EXPECT_EQ(cols[i].align, want[i].align);
    }
    // Missing or empty width is 80; missing alignment is left.
    const auto d = parseColumns(QStringLiteral("A\r\nB=\r\nC=10=0=1"));
    EXPECT_EQ(d[0].width, 80);
    EXPECT_EQ(d[1].width, 80);
    EXPECT_EQ(d[2].width, 10);
    EXPECT_EQ(d[2].align, ColumnAlign::Right);
    EXPECT_EQ(d[0].align, ColumnAlign::Left);
}

TEST(TagMenu, EighteenSnippetsExactlyAsListed)
{
    const QStringList t = tagMenuItems();
    ASSERT_EQ(t.size(), 18);
    EXPECT_EQ(t[0], "<h1></h1>");
    EXPECT_EQ(t[6], "&nbsp;");
    EXPECT_EQ(t[7], "<font color=\"\"></font>");
    EXPECT_EQ(t[8], "<font size=\"\"></font>");
    EXPECT_EQ(t[12], "<br>");
    EXPECT_EQ(t[16], "<hr>");
    EXPECT_EQ(t[17], "<img src...>");
}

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
    EXPECT_EQ(halfText(rows, ColWord, kCp1251), "*cat\r\ndog\r\n\r\n");
    EXPECT_EQ(halfText(rows, ColTranslation, kCp1251), "*" + cp("кошка") + "\r\n" + cp("собака") + "\r\n\r\n");
    EXPECT_EQ(halfText({}, ColWord, kCp1251), "");
}

struct JoinCase {
    const char *name;
    Rows table;
    std::vector<std::string> lines;
    Column column;
    Rows result;
};

class JoinHalf : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinHalf, FillsOneColumnByPosition)
{
    Rows rows = GetParam().table;
    joinHalf(rows, GetParam().lines, GetParam().column);
    EXPECT_EQ(rows, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Cases, JoinHalf, ::testing::Values(
    JoinCase{"words_3_into_5",
             {{true, "a", "A"}, {false, "b", "B"}, {true, "c", "C"}, {true, "d", "D"}, {false, "e", "E"}},
             {"x", "*y", ""}, ColWord,
             {{false, "x", "A"}, {true, "y", "B"}, {false, "", "C"}, {true, "", "D"}, {false, "", "E"}}},
    JoinCase{"translations_5_into_3", {{true, "a", "A"}, {false, "b", "B"}, {false, "c", "C"}},
             {"1", "*2", "3", "4", "5"}, ColTranslation,
             {{true, "a", "1"}, {false, "b", "2"}, {false, "c", "3"}, {false, "", "4"}, {false, "", "5"}}},
    JoinCase{"empty_file_empties_the_column", {{true, "a", "A"}, {false, "b", "B"}}, {}, ColWord,
             {{true, "", "A"}, {false, "", "B"}}},
    JoinCase{"star_alone_and_empty_line", {{false, "a", "A"}, {true, "b", "B"}}, {"*", ""}, ColWord,
             {{true, "", "A"}, {false, "", "B"}}},
    JoinCase{"only_one_star_removed", {}, {"**x"}, ColWord, {{true, "*x", ""}}},
    JoinCase{"tab_kept_in_the_cell", {}, {"a\tb"}, ColWord, {{false, "a\tb", ""}}},
    JoinCase{"into_empty_table", {}, {"*a", "b"}, ColTranslation, {{false, "", "a"}, {false, "", "b"}}}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(HalfDictionaries, SplitAndJoinGiveTheSameFileBack)
{
    const std::string original = "{%w\t%t}\r\n*cat\t" + cp("кошка") + "\r\ndog\t" + cp("собака") + "\r\n\t\r\n" +
                                 "a\t\r\n\t" + cp("только перевод") + "\r\n*x\ty\tz\r\n";
    OpenedDictionary d;
    ASSERT_TRUE(openDictionary(original, d));
    const HalfFile words = readHalf(halfText(d.rows, ColWord, d.format));
    const HalfFile translations = readHalf(halfText(d.rows, ColTranslation, d.format));
    // Either order, into an empty table.
    for (bool wordsFirst : {true, false}) {
        WordTableModel m;
        m.joinHalf(wordsFirst ? words : translations, wordsFirst ? ColWord : ColTranslation);
        m.joinHalf(wordsFirst ? translations : words, wordsFirst ? ColTranslation : ColWord);
        EXPECT_EQ(dictionaryText(m.rows(), d.mask, m.format()), original);
    }
}

TEST(HalfDictionaries, TabInAWordSplitsDifferentlyWhenReadBack)
{
    Rows rows;
    joinHalf(rows, {"a\tb"}, ColWord);
    joinHalf(rows, {"c"}, ColTranslation);
    OpenedDictionary d;
    ASSERT_TRUE(openDictionary(dictionaryText(rows, "", kCp1251), d));
    EXPECT_EQ(d.rows, (Rows{{false, "a", "b\tc"}}));
}

TEST(HalfDictionaries, HalvesOfMixedEncodingsJoinWithoutLoss)
{
    // Words in Windows-1251, translations in UTF-8: the table becomes UTF-8.
    WordTableModel m;
    m.joinHalf(readHalf(cp("кот") + "\r\n*" + cp("пёс") + "\r\n"), ColWord);
    EXPECT_EQ(m.format(), kCp1251);
    m.joinHalf(readHalf("\xC4\x81\r\n\xE2\x82\xAC\r\n"), ColTranslation);
    EXPECT_EQ(m.format(), kUtf8);
    EXPECT_EQ(m.cellText(0, ColWord), "кот");
    EXPECT_EQ(m.cellText(1, ColWord), "пёс");
    EXPECT_EQ(m.cellText(0, ColTranslation), "ā");
    EXPECT_EQ(m.cellText(1, ColTranslation), "€");
    EXPECT_TRUE(m.flag(1));

    // A Windows-1251 half joining a UTF-8 table is converted to UTF-8.
    m.joinHalf(readHalf(cp("мышь") + "\r\n"), ColWord);
    EXPECT_EQ(m.format(), kUtf8);
    EXPECT_EQ(m.rows()[0].word, "\xD0\xBC\xD1\x8B\xD1\x88\xD1\x8C");
}

TEST(HalfDictionaries, BomOfAUtf8HalfIsNotPartOfTheFirstLine)
{
    const HalfFile h = readHalf("\xEF\xBB\xBF*\xD1\x8F\r\nb\r\n");
    EXPECT_EQ(h.format, (TextFormat{TextEncoding::Utf8, true}));
    EXPECT_EQ(h.lines, (std::vector<std::string>{"*\xD1\x8F", "b"}));
    EXPECT_EQ(halfText({{true, "\xD1\x8F", ""}, {false, "b", ""}}, ColWord, h.format), "\xEF\xBB\xBF*\xD1\x8F\r\nb\r\n");
}

// ---- the table model ----

TEST(WordTableModel, RowsAreNumberedOnlyByRenumber)
{
    WordTableModel m;
    for (int i = 0; i < 3; ++i)
        m.addRow();
    EXPECT_EQ(m.cellText(2, ColNumber), "");
    m.renumber();
    EXPECT_EQ(m.cellText(0, ColNumber), "1");
    EXPECT_EQ(m.cellText(2, ColNumber), "3");
    for (int c = ColMask; c <= ColTranslation; ++c)
        EXPECT_EQ(m.cellText(2, c), "");

    m.setCellText(1, ColWord, "b");
    m.setCellText(2, ColWord, "c");
    EXPECT_TRUE(m.deleteRow(0));
    EXPECT_FALSE(m.deleteRow(-1));
    EXPECT_FALSE(m.deleteRow(2));
    m.renumber();
    EXPECT_EQ(m.size(), 2);
    EXPECT_EQ(m.cellText(0, ColWord), "b");
    EXPECT_EQ(m.cellText(1, ColNumber), "2");
    m.clearRows();
    EXPECT_EQ(m.size(), 0);
}

TEST(WordTableModel, CellsOutsideTheTableReadEmptyAndTakeNothing)
{
    WordTableModel m;
    m.setCellText(0, ColWord, "x");
    m.setFlag(-1, true);
    EXPECT_EQ(m.size(), 0);
    EXPECT_EQ(m.cellText(5, ColWord), "");
    EXPECT_FALSE(m.flag(5));
}

TEST(WordTableModel, AddRowSplitsItsTextAtTabs)
{
    WordTableModel m;
    m.addRow(QStringLiteral("9\t+\tслово\tперевод"));
    EXPECT_EQ(m.rows()[0], (Row{true, cp("слово"), cp("перевод")}));
}

TEST(WordTableModel, SavedFileIsWhatTheLessonLoads)
{
    WordTableModel m;
    m.addRow();
    m.addRow();
    m.setCellText(0, ColWord, "cat");
    m.setCellText(0, ColTranslation, "кошка");
    m.setFlag(0, true);
    m.setCellText(1, ColWord, "ā");
    m.setCellText(1, ColTranslation, "dog");
    lesson::Dictionary dict;
    lesson::parseDictionary(dictionaryText(m.rows(), m.maskBytes("<b>%w</b>\t%t"), m.format()), dict);
    EXPECT_EQ(dict.mask, "<b>%w</b>\t%t");
    EXPECT_EQ(dict.lineStrings(), (std::vector<std::string>{"*cat\t" + cp("кошка"), "&#257;\tdog"}));
}
