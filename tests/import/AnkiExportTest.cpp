// A dictionary written out as an Anki package, looked into with libzip and SQLite: every pair, the note type, the media and the progress as Anki reads them.
#include "dictionary/DictionaryRows.h"
#include "files/FailureText.h"
#include "import/AnkiExport.h"
#include "import/ZipArchive.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>

using testsupport::TempDir;

namespace {

// Lines a dictionary holds: HTML, references, a comma, a repeated word, letters of both encodings.
const char *const kLines = "*Haus\tдом, <b>здание</b>\r\n"
                           "say &laquo;hi&raquo;\tсказать &laquo;привет&raquo;\r\n"
                           "bank\tберег\r\n"
                           "bank\tбанк <i>(финансы)</i>\r\n"
                           "ёлка\t<span style=\"color:#777\">fir</span>\r\n";

// A package as Anki would open it: its entries, and its collection in SQLite.
class Package {
public:
    explicit Package(const QString &path) : m_dir(std::make_unique<TempDir>())
    {
        auto archive = import::ZipArchive::open(path);
        if (!archive) {
            m_problem = archive.failure().text.toStdString();
            return;
        }
        entries = archive->names();
        for (const QString &name : entries) {
            auto bytes = archive->read(name);
            if (bytes)
                content.insert(name, *bytes);
        }
        const std::string file = m_dir->write("collection.anki2", content.value("collection.anki2").toStdString());
        if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            m_problem = "the collection does not open";
    }
    ~Package() { sqlite3_close(m_db); }

    bool ok() const { return m_problem.empty(); }
    const std::string &problem() const { return m_problem; }

    // Every row of a query, each cell as text.
    std::vector<QStringList> rows(const char *sql) const
    {
        std::vector<QStringList> out;
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(m_db);
            return out;
        }
        while (sqlite3_step(s) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)),
                                         sqlite3_column_bytes(s, i));
            out.push_back(row);
        }
        sqlite3_finalize(s);
        return out;
    }
    QString value(const char *sql) const
    {
        const auto r = rows(sql);
        return r.empty() || r[0].isEmpty() ? QString() : r[0][0];
    }
    QJsonObject json(const char *sql) const { return QJsonDocument::fromJson(value(sql).toUtf8()).object(); }

    QStringList entries;
    QHash<QString, QByteArray> content;

private:
    std::unique_ptr<TempDir> m_dir;
    sqlite3 *m_db = nullptr;
    std::string m_problem;
};

QStringList folderListing(const std::string &dir)
{
    QStringList names;
    for (const auto &e : std::filesystem::directory_iterator(dir))
        names << QString::fromStdString(e.path().filename().string());
    names.sort();
    return names;
}

} // namespace

