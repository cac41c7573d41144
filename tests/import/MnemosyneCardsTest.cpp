// Mnemosyne's .cards packages read as notes: a package Mnemosyne 2.9 exported, card types sharing one field list, tags, media written out, and broken or hostile packages refused with the reason.
#include "import/FileImport.h"
#include "import/MnemosyneCards.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <zip.h>

using import::MnemosyneCards;
using testsupport::TempDir;

namespace {

// A package of these entries (name, bytes) at `path`.
void makeZip(const std::string &path, const std::vector<std::pair<std::string, std::string>> &entries)
{
    int error = 0;
    zip_t *z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto &[name, bytes] : entries) {
        zip_source_t *src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        ASSERT_NE(src, nullptr);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << zip_strerror(z);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// cards.xml of these log entries.
std::string cardsXml(const std::string &logs)
{
    return "<openSM2sync number_of_entries=\"1\">" + logs + "</openSM2sync>\n";
}

std::string fields(const import::Note &n) { return n.fields.join(u'|').toStdString(); }

} // namespace

TEST(MnemosyneCards, ReadsAPackageMnemosyneExported)
{
    const QString path = QStringLiteral(ZAUCH_SOURCE_DIR "/tests/data/mnemosyne/sample.cards");
    const auto table = MnemosyneCards::read(path);
    ASSERT_TRUE(table) << table.failure().text.toStdString();
    EXPECT_TRUE(table->html);
    EXPECT_EQ(table->fieldNames,
              QStringList({"Вопрос / Слово", "Ответ / Перевод", "Произношение", "Заметки", "Текст с пропусками"}));
    ASSERT_EQ(table->notes.size(), 7u) << "one note per fact, not per card";
    const auto &n = table->notes;
    EXPECT_EQ(fields(n[0]), "das Haus|дом|||");
    EXPECT_EQ(n[0].tags, QStringList({"Немецкий::Существительные"}));
    EXPECT_EQ(fields(n[1]), "<b>die Katze</b> <img src=\"kot.png\">|кошка &amp; кот|||");
    EXPECT_EQ(n[1].tags, QStringList({"Немецкий::Существительные", "животные"}));
    EXPECT_EQ(fields(n[2]), "\"Ja\" sagen|сказать «да»|||");
    EXPECT_EQ(fields(n[3]), "schnell|быстрый|||");
    EXPECT_EQ(fields(n[4]), "chat|кошка|[ʃa]|мужской род|");
    EXPECT_EQ(n[4].tags, QStringList({"Французский"}));
    EXPECT_EQ(fields(n[5]), "maison|дом|||");
    EXPECT_TRUE(n[5].tags.isEmpty()) << "Mnemosyne's __UNTAGGED__ is no tag";
    EXPECT_EQ(fields(n[6]), "||||Москва — [столица] России");
    for (const auto &note : n)
        EXPECT_TRUE(note.deck.isEmpty());

    ASSERT_TRUE(table->media);
    EXPECT_EQ(table->media->names(), QStringList({"kot.png"}));
    TempDir dir;
    const QString out = QString::fromStdString(dir.file("kot.png"));
    ASSERT_TRUE(table->media->write("kot.png", out));
    EXPECT_EQ(testsupport::readAll(out.toStdString()).substr(0, 4), "\x89PNG");
    EXPECT_FALSE(table->media->write("kot.png", out)) << "a file that is there is not overwritten";
    EXPECT_FALSE(table->media->write("absent.png", QString::fromStdString(dir.file("absent.png"))));
}

TEST(MnemosyneCards, FieldsAreNamedForTheCardTypesThePackageHolds)
{
    const struct {
        const char *what;
        std::string logs;
        const char *names;
        const char *first;
    } cases[] = {
        {"front-to-back facts only", R"(<log type="16" o_id="a"><f>Haus</f><b>дом</b></log>)", "Вопрос|Ответ", "Haus|дом"},
        {"vocabulary facts only: the meaning is second",
         R"(<log type="16" o_id="a"><f>chat</f><p_1>ʃa</p_1><m_1>кошка</m_1></log>)", "Слово|Перевод|Произношение",
         "chat|кошка|ʃa"},
        {"a card type of the user's own names its fields; an Anki key keeps its digits",
         R"(<log type="22" o_id="7"><fact_keys_and_names>[('f', 'Front'), ('ex', 'Beispiel')]</fact_keys_and_names></log>
<log type="16" o_id="a"><f>gehen</f><b>идти</b><ex>Ich gehe.</ex><___0>x</___0></log>)",
         "Вопрос|Ответ|Beispiel|0", "gehen|идти|Ich gehe.|x"},
    };
    TempDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("case.cards");
        makeZip(path, {{"cards.xml", cardsXml(c.logs)}, {"METADATA", "author_name:\n"}});
        const auto table = MnemosyneCards::read(QString::fromStdString(path));
        ASSERT_TRUE(table) << table.failure().text.toStdString();
        EXPECT_EQ(table->fieldNames.join(u'|').toStdString(), c.names);
        ASSERT_EQ(table->notes.size(), 1u);
        EXPECT_EQ(fields(table->notes[0]), c.first);
        EXPECT_FALSE(table->media) << "METADATA is no media file";
    }
}

