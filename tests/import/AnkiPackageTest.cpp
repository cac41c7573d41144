// Anki packages of all three kinds read as notes (field names, decks, tags, media written out), the dummy collection of the newest kind passed over, and hostile packages refused, each with the package and the fault named.
#include "import/AnkiPackage.h"
#include "AnkiPackageMaker.h"
#include "files/FailureText.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using import::AnkiPackage;
using import::NoteTable;
using testsupport::TempDir;
namespace maker = ankimaker;

namespace {

QString q(const std::string &text) { return QString::fromStdString(text); }

// The package made of `entries` at dir/name.
QString package(const TempDir &dir, const std::vector<maker::Entry> &entries, const char *name = "Немецкий.apkg")
{
    const std::string path = dir.file(name);
    maker::zip(path, entries);
    return q(path);
}

// What the user reads when the package is refused; empty when it is read.
QString refusal(const QString &path, const AnkiPackage::Limits &limits = {})
{
    const auto notes = AnkiPackage::read(path, limits);
    return notes ? QString() : files::importFailedText(notes.failure());
}

std::string written(const NoteTable &table, const QString &name, const TempDir &dir)
{
    static int written = 0;
    const QString path = q(dir.file("out-" + std::to_string(++written)));
    const auto done = table.media->write(name, path);
    EXPECT_TRUE(done) << (done ? "" : files::importFailedText(done.failure()).toStdString());
    return testsupport::readAll(path.toStdString());
}

// The sample collection's notes, however the package kept them.
void expectSampleNotes(const NoteTable &table)
{
    EXPECT_TRUE(table.html);
    // The note type with the most notes names the fields; the widest note adds one.
    EXPECT_EQ(table.fieldNames, QStringList({"Слово", "Перевод", "Пример", "Поле 4"}));
    ASSERT_EQ(table.notes.size(), 4u);
    EXPECT_EQ(table.notes[0].fields,
              QStringList({"das Haus [sound:haus.mp3]", "дом <img src=\"haus.png\">", "Das Haus ist groß.", ""}));
    EXPECT_EQ(table.notes[0].tags, QStringList({"дом", "A1"}));
    EXPECT_EQ(table.notes[0].deck, "Языки::Немецкий");
    // Another note type's note, padded.
    EXPECT_EQ(table.notes[1].fields, QStringList({"die Tür", "дверь", "", ""}));
    EXPECT_TRUE(table.notes[1].tags.isEmpty());
    EXPECT_EQ(table.notes[1].deck, "Default");
    EXPECT_EQ(table.notes[3].fields, QStringList({"eins", "один", "", "1"}));
    EXPECT_EQ(table.notes[3].tags, QStringList({"числа"}));
}

const std::vector<maker::MediaFile> kMedia = {
    {"haus.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(3000, 'p')},
    {"haus.mp3", std::string(200 * 1024, 'm') + "end"},
};

} // namespace

TEST(AnkiPackage, ReadsAnOldestPackageMadeByAnotherTool)
{
    // Made by anki-apkg-export (see tests/data/anki/README.md): collection.anki2, media as JSON.
    const QString path = QStringLiteral(ZAUCH_SOURCE_DIR "/tests/data/anki/anki-apkg-export.apkg");
    const auto notes = AnkiPackage::read(path);
    ASSERT_TRUE(notes) << files::importFailedText(notes.failure()).toStdString();
    EXPECT_TRUE(notes->html);
    EXPECT_EQ(notes->fieldNames, QStringList({"Front", "Back"}));
    ASSERT_EQ(notes->notes.size(), 3u);
    EXPECT_EQ(notes->notes[0].fields, QStringList({"das Haus [sound:das Haus.wav]", "дом <img src=\"haus.png\" />"}));
    EXPECT_EQ(notes->notes[0].tags, QStringList({"дом", "A1"}));
    EXPECT_EQ(notes->notes[0].deck, "Немецкий::Дом");
    EXPECT_EQ(notes->notes[1].fields, QStringList({"die Tür", "дверь"}));
    EXPECT_EQ(notes->notes[2].fields, QStringList({"der Schlüssel", "ключ<br>ключи — <b>die Schlüssel</b>"}));
    EXPECT_TRUE(notes->notes[2].tags.isEmpty());

    ASSERT_TRUE(notes->media);
    EXPECT_EQ(notes->media->names(), QStringList({"haus.png", "das Haus.wav"}));
    TempDir dir;
    EXPECT_EQ(written(*notes, "haus.png", dir).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const std::string sound = written(*notes, "das Haus.wav", dir);
    EXPECT_EQ(sound.substr(0, 4), "RIFF");
    EXPECT_EQ(sound.size(), 444u);
}

TEST(AnkiPackage, ReadsTheNewerCollectionOfAnOlderPackage)
{
    TempDir dir;
    maker::Collection sample = maker::sampleCollection();
    // A second card of the first note, made earlier, in another deck: the note's deck is its first card's.
    sample.extraSql = "INSERT INTO cards VALUES (100, 10, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')";
    std::vector<maker::Entry> entries = maker::olderPackage(sample, "collection.anki21", kMedia);
    maker::Collection other;
    other.types = {{1, {"Front", "Back"}}};
    other.notes = {{1, 1, {"старая", "коллекция"}, "", 1}};
    entries.push_back({"collection.anki2", maker::database(other, maker::Schema::Older)});
    entries.push_back({"meta", maker::meta(2)});
    const auto notes = AnkiPackage::read(package(dir, entries));
    ASSERT_TRUE(notes) << files::importFailedText(notes.failure()).toStdString();
    expectSampleNotes(*notes);
    ASSERT_TRUE(notes->media);
    EXPECT_EQ(notes->media->names(), QStringList({"haus.png", "haus.mp3"}));
    EXPECT_EQ(written(*notes, "haus.mp3", dir), kMedia[1].bytes);
}

TEST(AnkiPackage, ReadsTheNewestKindAndNeverItsDummyCollection)
{
    TempDir dir;
    for (const char *name : {"Немецкий.apkg", "Коллекция.colpkg"}) {
        SCOPED_TRACE(name);
        const auto notes =
            AnkiPackage::read(package(dir, maker::newestPackage(maker::sampleCollection(), kMedia), name));
        ASSERT_TRUE(notes) << files::importFailedText(notes.failure()).toStdString();
        expectSampleNotes(*notes);
        ASSERT_TRUE(notes->media);
        EXPECT_EQ(notes->media->names(), QStringList({"haus.png", "haus.mp3"}));
        for (const auto &file : kMedia)
            EXPECT_EQ(written(*notes, q(file.name), dir), file.bytes);
    }
}

TEST(AnkiPackage, MediaNamedButNotHeldAreLeftOutAndNoneIsNoMedia)
{
    TempDir dir;
    std::vector<maker::Entry> entries = maker::olderPackage(maker::sampleCollection(), "collection.anki2", kMedia);
    entries.pop_back(); // the file "1"
    const auto notes = AnkiPackage::read(package(dir, entries));
    ASSERT_TRUE(notes);
    ASSERT_TRUE(notes->media);
    EXPECT_EQ(notes->media->names(), QStringList({"haus.png"}));
    EXPECT_FALSE(notes->media->write("haus.mp3", q(dir.file("absent"))));

    const auto bare =
        AnkiPackage::read(package(dir, maker::olderPackage(maker::sampleCollection(), "collection.anki2", {})));
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->media);
}

TEST(AnkiPackage, HostilePackagesAreRefusedNamingPackageAndFault)
{
    TempDir dir;
    const maker::Collection sample = maker::sampleCollection();
    const std::string database = maker::database(sample, maker::Schema::Newer);
    const std::string zstdDatabase = maker::zstd(database);
    // The newest package with one entry put in place of its own (or added).
    const auto newestWith = [&](const std::string &name, const std::string &bytes) {
        std::vector<maker::Entry> entries = maker::newestPackage(sample, {});
        bool replaced = false;
        for (auto &e : entries)
            if (e.name == name) {
                e.bytes = bytes;
                replaced = true;
            }
        if (!replaced)
            entries.push_back({name, bytes});
        return entries;
    };
    const auto withSql = [&](const std::string &sql) {
        maker::Collection c = sample;
        c.extraSql = sql;
        return maker::olderPackage(c, "collection.anki21", {});
    };
    // A protobuf field 1 of the wrong wire type: a string where a number goes.
    const std::string versionAsText("\x0a\x01"
                                    "3",
                                    3);
    // A media entry whose name (field 1) is a number.
    const std::string nameAsNumber("\x0a\x02\x08\x05", 4);
    // A media entry whose size (field 2) is bytes.
    const std::string sizeAsBytes("\x0a\x09\x0a\x03"
                                  "a.b"
                                  "\x12\x02"
                                  "xy",
                                  11);
    // A media entry whose name is not UTF-8.
    const std::string nameNotUtf8("\x0a\x03\x0a\x01\xff", 5);
    const std::string zeros(20 * 1024 * 1024, '\0');
    const struct {
        const char *what;
        std::vector<maker::Entry> entries;
        const char *says;
    } cases[] = {
        {"a zip bomb", {{"collection.anki2", zeros}}, "похоже на zip-бомбу"},
        {"no collection", {{"media", "{}"}}, "в пакете нет коллекции"},
        {"a version not known", newestWith("meta", maker::meta(7)), "версия пакета 7 не знакома"},
        {"version 0", newestWith("meta", maker::meta(0)), "версия пакета 0 не знакома"},
        {"the version of the wrong type", newestWith("meta", versionAsText), "версия записана не числом"},
        {"a meta that is not protobuf", newestWith("meta", "\xff\xff\xff"), "описание пакета («meta») не разбирается"},
        {"version 3 without its collection",
         {{"meta", maker::meta(3)}, {"collection.anki2", maker::database(sample, maker::Schema::Older)}},
         "в пакете нет коллекции collection.anki21b"},
        {"the newest collection without meta",
         {{"collection.anki21b", zstdDatabase}, {"collection.anki2", maker::database(sample, maker::Schema::Older)}},
         "не говорит о версии 3"},
        {"a collection that is not SQLite",
         {{"collection.anki2", "Haus\tдом\n"}},
         "«collection.anki2» в пакете — не база данных SQLite"},
        {"a compressed collection that is not SQLite",
         newestWith("collection.anki21b", maker::zstd(std::string(5000, 'x'))), "не база данных SQLite"},
        {"a zstd stream cut short", newestWith("collection.anki21b", zstdDatabase.substr(0, zstdDatabase.size() / 2)),
         "сжатые данные «collection.anki21b» обрываются"},
        {"an empty zstd stream", newestWith("collection.anki21b", ""), "сжатые данные «collection.anki21b» обрываются"},
        {"not zstd at all", newestWith("collection.anki21b", database),
         "сжатые данные «collection.anki21b» повреждены"},
        {"a trigger", withSql("CREATE TRIGGER spy AFTER INSERT ON notes BEGIN DELETE FROM cards; END"),
         "в коллекции «collection.anki21» есть триггер «spy»"},
        {"a view", withSql("CREATE VIEW everything AS SELECT * FROM notes"), "есть представление «everything»"},
        {"no notes", withSql("DELETE FROM notes"), "нет ни одной записи"},
        {"no notes table", withSql("DROP TABLE notes"), "нет таблицы notes"},
        {"a note of too many fields",
         withSql(
             "UPDATE notes SET flds = hex(zeroblob(300)) || replace(hex(zeroblob(300)), '00', char(31)) WHERE id = 10"),
         "больше 256 полей"},
        {"a media list not JSON",
         {{"collection.anki2", maker::database(sample, maker::Schema::Older)}, {"media", "[1,2"}},
         "это не объект JSON"},
        {"a media list naming a number",
         {{"collection.anki2", maker::database(sample, maker::Schema::Older)}, {"media", "{\"0\": 5}"}},
         "у «0» не имя файла"},
        {"a media list not protobuf", newestWith("media", maker::zstd("\xff\xff\xff")),
         "список файлов пакета («media») не разбирается"},
        {"a media list not compressed", newestWith("media", maker::mediaList({{"a.png", "x"}})),
         "сжатые данные «media» повреждены"},
        {"a media name not UTF-8", newestWith("media", maker::zstd(nameNotUtf8)),
         "имя файла «�» в пакете не в кодировке UTF-8"},
        {"a media name of the wrong type", newestWith("media", maker::zstd(nameAsNumber)),
         "у файла 1 поле 1 не того типа"},
        {"a media size of the wrong type", newestWith("media", maker::zstd(sizeAsBytes)),
         "у файла 1 поле 2 не того типа"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = package(dir, c.entries);
        const QString said = refusal(path);
        EXPECT_TRUE(said.startsWith(QStringLiteral("Файл «%1» не импортирован: ").arg(path))) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
    }

    // Not a zip archive at all.
    const QString text = q(dir.write("Слова.apkg", "Haus\tдом\n"));
    EXPECT_EQ(refusal(text), QStringLiteral("Файл «%1» не импортирован: это не архив zip.").arg(text));
    // A collection unpacking beyond the limit.
    AnkiPackage::Limits small;
    small.collectionBytes = 8 * 1024;
    EXPECT_TRUE(refusal(package(dir, maker::newestPackage(sample, {})), small)
                    .contains("«collection.anki21b» распаковывается больше чем в 8192 байт"));
    EXPECT_TRUE(refusal(package(dir, maker::olderPackage(sample, "collection.anki2", {})), small)
                    .contains("«collection.anki2» распаковывается больше чем в 8192 байт"));
}

TEST(AnkiPackage, BadMediaNamesRefuseTheWholePackageNamingTheName)
{
    TempDir dir;
    const maker::Collection sample = maker::sampleCollection();
    const struct {
        const char *what;
        std::string name;
        const char *says;
    } cases[] = {
        {"a way out", "../../.bashrc", "имя файла «../../.bashrc» в пакете ведёт за пределы папки"},
        {"a folder", "images/haus.png", "«images/haus.png» в пакете ведёт за пределы папки"},
        {"a backslash", "..\\haus.png", "«..\\haus.png» в пакете ведёт за пределы папки"},
        {"dots alone", "..", "«..» в пакете ведёт за пределы папки"},
        {"from the root", "/etc/passwd", "«/etc/passwd» в пакете ведёт за пределы папки"},
        {"from a drive", "C:haus.png", "«C:haus.png» в пакете — путь от корня диска"},
        {"a NUL", std::string("haus\0.png", 9), "«haus?.png» в пакете содержит управляющий символ"},
        {"a line break", "haus\n.png", "«haus?.png» в пакете содержит управляющий символ"},
        {"10 000 letters", std::string(10000, 'n'), "в пакете длиннее 255 байт"},
        {"no name", "", "в списке файлов пакета есть файл без имени"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<maker::MediaFile> media = {{"haus.png", "png"}, {c.name, "x"}};
        // Both lists: the JSON of the older packages and the protobuf of the newest.
        for (const auto &entries :
             {maker::olderPackage(sample, "collection.anki2", media), maker::newestPackage(sample, media)}) {
            const QString path = package(dir, entries);
            const QString said = refusal(path);
            EXPECT_TRUE(said.startsWith(QStringLiteral("Файл «%1» не импортирован: ").arg(path))) << said.toStdString();
            EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
        }
    }
    // 255 bytes are taken, 256 are not.
    std::string cyrillic;
    while (cyrillic.size() < 254)
        cyrillic += "д";
    EXPECT_TRUE(refusal(package(dir, maker::newestPackage(sample, {{cyrillic + "a", "x"}}))).isEmpty());
    EXPECT_TRUE(
        refusal(package(dir, maker::newestPackage(sample, {{cyrillic + "ab", "x"}}))).contains("длиннее 255 байт"));

    // One name twice: in protobuf, and in JSON under two entries.
    const QString twice = package(dir, maker::newestPackage(sample, {{"haus.png", "a"}, {"haus.png", "b"}}));
    EXPECT_TRUE(refusal(twice).contains("в списке файлов пакета дважды есть «haus.png»"))
        << refusal(twice).toStdString();
    std::vector<maker::Entry> json = maker::olderPackage(sample, "collection.anki2", {{"a.png", "a"}, {"b.png", "b"}});
    json[1].bytes = "{\"0\": \"haus.png\", \"1\": \"haus.png\"}";
    EXPECT_TRUE(refusal(package(dir, json)).contains("дважды есть «haus.png»"));
}

TEST(AnkiPackage, MediaFilesThatLieOrBreakOffAreNotWritten)
{
    TempDir dir;
    const maker::Collection sample = maker::sampleCollection();
    std::vector<maker::Entry> entries = maker::newestPackage(sample, {{"big.mp3", "0123456789"}, {"cut.mp3", "x"}});
    const std::string bigger = maker::zstd(std::string(100, 'b')); // more than the 10 bytes the list says
    const std::string cut = maker::zstd(std::string(100000, 'c'));
    for (auto &e : entries) {
        if (e.name == "0")
            e.bytes = bigger;
        if (e.name == "1")
            e.bytes = cut.substr(0, cut.size() - 4);
    }
    const auto notes = AnkiPackage::read(package(dir, entries));
    ASSERT_TRUE(notes) << files::importFailedText(notes.failure()).toStdString();
    ASSERT_TRUE(notes->media);
    const QString out = q(dir.file("big.mp3"));
    const auto big = notes->media->write("big.mp3", out);
    ASSERT_FALSE(big);
    EXPECT_TRUE(big.failure().text.contains("«big.mp3» распаковывается больше чем в 10 байт"))
        << big.failure().text.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    const auto broken = notes->media->write("cut.mp3", q(dir.file("cut.mp3")));
    ASSERT_FALSE(broken);
    EXPECT_TRUE(broken.failure().text.contains("сжатые данные «cut.mp3» обрываются"))
        << broken.failure().text.toStdString();
    EXPECT_FALSE(QFile::exists(q(dir.file("cut.mp3"))));
    // A file that is there already is not written over.
    testsupport::writeAll(dir.file("taken.png"), "mine");
    std::vector<maker::Entry> fine = maker::newestPackage(sample, {{"haus.png", "png"}});
    const auto read = AnkiPackage::read(package(dir, fine));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->media->write("haus.png", q(dir.file("taken.png"))));
    EXPECT_EQ(dir.read("taken.png"), "mine");
}
