// KDE vocabulary files read as notes: the word lists KWordQuiz and kdeedu-kvtml-data ship in both forms, lessons as decks, comments as fields, and hostile or broken XML refused with the reason.
#include "import/KvtmlReader.h"
#include "import/SafeXml.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using import::KvtmlReader;
using import::NoteTable;

namespace {

std::string sample(const char *name) { return testsupport::readAll(std::string(ZAUCH_SOURCE_DIR "/tests/data/kvtml/") + name); }

// A note's fields, "|" between them, and its deck after " @ " when it has one.
std::string shown(const import::Note &n)
{
    return (n.fields.join(u'|') + (n.deck.isEmpty() ? QString() : QStringLiteral(" @ ") + n.deck)).toStdString();
}

} // namespace

TEST(KvtmlReader, ReadsTheWordListsKdeProgramsShip)
{
    const struct {
        const char *file;
        const char *names;
        size_t notes;
        const char *first;
        const char *last;
    } cases[] = {
        // KWordQuiz's example: two languages, one lesson as a <container>.
        {"kwordquiz-example.kvtml", "English|German", 9, "one|ein @ Default Lesson", "nine|neun @ Default Lesson"},
        // A Kanagram list of the first 2.0 programs: one language with hints,
        // its lesson a <lesson> of <entryid>s.
        {"es-computadoras.kvtml", "es|Комментарий (es)", 14, "monitor|Un dispositivo para visualizar bits @ Default Lesson",
         "micrófono|Te permite grabar un sonido @ Default Lesson"},
        // kvoctrain's older form: <e> with <o> and an empty <t>, no languages named.
        {"nb-animals.kvtml", "Язык 1|Язык 2", 44, "kattunge|", "skalldyr|"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const auto table = KvtmlReader::read(sample(c.file));
        ASSERT_TRUE(table) << table.failure().text.toStdString();
        EXPECT_EQ(table->fieldNames.join(u'|').toStdString(), c.names);
        ASSERT_EQ(table->notes.size(), c.notes);
        EXPECT_EQ(shown(table->notes.front()), c.first);
        EXPECT_EQ(shown(table->notes.back()), c.last);
        EXPECT_FALSE(table->html);
    }
}

TEST(KvtmlReader, NestedLessonsBecomeDeckPathsAndCommentsFollowTheLanguages)
{
    const std::string bytes = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kvtml PUBLIC "kvtml2.dtd" "http://edu.kde.org/kvtml/kvtml2.dtd">
<kvtml version="2.0">
  <identifiers>
    <identifier id="0"><name></name><locale>de</locale></identifier>
    <identifier id="1"><name>Русский</name><locale>ru</locale></identifier>
  </identifiers>
  <entries>
    <entry id="0"><translation id="0"><text>das Haus</text></translation>
                  <translation id="1"><text>дом</text><comment>здание</comment></translation></entry>
    <entry id="1"><translation id="1"><text>кот &amp; кошка</text></translation>
                  <translation id="0"><text><![CDATA[die <Katze>]]></text></translation></entry>
    <entry id="2"><translation id="0"><text></text></translation></entry>
    <entry id="3"><translation id="0"><text>gehen</text></translation></entry>
  </entries>
  <lessons>
    <container><name>Урок 1</name><entry id="0"/>
      <container><name>Часть 2</name><entry id="1"/><entry id="0"/></container>
    </container>
  </lessons>
</kvtml>
)";
    const auto table = KvtmlReader::read(bytes);
    ASSERT_TRUE(table) << table.failure().text.toStdString();
    EXPECT_EQ(table->fieldNames, QStringList({"de", "Русский", "Комментарий (Русский)"}));
    ASSERT_EQ(table->notes.size(), 3u) << "the entry without a word is passed over";
    EXPECT_EQ(shown(table->notes[0]), "das Haus|дом|здание @ Урок 1");
    EXPECT_EQ(shown(table->notes[1]), "die <Katze>|кот & кошка| @ Урок 1::Часть 2");
    EXPECT_EQ(shown(table->notes[2]), "gehen||");
}

TEST(KvtmlReader, TheOlderFormsLessonsLanguagesAndRemarks)
{
    const std::string bytes = R"(<?xml version="1.0"?>
<!DOCTYPE kvtml SYSTEM "kvoctrain.dtd">
<kvtml encoding="UTF-8" generator="kvoctrain v0.8.3" cols="2" lines="2">
 <lesson width="138"><desc no="1">Tiere</desc><desc no="2">Essen</desc></lesson>
 <e m="2"><o l="de">Brot</o><t l="ru" r="чёрный или белый">хлеб</t></e>
 <e m="1"><o>Hund</o><t>собака</t></e>
 <e><o>Wasser</o><t>вода</t></e>
</kvtml>
)";
    const auto table = KvtmlReader::read(bytes);
    ASSERT_TRUE(table) << table.failure().text.toStdString();
    EXPECT_EQ(table->fieldNames, QStringList({"de", "ru", "Комментарий (ru)"}));
    ASSERT_EQ(table->notes.size(), 3u);
    EXPECT_EQ(shown(table->notes[0]), "Brot|хлеб|чёрный или белый @ Essen");
    EXPECT_EQ(shown(table->notes[1]), "Hund|собака| @ Tiere");
    EXPECT_EQ(shown(table->notes[2]), "Wasser|вода|");
}

