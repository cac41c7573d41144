// A file imported as a new dictionary: written whole, never over an existing file, and nothing left behind by a file that cannot be taken in.
#include "files/FailureText.h"
#include "files/LocalPath.h"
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
    const auto done = FileImport::importFile(csv, out, nullptr, {{0, 2}});
    ASSERT_TRUE(done) << files::importFailedText(done.failure()).toStdString();
    EXPECT_EQ(done->lines, 1);
    const std::string written = testsupport::readAll(out.toStdString());
    EXPECT_NE(written.find("*Haus\t\xE4\xEE\xEC\r\n"), std::string::npos);
    EXPECT_NE(written.find("<title>\xD1\xEB\xEE\xE2\xE0</title>"), std::string::npos);

    const auto again = FileImport::importFile(csv, out, nullptr, {{0, 1}});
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
        {"deck.apkg", "PK", 0, 1, "не импортирован: модуль импорта не загружен"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = QString::fromStdString(dir.write(c.name, c.bytes));
        const QString out = QString::fromStdString(dir.file(std::string(c.name) + ".html"));
        const auto done = FileImport::importFile(source, out, nullptr, {{c.word, c.translation}});
        ASSERT_FALSE(done);
        const QString text = files::importFailedText(done.failure());
        EXPECT_TRUE(text.startsWith(QStringLiteral("Файл «%1»").arg(source))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 5);
}

namespace {

// Media that are written from memory; the one named `failing` cannot be.
class MemoryMedia : public import::MediaSource {
public:
    QStringList names() const override { return {QStringLiteral("a.png"), QStringLiteral("b.mp3")}; }
    files::Outcome<void> write(const QString &name, const QString &path) const override
    {
        if (name == failing) {
            files::Failure f;
            f.what = files::Failure::Step::Format;
            f.text = QStringLiteral("файл «%1» в пакете повреждён").arg(name);
            return f;
        }
        QFile file(path);
        if (!file.open(QIODevice::NewOnly | QIODevice::WriteOnly))
            return files::Failure{};
        file.write(name.toUtf8());
        return files::Outcome<void>();
    }
    QString failing;
};

import::NoteTable deckTable(std::shared_ptr<MemoryMedia> media)
{
    import::NoteTable t;
    t.fieldNames = {QStringLiteral("Front"), QStringLiteral("Back")};
    t.html = true;
    t.notes = {{{QStringLiteral("Haus<img src=\"a.png\">"), QStringLiteral("дом")}, {QStringLiteral("nouns")}, QStringLiteral("Deutsch")},
               {{QStringLiteral("gehen"), QStringLiteral("идти")}, {QStringLiteral("verbs")}, QStringLiteral("Deutsch::Verben")},
               {{QStringLiteral("go"), QStringLiteral("идти")}, {QStringLiteral("verbs")}, QStringLiteral("English")}};
    t.media = std::move(media);
    return t;
}

std::vector<std::string> words(const QString &dictionary)
{
    std::vector<std::string> out;
    const std::string bytes = testsupport::readAll(dictionary.toStdString());
    for (size_t at = bytes.find("\r\n*"); at != std::string::npos; at = bytes.find("\r\n*", at + 1))
        out.push_back(bytes.substr(at + 3, bytes.find('\t', at) - at - 3));
    return out;
}

} // namespace

TEST(FileImport, TheChosenDeckAndTagAreTakenWithTheDecksInside)
{
    const auto table = deckTable(nullptr);
    EXPECT_EQ(FileImport::decksOf(table), (QStringList{"Deutsch", "Deutsch::Verben", "English"}));
    EXPECT_EQ(FileImport::tagsOf(table), (QStringList{"nouns", "verbs"}));
    const struct {
        const char *deck, *tag;
        std::vector<std::string> words;
    } cases[] = {
        {"", "", {"Haus", "gehen", "go"}},
        {"Deutsch", "", {"Haus", "gehen"}},
        {"Deutsch::Verben", "", {"gehen"}},
        {"", "verbs", {"gehen", "go"}},
        {"Deutsch", "verbs", {"gehen"}},
    };
    for (const auto &c : cases) {
        const import::NoteTable taken = FileImport::chosen(table, {{0, 1}, QString::fromUtf8(c.deck), QString::fromUtf8(c.tag)});
        std::vector<std::string> got;
        for (const auto &note : taken.notes)
            got.push_back(note.fields[0].section(u'<', 0, 0).toStdString());
        EXPECT_EQ(got, c.words) << c.deck << " " << c.tag;
    }
    TempDir dir;
    const QString out = QString::fromStdString(dir.file("none.html"));
    const auto none = FileImport::write(table, {{0, 1}, QStringLiteral("English"), QStringLiteral("nouns")}, "t", out);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.failure().text.toStdString(), "в выбранной колоде с выбранной меткой нет ни одной записи");
}

TEST(FileImport, MediaGoToAFolderBesideTheDictionaryAndAFailureLeavesNeitherBehind)
{
    TempDir dir;
    const QString root = QString::fromStdString(dir.path());
    auto media = std::make_shared<MemoryMedia>();
    const QString out = root + QStringLiteral("/Немецкий.html");
    ASSERT_EQ(FileImport::mediaFolderOf(out), root + QStringLiteral("/Немецкий_files"));

    media->failing = QStringLiteral("b.mp3");
    const auto failed = FileImport::write(deckTable(media), {}, "t", out);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.failure().text.toStdString(), "файл «b.mp3» в пакете повреждён");
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    media->failing.clear();
    const auto done = FileImport::write(deckTable(media), {}, "t", out);
    ASSERT_TRUE(done) << files::importFailedText(done.failure()).toStdString();
    EXPECT_EQ(done->lines, 3);
    EXPECT_EQ(done->media, 2);
    EXPECT_EQ(testsupport::readAll((root + "/Немецкий_files/b.mp3").toStdString()), "b.mp3");
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"Немецкий.html", "Немецкий_files"}));

    // A media folder already there is never written into.
    ASSERT_TRUE(QFile::remove(out));
    const auto again = FileImport::write(deckTable(media), {}, "t", out);
    ASSERT_FALSE(again);
    EXPECT_EQ(again.failure().what, files::Failure::Step::Replace);
    EXPECT_EQ(again.failure().path, files::localPath(root + "/Немецкий_files"));
    EXPECT_FALSE(QFileInfo::exists(out));
}