TEST(AnkiExport, EveryLineIsANoteWithItsCardInTheDictionarysDeck)
{
    TempDir dir;
    for (const auto encoding : {files::TextEncoding::Cp1251, files::TextEncoding::Utf8}) {
        const std::string name = encoding == files::TextEncoding::Utf8 ? "Немецкий utf8" : "Немецкий cp1251";
        SCOPED_TRACE(name);
        const std::string bytes = encoding == files::TextEncoding::Utf8 ? std::string(kLines)
                                                                         : files::toCp1251(QString::fromUtf8(kLines));
        dictionary::OpenedDictionary original;
        ASSERT_TRUE(dictionary::openDictionary(bytes, original));
        ASSERT_EQ(original.format.encoding, encoding);
        const QString dict = QString::fromStdString(dir.write(name + ".html", bytes));
        const QString out = QString::fromStdString(dir.file(name + ".apkg"));

        const auto written = import::AnkiExport::write(dict, out);
        ASSERT_TRUE(written) << files::exportFailedText(written.failure()).toStdString();
        EXPECT_EQ(*written, 5);
        Package p(out);
        ASSERT_TRUE(p.ok()) << p.problem();
        EXPECT_EQ(p.entries, QStringList({"collection.anki2", "media"}));
        EXPECT_EQ(p.content.value("media"), "{}");
        EXPECT_EQ(p.value("PRAGMA integrity_check"), "ok");

        // The note type: two fields named in Russian, one card showing the word, then the translation.
        const QJsonObject models = p.json("SELECT models FROM col");
        ASSERT_EQ(models.size(), 1);
        const QJsonObject model = models.begin()->toObject();
        EXPECT_EQ(QString::number(model["id"].toInteger()), models.begin().key());
        QStringList fields;
        for (const auto &f : model["flds"].toArray())
            fields << f.toObject()["name"].toString();
        EXPECT_EQ(fields, QStringList({"Слово", "Перевод"}));
        const QJsonObject card = model["tmpls"].toArray().at(0).toObject();
        EXPECT_EQ(card["qfmt"].toString(), "{{Слово}}");
        EXPECT_TRUE(card["afmt"].toString().contains("{{Перевод}}"));

        // The deck bears the dictionary's name; every card is in it.
        const QJsonObject decks = p.json("SELECT decks FROM col");
        QString deckId;
        for (auto it = decks.begin(); it != decks.end(); ++it)
            if (it->toObject()["name"].toString() == QString::fromStdString(name))
                deckId = it.key();
        ASSERT_FALSE(deckId.isEmpty()) << QJsonDocument(decks).toJson().toStdString();
        EXPECT_EQ(p.value("SELECT ver FROM col"), "11");

        const auto notes = p.rows("SELECT n.flds, n.guid, n.sfld, n.csum, n.mid, c.did, c.ord, c.type, c.queue, c.due"
                                  " FROM notes n JOIN cards c ON c.nid = n.id ORDER BY c.due");
        ASSERT_EQ(notes.size(), original.rows.size());
        EXPECT_EQ(p.value("SELECT count(*) FROM cards"), "5");
        QSet<QString> guids;
        for (size_t i = 0; i < notes.size(); ++i) {
            const QStringList &n = notes[i];
            EXPECT_EQ(n[0], files::decode(original.rows[i].word, encoding) + QChar(0x1F) +
                                files::decode(original.rows[i].translation, encoding));
            guids.insert(n[1]);
            EXPECT_EQ(n[4], models.begin().key());
            EXPECT_EQ(n[5], deckId);
            EXPECT_EQ(n.mid(6), QStringList({"0", "0", "0", QString::number(i + 1)})); // new, in the dictionary's order
        }
        EXPECT_EQ(guids.size(), 5) << "the two \"bank\" lines keep notes of their own";
        // The sort field and checksum as Anki has them: the first field, its tags gone and references read.
        EXPECT_EQ(notes[1][2], "say «hi»");
        const QByteArray sha = QCryptographicHash::hash("say «hi»", QCryptographicHash::Sha1).toHex().left(8);
        EXPECT_EQ(notes[1][3].toLongLong(), sha.toLongLong(nullptr, 16));
    }
}

TEST(AnkiExport, AWordKeepsItsGuidInEveryExportOfItsDictionary)
{
    TempDir dir;
    const QString dict = QString::fromStdString(dir.write("words.txt", kLines));
    // The same lines reordered, a translation changed and markup added around a word.
    std::filesystem::create_directories(dir.file("edited"));
    const QString edited =
        QString::fromStdString(dir.write("edited/words.txt", "ёлка\tель\r\n<b>Haus</b>\tдом\r\nbank\tберег\r\n"));
    const QString other = QString::fromStdString(dir.write("other.txt", "Haus\tдом\r\n"));
    auto guids = [&](const QString &d, const std::string &out) {
        EXPECT_TRUE(import::AnkiExport::write(d, QString::fromStdString(dir.file(out))));
        Package p(QString::fromStdString(dir.file(out)));
        std::map<QString, QString> byWord;
        for (const auto &r : p.rows("SELECT sfld, guid FROM notes ORDER BY id"))
            byWord.emplace(r[0], r[1]); // the first "bank" only
        return byWord;
    };
    auto first = guids(dict, "1.apkg");
    auto second = guids(edited, "2.apkg");
    EXPECT_EQ(second["Haus"], first["Haus"]);
    EXPECT_EQ(second["ёлка"], first["ёлка"]);
    EXPECT_EQ(second["bank"], first["bank"]);
    EXPECT_NE(guids(other, "3.apkg")["Haus"], first["Haus"]) << "another dictionary's word is another note";
}

