// A dictionary written out as CSV and imported back gives every pair as it was; what cannot be written out is refused and leaves nothing behind.
#include "dictionary/DictionaryRows.h"
#include "files/FailureText.h"
#include "import/CsvExport.h"
#include "import/CsvReader.h"
#include "import/FileExport.h"
#include "import/FileImport.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using testsupport::TempDir;

namespace {

// Cells a dictionary holds: commas, quotes, HTML, references, a leading "#", letters of both encodings.
const char *const kLines = "*Haus\tдом, здание\r\n"
                           "*say \"hi\"\tсказать &laquo;привет&raquo;\r\n"
                           "*#tag\tрешётка\r\n"
                           "*to go\tидти <span style=\"color:#777\">(went, gone)</span>\r\n"
                           "*line&#10;break\tдве&#13;&#10;строки\r\n";

} // namespace

TEST(CsvExport, ADictionaryComesBackPairForPairThroughCsv)
{
    TempDir dir;
    for (const auto encoding : {files::TextEncoding::Cp1251, files::TextEncoding::Utf8}) {
        SCOPED_TRACE(encoding == files::TextEncoding::Utf8 ? "UTF-8" : "Windows-1251");
        const std::string bytes = encoding == files::TextEncoding::Utf8
                                      ? std::string(kLines)
                                      : files::toCp1251(QString::fromUtf8(kLines));
        dictionary::OpenedDictionary original;
        ASSERT_TRUE(dictionary::openDictionary(bytes, original));

        const std::string csv = import::CsvExport::text(original.rows, original.format.encoding);
        EXPECT_EQ(csv.rfind("\xEF\xBB\xBF#separator:Comma\r\n#html:true\r\n#columns:Слово,Перевод\r\n", 0), 0u);
        const auto table = import::CsvReader::read(csv);
        ASSERT_TRUE(table) << table.failure().text.toStdString();
        EXPECT_TRUE(table->html);
        EXPECT_EQ(table->fieldNames, QStringList({"Слово", "Перевод"}));
        ASSERT_EQ(table->notes.size(), original.rows.size());
        for (size_t i = 0; i < original.rows.size(); ++i) {
            EXPECT_EQ(table->notes[i].fields[0], files::decode(original.rows[i].word, encoding));
            EXPECT_EQ(table->notes[i].fields[1], files::decode(original.rows[i].translation, encoding));
        }

        // Through the files and the command line's code: the new dictionary's pairs are the old ones.
        const std::string name = encoding == files::TextEncoding::Utf8 ? "utf8" : "cp1251";
        const QString dict = QString::fromStdString(dir.write(name + ".txt", bytes));
        const QString out = QString::fromStdString(dir.file(name + ".csv"));
        const auto written = import::FileExport::exportFile(dict, out);
        ASSERT_TRUE(written) << files::exportFailedText(written.failure()).toStdString();
        EXPECT_EQ(*written, 5);
        const QString back = QString::fromStdString(dir.file(name + "-back.html"));
        ASSERT_TRUE(import::FileImport::importFile(out, back, nullptr));
        dictionary::OpenedDictionary imported;
        ASSERT_TRUE(dictionary::openDictionary(testsupport::readAll(back.toStdString()), imported));
        ASSERT_EQ(imported.rows.size(), original.rows.size());
        for (size_t i = 0; i < original.rows.size(); ++i) {
            EXPECT_EQ(files::decode(imported.rows[i].word, imported.format.encoding),
                      files::decode(original.rows[i].word, encoding));
            EXPECT_EQ(files::decode(imported.rows[i].translation, imported.format.encoding),
                      files::decode(original.rows[i].translation, encoding));
        }
    }
}

TEST(CsvExport, WhatCannotBeWrittenOutIsRefusedAndLeavesNothing)
{
    TempDir dir;
    const QString words = QString::fromStdString(dir.write("words.txt", "*a\tб\r\n"));
    const QString none = QString::fromStdString(dir.write("none.txt", "no tab\r\n"));
    const QString taken = QString::fromStdString(dir.write("taken.csv", "old"));
    const struct {
        QString dictionary, output;
        const char *says;
    } cases[] = {
        {words, QString::fromStdString(dir.file("words.apkg2")), "такой формат не знаком"},
        {none, QString::fromStdString(dir.file("none.csv")), "в нём нет ни одной строки словаря"},
        {words, taken, "файл нельзя заменить: такой файл уже есть"},
        {QString::fromStdString(dir.file("missing.txt")), QString::fromStdString(dir.file("m.csv")),
         "нет такого файла или папки"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.says);
        const auto done = import::FileExport::exportFile(c.dictionary, c.output);
        ASSERT_FALSE(done);
        const QString text = files::exportFailedText(done.failure());
        EXPECT_TRUE(text.startsWith("Словарь не выгружен: «")) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
        if (c.output != taken)
            EXPECT_FALSE(QFileInfo::exists(c.output));
    }
    EXPECT_EQ(testsupport::readAll(taken.toStdString()), "old");
}