TEST(KvtmlReader, HostileBrokenAndForeignFilesAreRefusedSayingWhy)
{
    const std::string entries = R"(<entries><entry id="0"><translation id="0"><text>x</text></translation></entry></entries>)";
    const std::string oneLanguage = R"(<identifiers><identifier id="0"><name>de</name></identifier></identifiers>)";
    const struct {
        const char *what;
        std::string bytes;
        const char *says;
    } cases[] = {
        {"billion laughs",
         R"(<?xml version="1.0"?>
<!DOCTYPE kvtml [
 <!ENTITY lol "lol">
 <!ENTITY lol1 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
 <!ENTITY lol2 "&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;">
]>
<kvtml version="2.0">)" + oneLanguage + R"(<entries><entry id="0"><translation id="0"><text>&lol2;</text></translation></entry></entries></kvtml>)",
         "в заголовке файла (<!DOCTYPE>, строка 6) объявлены сущности XML"},
        {"an external entity",
         R"(<?xml version="1.0"?><!DOCTYPE kvtml [<!ENTITY xxe SYSTEM "file:///etc/passwd">]><kvtml version="2.0">)" +
             oneLanguage + R"(<entries><entry id="0"><translation id="0"><text>&xxe;</text></translation></entry></entries></kvtml>)",
         "в заголовке файла (<!DOCTYPE>, строка 1) объявлены сущности XML"},
        {"a parameter entity loading a DTD",
         R"(<?xml version="1.0"?><!DOCTYPE kvtml [<!ENTITY % dtd SYSTEM "http://example.com/evil.dtd"> %dtd;]><kvtml/>)",
         "в заголовке файла (<!DOCTYPE>, строка 1) объявлены сущности XML"},
        {"an entity from an external DTD",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml SYSTEM \"kvoctrain.dtd\">\n<kvtml>\n<e><o>&nbsp;</o></e></kvtml>",
         "в строке 4 ссылка на сущность «&nbsp;», которой нет в XML"},
        {"tags that do not match", "<kvtml version=\"2.0\">\n" + oneLanguage + "\n<entries>\n<entry id=\"0\"></entries>\n</kvtml>",
         "XML нарушен в строке 4"},
        {"a file cut short", "<kvtml version=\"2.0\">\n" + oneLanguage + "\n<entries>\n", "файл обрывается в строке 4"},
        {"not XML", "Haus\tдом\n", "XML нарушен в строке 1"},
        {"another XML", "<?xml version=\"1.0\"?><html><body/></html>",
         "это не словарь KVTML: главный элемент файла — <html>, а не <kvtml>"},
        {"no identifiers", "<kvtml version=\"2.0\">" + entries + "</kvtml>",
         "в файле не назван ни один язык: раздел <identifiers> пуст или его нет"},
        {"a translation to an undeclared language",
         "<kvtml version=\"2.0\">" + oneLanguage + "\n<entries><entry id=\"7\"><translation id=\"3\"><text>x</text>"
         "</translation></entry></entries></kvtml>",
         "в записи 7 (строка 2) перевод на язык 3, которого нет в <identifiers>"},
        {"languages but no words", "<kvtml version=\"2.0\">" + oneLanguage + "<entries/></kvtml>",
         "в файле нет ни одной записи со словами"},
        {"an empty older file", "<kvtml encoding=\"UTF-8\"></kvtml>", "в файле нет ни одной записи"},
        {"nothing", "", "в файле нет XML"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto table = KvtmlReader::read(c.bytes);
        ASSERT_FALSE(table);
        EXPECT_EQ(table.failure().what, files::Failure::Step::Format);
        EXPECT_TRUE(table.failure().text.startsWith(QString::fromUtf8(c.says))) << table.failure().text.toStdString();
    }
}

TEST(KvtmlReader, SizesBeyondAWordListAreRefused)
{
    std::string deep = "<kvtml>";
    for (int i = 0; i < 100; ++i)
        deep += "<a>";
    const auto nested = KvtmlReader::read(deep);
    ASSERT_FALSE(nested);
    EXPECT_TRUE(nested.failure().text.contains(u"вложены глубже 64 уровней")) << nested.failure().text.toStdString();

    const std::string longText = "<kvtml><e><o>" + std::string(import::SafeXml::kMaxTextBytes + 1, 'x') + "</o></e></kvtml>";
    const auto huge = KvtmlReader::read(longText);
    ASSERT_FALSE(huge);
    EXPECT_TRUE(huge.failure().text.contains(u"текст элемента <o> длиннее 1 МБ")) << huge.failure().text.toStdString();
}