TEST(AnkiExport, PicturesAndSoundsOfTheFolderGoAlongUnderTheirNames)
{
    TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.file("dict/pics/a"));
    fs::create_directories(dir.file("dict/pics/b"));
    fs::create_directories(dir.file("dict/sounds"));
    dir.write("dict/pics/a/cat.png", "cat picture");
    dir.write("dict/pics/b/cat.png", "another cat");
    dir.write("dict/sounds/мяу 1.mp3", "meow");
    dir.write("dict/dog.jpg", "dog picture");
    dir.write("secret.png", "outside");
    fs::create_symlink(dir.file("secret.png"), dir.file("dict/link.png"));
    const std::string lines =
        "cat<img src=\"pics/a/cat.png\">\tкот <audio controls src='sounds/%D0%BC%D1%8F%D1%83%201.mp3'>звук</audio>\r\n"
        "cat 2<IMG SRC=pics/b/cat.png alt=x>\t<img src=\"pics/a/cat.png\" width=\"50\">\r\n"
        "dog\t<audio><source src=\"./dog.jpg\" type=\"image/jpeg\"></audio> <img src=\"http://example.org/x.png\">\r\n"
        "out\t<img src=\"../secret.png\"><img src=\"link.png\"><img src=\"/etc/hostname\">\r\n"
        "missing\t<img src=\"pics/none.png\">\r\n"
        "lt\ta < b <!-- <img src=\"pics/a/cat.png\"> --> <a href=\"dog.jpg\">x</a> <img alt=\"a>b\" src=\"pics/b/cat.png\">\r\n";
    const QString dict = QString::fromStdString(dir.write("dict/Кошки.txt", lines));
    const QString out = QString::fromStdString(dir.file("Кошки.apkg"));
    QStringList skipped;
    import::AnkiExport::Options options;
    options.skipped = &skipped;

    const auto written = import::AnkiExport::write(dict, out, options);
    ASSERT_TRUE(written) << files::exportFailedText(written.failure()).toStdString();
    Package p(out);
    ASSERT_TRUE(p.ok()) << p.problem();

    const QJsonObject media = QJsonDocument::fromJson(p.content.value("media")).object();
    QHash<QString, QByteArray> byName;
    for (auto it = media.begin(); it != media.end(); ++it) {
        EXPECT_TRUE(p.entries.contains(it.key())) << it.key().toStdString();
        byName.insert(it->toString(), p.content.value(it.key()));
    }
    EXPECT_EQ(byName, (QHash<QString, QByteArray>{{"cat.png", "cat picture"},
                                                  {"cat-2.png", "another cat"},
                                                  {"мяу 1.mp3", "meow"},
                                                  {"dog.jpg", "dog picture"}}));
    EXPECT_EQ(p.entries.size(), 2 + 4);

    const auto flds = p.rows("SELECT flds FROM notes ORDER BY id");
    ASSERT_EQ(flds.size(), 6u);
    const QStringList expected = {
        "cat<img src=\"cat.png\">\x1Fкот [sound:мяу 1.mp3]",
        "cat 2<IMG SRC=\"cat-2.png\" alt=x>\x1F<img src=\"cat.png\" width=\"50\">",
        "dog\x1F[sound:dog.jpg] <img src=\"http://example.org/x.png\">",
        "out\x1F<img src=\"../secret.png\"><img src=\"link.png\"><img src=\"/etc/hostname\">",
        "missing\x1F<img src=\"pics/none.png\">",
        // A lone "<", a comment and a link are no references; a ">" in a quoted value does not end the tag.
        "lt\x1F"
        "a < b <!-- <img src=\"pics/a/cat.png\"> --> <a href=\"dog.jpg\">x</a> <img alt=\"a>b\" src=\"cat-2.png\">",
    };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(flds[size_t(i)][0], expected[i]);
    EXPECT_EQ(skipped, QStringList({
                           "«../secret.png» (слово «out») не взят в пакет: он лежит за пределами папки словаря",
                           "«link.png» (слово «out») не взят в пакет: он лежит за пределами папки словаря",
                           "«/etc/hostname» (слово «out») не взят в пакет: он лежит за пределами папки словаря",
                           "«pics/none.png» (слово «missing») не взят в пакет: такого файла нет в папке словаря",
                       }));
}

