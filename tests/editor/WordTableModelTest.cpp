// The editor's window-free parts: the item lists, and the word table's model with its roles and the halves it joins.
#include "editor/WordTableModel.h"
#include "dictionary/Dictionary.h"
#include "dictionary/DictionaryRows.h"
#include "editor/ItemLists.h"
#include "support/Text.h"

#include <gtest/gtest.h>

using namespace editor;
using files::TextEncoding;

namespace {

// Windows-1251 bytes of a UTF-8 literal.
using testsupport::cp;

const dictionary::TextFormat kCp1251{};
const dictionary::TextFormat kUtf8{TextEncoding::Utf8, false};

} // namespace

TEST(Columns, DescriptionGivesCaptionWidthAndAlignment)
{
    const auto cols = parseColumns(wordTableColumns());
    ASSERT_EQ(cols.size(), 4u);
    const struct {
        const char *caption;
        int width;
        ColumnAlign align;
    } want[] = {{"№", 30, ColumnAlign::Left},
                {"Маска", 50, ColumnAlign::Centre},
                {"Слово", 220, ColumnAlign::Left},
                {"Перевод", 220, ColumnAlign::Left}};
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
    const std::string crlf = "{%w\t%t}\r\n*cat\t" + cp("кошка") + "\r\ndog\t" + cp("собака") + "\r\n\t\r\n" +
                             "a\t\r\n\t" + cp("только перевод") + "\r\n*x\ty\tz\r\n";
    std::string lf = crlf;
    std::erase(lf, '\r');
    for (const std::string &original : {crlf, lf}) {
        dictionary::OpenedDictionary d;
        ASSERT_TRUE(dictionary::openDictionary(original, d));
        const dictionary::HalfFile words =
            dictionary::readHalf(dictionary::halfText(d.rows, dictionary::Half::Words, d.format));
        const dictionary::HalfFile translations =
            dictionary::readHalf(dictionary::halfText(d.rows, dictionary::Half::Translations, d.format));
        // Either order, into an empty table.
        for (bool wordsFirst : {true, false}) {
            WordTableModel m;
            m.joinHalf(wordsFirst ? words : translations, wordsFirst ? ColWord : ColTranslation);
            m.joinHalf(wordsFirst ? translations : words, wordsFirst ? ColTranslation : ColWord);
            EXPECT_EQ(dictionary::dictionaryText(m.rows(), d.mask, m.format()), original);
        }
    }
}

TEST(HalfDictionaries, AnEmptyTableTakesTheHalfsLineEndsAFilledOneKeepsItsOwn)
{
    using files::LineEnd;
    WordTableModel m;
    m.joinHalf(dictionary::readHalf("a\nb\n"), ColWord);
    EXPECT_EQ(m.format().lineEnd, LineEnd::Lf);
    m.joinHalf(dictionary::readHalf("x\r\ny\r\n"), ColTranslation);
    EXPECT_EQ(m.format().lineEnd, LineEnd::Lf);
    EXPECT_EQ(dictionary::dictionaryText(m.rows(), "", m.format()), "a\tx\nb\ty\n");

    m.setRows({{false, "a", "b"}}, dictionary::TextFormat{});
    m.joinHalf(dictionary::readHalf("x\ny\n"), ColTranslation);
    EXPECT_EQ(m.format().lineEnd, LineEnd::CrLf);
    EXPECT_EQ(dictionary::dictionaryText(m.rows(), "", m.format()), "a\tx\r\n\ty\r\n");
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
    // "ā" made the table UTF-8: every letter is kept as it was typed.
    EXPECT_EQ(m.format().encoding, files::TextEncoding::Utf8);
    EXPECT_EQ(dict.lineStrings(), (std::vector<std::string>{"*cat\tкошка", "ā\tdog"}));
}

