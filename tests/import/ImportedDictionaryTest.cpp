// Imported notes as a new dictionary: it opens as a dictionary of marked lines with the shipped mask, keeps every letter, escapes plain text and keeps HTML.
#include "dictionary/DictionaryRows.h"
#include "files/Codec.h"
#include "import/ImportedDictionary.h"

#include <gtest/gtest.h>

using import::ImportedDictionary;
using import::NoteTable;

TEST(ImportedDictionary, OpensAsMarkedLinesThroughTheShippedMask)
{
    NoteTable plain;
    plain.fieldNames = {"Слово", "Пример", "Перевод"};
    plain.notes = {
        {{"a < b & c", "—", "меньше\nчем"}, {}, {}},
        {{"日本", "", "Япония"}, {}, {}},
        {{"  ", "", "без слова"}, {}, {}},
        {{"*star\tTAB", "", "звезда"}, {}, {}},
    };
    const ImportedDictionary made(plain, {0, 2}, QStringLiteral("Мой <список>"));
    EXPECT_EQ(made.lines(), 3);
    EXPECT_EQ(made.skipped(), 1);
    dictionary::OpenedDictionary opened;
    ASSERT_TRUE(dictionary::openDictionary(made.bytes(), opened));
    EXPECT_TRUE(opened.hasMask);
    EXPECT_EQ(opened.mask, ImportedDictionary::mask());
    EXPECT_EQ(opened.format.encoding, files::TextEncoding::Cp1251);
    ASSERT_EQ(opened.rows.size(), 3u);
    const auto text = [](const std::string &cell) { return files::fromCp1251(cell).toStdString(); };
    EXPECT_TRUE(opened.rows[0].flag);
    EXPECT_EQ(text(opened.rows[0].word), "a &lt; b &amp; c");
    EXPECT_EQ(text(opened.rows[0].translation), "меньше<br>чем");
    EXPECT_EQ(text(opened.rows[1].word), "&#26085;&#26412;");
    EXPECT_EQ(text(opened.rows[2].word), "*star&#9;TAB");
    EXPECT_NE(made.bytes().find("<title>\xCC\xEE\xE9 &lt;\xF1\xEF\xE8\xF1\xEE\xEA&gt;</title>"), std::string::npos);

    NoteTable html = plain;
    html.html = true;
    const ImportedDictionary kept(html, {0, 2}, QStringLiteral("HTML"));
    ASSERT_TRUE(dictionary::openDictionary(kept.bytes(), opened));
    EXPECT_EQ(text(opened.rows[0].word), "a < b & c");
    EXPECT_EQ(text(opened.rows[0].translation), "меньше чем");
}