TEST(AnkiExport, AnsweredWordsGoUnderReviewWithTheirMemoryAndAnswers)
{
    TempDir dir;
    const QString dict = QString::fromStdString(dir.write("words.txt", kLines));
    const QString out = QString::fromStdString(dir.file("words.apkg"));
    const QDateTime now(QDate(2025, 3, 10), QTime(12, 0));
    const QDateTime first(QDate(2025, 3, 1), QTime(9, 30));
    const QDateTime second(QDate(2025, 3, 4), QTime(20, 0));
    import::AnkiExport::Options options;
    options.now = now;
    // "Haus" answered twice, last on the 4th, due on the 14th; the second "bank" once; a word no line has.
    progress::ProgressStore::WordProgress haus;
    haus.identity = "Haus";
    haus.memory = {12.345678, 4.56789};
    haus.lastReview = second;
    haus.due = QDateTime(QDate(2025, 3, 14), QTime(20, 0));
    haus.reviews = 2;
    haus.lapses = 1;
    progress::ProgressStore::WordProgress bank2;
    bank2.identity = QString("bank") + QChar(0x1F) + "2";
    bank2.memory = {2.3065, 2.1181};
    bank2.lastReview = now.addSecs(-3600);
    bank2.due = now.addDays(2);
    bank2.reviews = 1;
    progress::ProgressStore::WordProgress gone = bank2;
    gone.identity = "gone";
    options.progress = {haus, bank2, gone};
    progress::ProgressStore::Answer a1{"Haus", first, progress::Grade::Again, 0, std::nullopt, {0.212, 6.4}, second};
    progress::ProgressStore::Answer a2{"Haus", second, progress::Grade::Good, 3, a1.after, haus.memory, haus.due};
    progress::ProgressStore::Answer a3{"gone", second, progress::Grade::Good, 0, std::nullopt, gone.memory, gone.due};
    options.answers = {a1, a2, a3};

    ASSERT_TRUE(import::AnkiExport::write(dict, out, options));
    Package p(out);
    ASSERT_TRUE(p.ok()) << p.problem();
    // The collection begins on the day of the earliest last answer.
    EXPECT_EQ(p.value("SELECT crt FROM col"), QString::number(QDate(2025, 3, 4).startOfDay().toSecsSinceEpoch()));
    const auto cards = p.rows("SELECT n.sfld, c.type, c.queue, c.due, c.ivl, c.factor, c.reps, c.lapses, c.data, c.id"
                              " FROM cards c JOIN notes n ON n.id = c.nid ORDER BY n.id");
    ASSERT_EQ(cards.size(), 5u);
    // Due in days from the collection's first day; the interval from the last answer to the next.
    EXPECT_EQ(cards[0].mid(0, 8), QStringList({"Haus", "2", "2", "10", "10", "2500", "2", "1"}));
    EXPECT_EQ(QJsonDocument::fromJson(cards[0][8].toUtf8()).object(),
              (QJsonObject{{"s", 12.3457}, {"d", 4.568}, {"lrt", second.toSecsSinceEpoch()}}));
    EXPECT_EQ(cards[3].mid(0, 8), QStringList({"bank", "2", "2", "8", "2", "2500", "1", "0"}));
    for (size_t i : {1u, 2u, 4u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cards[i].mid(1, 8), QStringList({"0", "0", QString::number(i + 1), "0", "0", "0", "0", ""}));
    }
    // The review log: Haus's two answers, under its card; the answer of a word no line has is not there.
    const auto log = p.rows("SELECT id, cid, ease, ivl, lastIvl, type FROM revlog ORDER BY id");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], QStringList({QString::number(first.toMSecsSinceEpoch()), cards[0][9], "1", "3", "0", "0"}));
    EXPECT_EQ(log[1], QStringList({QString::number(second.toMSecsSinceEpoch()), cards[0][9], "3", "10", "3", "1"}));
}

TEST(AnkiExport, WhatCannotBeWrittenIsRefusedAndLeavesNothing)
{
    TempDir dir;
    const QString words = QString::fromStdString(dir.write("words.txt", "a\tб\r\n"));
    const QString none = QString::fromStdString(dir.write("none.txt", "no tab here\r\n"));
    const QString taken = QString::fromStdString(dir.write("taken.apkg", "old"));
    const struct {
        QString dictionary, output;
        const char *says;
    } cases[] = {
        {none, QString::fromStdString(dir.file("none.apkg")), "в нём нет ни одной строки словаря"},
        {words, taken, "файл нельзя заменить: такой файл уже есть"},
        {QString::fromStdString(dir.file("missing.txt")), QString::fromStdString(dir.file("m.apkg")),
         "нет такого файла или папки"},
        {words, QString::fromStdString(dir.file("no/such/folder/w.apkg")), "нет такого файла или папки"},
    };
    const QStringList before = folderListing(dir.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.says);
        const auto done = import::AnkiExport::write(c.dictionary, c.output);
        ASSERT_FALSE(done);
        const QString text = files::exportFailedText(done.failure());
        EXPECT_TRUE(text.startsWith("Словарь не выгружен: «")) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
    }
    EXPECT_EQ(folderListing(dir.path()), before);
    EXPECT_EQ(testsupport::readAll(taken.toStdString()), "old");
}

TEST(AnkiExport, ADiskThatFillsUpLeavesNoPackageNorScraps)
{
    TempDir dir;
    // A picture larger than the disk, that no packing makes smaller.
    std::string noise(1024 * 1024, '\0');
    uint32_t x = 12345;
    for (char &c : noise) {
        x = x * 1103515245 + 12345;
        c = char(x >> 24);
    }
    dir.write("big.png", noise);
    const QString dict = QString::fromStdString(dir.write("words.txt", "big\t<img src=\"big.png\">\r\n"));
    // Full while the collection is written, and while the package is.
    for (const char *size : {"16k", "256k"}) {
        SCOPED_TRACE(size);
        const std::string out = dir.file(std::string("out") + size);
        std::filesystem::create_directories(out);
        testsupport::SmallDisk disk(out, size);
        NEED_MOUNT(disk);
        const auto done = import::AnkiExport::write(dict, QString::fromStdString(out + "/words.apkg"));
        ASSERT_FALSE(done);
        const QString text = files::exportFailedText(done.failure());
        EXPECT_TRUE(text.contains("words.apkg") && text.contains("на диске нет места")) << text.toStdString();
        EXPECT_EQ(folderListing(out), QStringList());
    }
}