TEST(WordTableModel, RolesGiveTheFlagAsACheckStateAndTheTextsAsEditable)
{
    WordTableModel m;
    m.addRow(QStringLiteral("\t+\tcat\tкошка"));
    m.addRow(QStringLiteral("\t\tdog\tсобака"));
    m.renumber();
    const struct {
        int column;
        Qt::ItemFlags flags;
    } columns[] = {
        {ColNumber, Qt::ItemIsEnabled | Qt::ItemIsSelectable},
        {ColMask, Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable},
        {ColWord, Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable},
        {ColTranslation, Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable},
    };
    for (const auto &c : columns)
        EXPECT_EQ(m.flags(m.index(0, c.column)), c.flags) << c.column;

    EXPECT_EQ(m.data(m.index(0, ColMask), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m.data(m.index(1, ColMask), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(m.data(m.index(0, ColWord), Qt::CheckStateRole).isValid());
    EXPECT_EQ(m.data(m.index(1, ColNumber), Qt::DisplayRole).toString(), "2");
    EXPECT_EQ(m.data(m.index(0, ColTranslation), Qt::DisplayRole).toString(), "кошка");
    EXPECT_EQ(m.data(m.index(0, ColTranslation), Qt::EditRole).toString(), "кошка");

    // The flag is set through its check state, the texts through EditRole;
    // the number and the flag take no text.
    EXPECT_TRUE(m.setData(m.index(1, ColMask), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(m.setData(m.index(0, ColMask), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_TRUE(m.setData(m.index(1, ColWord), QStringLiteral("пёс"), Qt::EditRole));
    EXPECT_FALSE(m.setData(m.index(1, ColNumber), QStringLiteral("7"), Qt::EditRole));
    EXPECT_FALSE(m.setData(m.index(1, ColMask), QStringLiteral("+"), Qt::EditRole));
    EXPECT_FALSE(m.setData(m.index(1, ColWord), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(m.rows()[0], (dictionary::Row{false, "cat", cp("кошка")}));
    EXPECT_EQ(m.rows()[1], (dictionary::Row{true, cp("пёс"), cp("собака")}));
}

TEST(WordTableModel, ShownTextIsShortAndFollowsEveryChange)
{
    const QString longText = QString(WordTableModel::kShownChars, u'я') + QStringLiteral("конец");
    const QString shownLong = QString(WordTableModel::kShownChars, u'я') + QChar(0x2026);
    WordTableModel m;
    m.addRow(QStringLiteral("\t\tshort\t") + longText);
    m.addRow(QStringLiteral("\t\tsecond\tx"));
    auto shown = [&](int row, int column) { return m.data(m.index(row, column), Qt::DisplayRole).toString(); };
    EXPECT_EQ(shown(0, ColWord), "short");
    EXPECT_EQ(shown(0, ColTranslation), shownLong);
    EXPECT_EQ(m.data(m.index(0, ColTranslation), Qt::EditRole).toString(), longText); // editing gets it whole

    // Shown once, then changed: the table shows the change.
    m.setCellText(0, ColWord, "changed");
    EXPECT_EQ(shown(0, ColWord), "changed");
    EXPECT_TRUE(m.deleteRow(0));
    EXPECT_EQ(shown(0, ColWord), "second");
    EXPECT_EQ(shown(0, ColTranslation), "x");
    m.joinHalf(dictionary::readHalf("joined\r\n"), ColWord);
    EXPECT_EQ(shown(0, ColWord), "joined");
    dictionary::Rows rows{{false, "opened", "y"}};
    m.setRows(rows, kCp1251);
    EXPECT_EQ(shown(0, ColWord), "opened");

    // A UTF-8 table is cut between letters, never inside one.
    std::string letters;
    for (int i = 0; i < WordTableModel::kShownChars + 1; ++i)
        letters += "\xD1\x8F"; // я
    m.setRows({{false, "", letters}}, kUtf8);
    EXPECT_EQ(shown(0, ColTranslation), shownLong);
}

TEST(WordTableModel, EditBoxTakesTheHeadOfALongCellAndTheTailStaysByteForByte)
{
    const size_t head = size_t(WordTableModel::kEditChars);
    const struct {
        const char *name;
        dictionary::TextFormat format;
        std::string letter; // one letter in the table's encoding
    } cases[] = {{"Windows-1251", kCp1251, cp("я")}, {"UTF-8", kUtf8, "\xD1\x8F"}};
    for (const auto &c : cases) {
        std::string cell;
        for (size_t i = 0; i < head + 3; ++i)
            cell += c.letter;
        cell += "\x01tail"; // bytes no typed text would give
        WordTableModel m;
        m.setRows({{false, "short", cell}}, c.format);

        // A short cell is held whole.
        EXPECT_EQ(m.data(m.index(0, ColWord), EditHeadRole).toString(), "short") << c.name;
        EXPECT_EQ(m.data(m.index(0, ColWord), TailBytesRole).toULongLong(), 0u) << c.name;
        // A long one up to the limit; the bytes after it stay as they are.
        const QString h = m.data(m.index(0, ColTranslation), EditHeadRole).toString();
        const size_t tail = m.data(m.index(0, ColTranslation), TailBytesRole).toULongLong();
        EXPECT_EQ(h, QString(qsizetype(head), u'я')) << c.name;
        EXPECT_EQ(tail, 3 * c.letter.size() + 5) << c.name;

        m.setCellHead(0, ColTranslation, QStringLiteral("new ") + h, tail);
        EXPECT_EQ(m.rows()[0].translation, "new " + cell) << c.name;
        m.setCellHead(0, ColTranslation, QStringLiteral("cut"), tail);
        EXPECT_EQ(m.rows()[0].translation, "cut" + cell.substr(cell.size() - tail)) << c.name;
        // A tail longer than the cell keeps the cell as it is behind the head.
        m.setCellHead(0, ColWord, QStringLiteral("w"), 100);
        EXPECT_EQ(m.rows()[0].word, "wshort") << c.name;
        m.setCellHead(5, ColWord, QStringLiteral("nowhere"), 0);
        EXPECT_EQ(m.size(), 1) << c.name;
    }
}