TEST(MnemosyneCards, PicturesKeptInFoldersComeWithTheirFolders)
{
    TempDir dir;
    const std::string path = dir.file("figs.cards");
    makeZip(path, {{"cards.xml", cardsXml(R"(<log type="16" o_id="a"><f>Haus &lt;img src="figs/haus.png"&gt;</f><b>дом</b></log>)")},
                   {"figs/", ""},
                   {"figs/haus.png", "png"}});
    const auto table = MnemosyneCards::read(QString::fromStdString(path));
    ASSERT_TRUE(table) << table.failure().text.toStdString();
    ASSERT_TRUE(table->media);
    EXPECT_EQ(table->media->names(), QStringList({"figs/haus.png"}));
    const QString out = QString::fromStdString(dir.file("Дом.html"));
    const auto done = import::FileImport::write(*table, {}, "t", out);
    ASSERT_TRUE(done) << done.failure().text.toStdString();
    EXPECT_EQ(testsupport::readAll(dir.file("Дом_files/figs/haus.png")), "png");
    EXPECT_NE(testsupport::readAll(out.toStdString()).find("src=\"%D0%94%D0%BE%D0%BC_files/figs/haus.png\""),
              std::string::npos);
}

TEST(MnemosyneCards, BrokenHostileAndForeignPackagesAreRefusedSayingWhy)
{
    const std::string fact = R"(<log type="16" o_id="a"><f>Haus</f><b>дом</b></log>)";
    const struct {
        const char *what;
        std::vector<std::pair<std::string, std::string>> entries;
        const char *says;
    } cases[] = {
        {"no cards.xml", {{"METADATA", "x"}, {"kot.png", "png"}}, "это не пакет карточек Mnemosyne: в архиве нет файла cards.xml"},
        {"billion laughs",
         {{"cards.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE o [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>\n"
                        "<openSM2sync><log type=\"16\" o_id=\"a\"><f>&b;</f></log></openSM2sync>"}},
         "в cards.xml: в заголовке файла (<!DOCTYPE>, строка 2) объявлены сущности XML"},
        {"an external entity",
         {{"cards.xml", "<!DOCTYPE o [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><openSM2sync><log type=\"16\" "
                        "o_id=\"a\"><f>&x;</f></log></openSM2sync>"}},
         "в cards.xml: в заголовке файла (<!DOCTYPE>, строка 1) объявлены сущности XML"},
        {"broken XML", {{"cards.xml", "<openSM2sync>\n" + fact + "\n<log type=\"6\">\n</openSM2sync>"}},
         "в cards.xml: XML нарушен в строке 4"},
        {"another XML", {{"cards.xml", "<kvtml/>"}}, "это не пакет карточек Mnemosyne: главный элемент cards.xml — <kvtml>"},
        {"a media file in a folder named empty", {{"cards.xml", cardsXml(fact)}, {"latex//a.png", "png"}},
         "у медиафайла недопустимое имя «latex//a.png»"},
        {"a media file in a folder named .", {{"cards.xml", cardsXml(fact)}, {"latex/./a.png", "png"}},
         "у медиафайла недопустимое имя «latex/./a.png»"},
        {"a media file named too long", {{"cards.xml", cardsXml(fact)}, {std::string(256, 'a'), "png"}},
         "имя медиафайла «aaaa"},
        {"no fact", {{"cards.xml", cardsXml(R"(<log type="10" o_id="t"><name>x</name></log>)")}},
         "в пакете Mnemosyne нет ни одной карточки"},
    };
    TempDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("case.cards");
        makeZip(path, c.entries);
        const auto table = MnemosyneCards::read(QString::fromStdString(path));
        ASSERT_FALSE(table);
        EXPECT_EQ(table.failure().what, files::Failure::Step::Format);
        EXPECT_TRUE(table.failure().text.startsWith(QString::fromUtf8(c.says))) << table.failure().text.toStdString();
    }

    const std::string text = dir.write("cards.txt", "Haus\tдом\n");
    const auto notZip = MnemosyneCards::read(QString::fromStdString(text));
    ASSERT_FALSE(notZip);
    EXPECT_EQ(notZip.failure().text, "это не архив zip");
}
