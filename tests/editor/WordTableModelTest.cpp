// The editor's window-free parts: the item lists, and the word table's model with the halves it joins.
#include "support/Text.h"
#include "dictionary/DictionaryRows.h"
#include "editor/ItemLists.h"
#include "editor/WordTableModel.h"
#include "dictionary/Dictionary.h"

#include <gtest/gtest.h>

using namespace editor;
using platform::TextEncoding;

namespace {

// Windows-1251 bytes of a UTF-8 literal.
using testsupport::cp;

const dictionary::TextFormat kCp1251{};
const dictionary::TextFormat kUtf8{TextEncoding::Utf8, false};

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

TEST(HalfDictionaries, SplitAndJoinGiveTheSameFileBack)
{
    const std::string original = "{%w\t%t}\r\n*cat\t" + cp("кошка") + "\r\ndog\t" + cp("собака") + "\r\n\t\r\n" +
                                 "a\t\r\n\t" + cp("только перевод") + "\r\n*x\ty\tz\r\n";
    dictionary::OpenedDictionary d;
    ASSERT_TRUE(dictionary::openDictionary(original, d));
    const dictionary::HalfFile words = dictionary::readHalf(dictionary::halfText(d.rows, dictionary::Half::Words, d.format));
    const dictionary::HalfFile translations = dictionary::readHalf(dictionary::halfText(d.rows, dictionary::Half::Translations, d.format));
    // Either order, into an empty table.
    for (bool wordsFirst : {true, false}) {
        WordTableModel m;
        m.joinHalf(wordsFirst ? words : translations, wordsFirst ? ColWord : ColTranslation);
        m.joinHalf(wordsFirst ? translations : words, wordsFirst ? ColTranslation : ColWord);
        EXPECT_EQ(dictionary::dictionaryText(m.rows(), d.mask, m.format()), original);
    }
}

TEST(HalfDictionaries, HalvesOfMixedEncodingsJoinWithoutLoss)
{
    // Words in Windows-1251, translations in UTF-8: the table becomes UTF-8.
    WordTableModel m;
    m.joinHalf(dictionary::readHalf(cp("кот") + "\r\n*" + cp("пёс") + "\r\n"), ColWord);
    EXPECT_EQ(m.format(), kCp1251);
    m.joinHalf(dictionary::readHalf("\xC4\x81\r\n\xE2\x82\xAC\r\n"), ColTranslation);
    EXPECT_EQ(m.format(), kUtf8);
    EXPECT_EQ(m.cellText(0, ColWord), "кот");
    EXPECT_EQ(m.cellText(1, ColWord), "пёс");
    EXPECT_EQ(m.cellText(0, ColTranslation), "ā");
    EXPECT_EQ(m.cellText(1, ColTranslation), "€");
    EXPECT_TRUE(m.flag(1));

    // A Windows-1251 half joining a UTF-8 table is converted to UTF-8.
    m.joinHalf(dictionary::readHalf(cp("мышь") + "\r\n"), ColWord);
    EXPECT_EQ(m.format(), kUtf8);
    EXPECT_EQ(m.rows()[0].word, "\xD0\xBC\xD1\x8B\xD1\x88\xD1\x8C");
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
    EXPECT_EQ(m.rows()[0], (dictionary::Row{true, cp("слово"), cp("перевод")}));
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
    dictionary::Dictionary dict;
    dictionary::parseDictionary(dictionary::dictionaryText(m.rows(), m.maskBytes("<b>%w</b>\t%t"), m.format()), dict);
    EXPECT_EQ(dict.mask, "<b>%w</b>\t%t");
    EXPECT_EQ(dict.lineStrings(), (std::vector<std::string>{"*cat\t" + cp("кошка"), "&#257;\tdog"}));
}
