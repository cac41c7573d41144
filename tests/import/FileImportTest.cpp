// A file imported as a new dictionary: written whole, never over an existing file, and nothing left behind by a file that cannot be taken in.
#include "files/FailureText.h"
#include "import/FileImport.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using import::FileImport;
using testsupport::TempDir;

TEST(FileImport, ASpreadsheetBecomesADictionaryAndAnExistingOneIsNeverWrittenOver)
{
    TempDir dir;
    const QString csv = QString::fromStdString(dir.write("Слова.csv", "Word;Example;Translation\nHaus;das Haus;дом\n"));
    const QString out = QString::fromStdString(dir.file("Слова.html"));
    const auto done = FileImport::importFile(csv, out, {0, 2});
    ASSERT_TRUE(done) << files::importFailedText(done.failure()).toStdString();
    EXPECT_EQ(done->lines, 1);
    const std::string written = testsupport::readAll(out.toStdString());
    EXPECT_NE(written.find("*Haus\t\xE4\xEE\xEC\r\n"), std::string::npos);
    EXPECT_NE(written.find("<title>\xD1\xEB\xEE\xE2\xE0</title>"), std::string::npos);

    const auto again = FileImport::importFile(csv, out, {0, 1});
    ASSERT_FALSE(again);
    EXPECT_EQ(files::importFailedText(again.failure()).toStdString(),
              "Файл «" + out.toStdString() + "» не импортирован: файл нельзя заменить: такой файл уже есть.");
    EXPECT_EQ(testsupport::readAll(out.toStdString()), written);
}

TEST(FileImport, AFileThatCannotBeTakenInLeavesNothingBehind)
{
    TempDir dir;
    const struct {
        const char *name;
        const char *bytes;
        int word, translation;
        const char *says;
    } cases[] = {
        {"deck.xyz", "a,b\n", 0, 1, "не импортирован: такой формат не знаком"},
        {"broken.csv", "a,\"b\n", 0, 1, "не импортирован: кавычка, открытая в строке 1, не закрыта."},
        {"narrow.csv", "a,b\n", 0, 2, "не импортирован: в нём нет поля 3 (полей: 2)."},
        {"empty-words.csv", ",b\n,c\n", 0, 1, "не импортирован: ни в одной записи нет слова."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = QString::fromStdString(dir.write(c.name, c.bytes));
        const QString out = QString::fromStdString(dir.file(std::string(c.name) + ".html"));
        const auto done = FileImport::importFile(source, out, {c.word, c.translation});
        ASSERT_FALSE(done);
        const QString text = files::importFailedText(done.failure());
        EXPECT_TRUE(text.startsWith(QStringLiteral("Файл «%1»").arg(source))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files).size(), 4);
}
