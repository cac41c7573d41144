// Anki packages made by the tests: a collection's SQLite database of the older or newer schema, zstd, the protobuf entries of the newest kind, the zip around them.
#include "AnkiPackageMaker.h"

#include "import/AnkiMessages.pb.h"
#include "support/TempDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>
#include <zip.h>
#include <zstd.h>

namespace ankimaker {

namespace {

void run(sqlite3 *db, const std::string &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error("sqlite: " + why + " in " + sql);
    }
}

std::string quoted(const std::string &text)
{
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

std::string joined(const std::vector<std::string> &fields)
{
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i)
        out += (i ? "\x1f" : "") + fields[i];
    return out;
}

int unicase(void *, int leftSize, const void *left, int rightSize, const void *right)
{
    return QString::fromUtf8(static_cast<const char *>(left), leftSize)
        .compare(QString::fromUtf8(static_cast<const char *>(right), rightSize), Qt::CaseInsensitive);
}

const char *kOlderSchema = R"(
CREATE TABLE col (id integer primary key, crt integer not null, mod integer not null, scm integer not null,
  ver integer not null, dty integer not null, usn integer not null, ls integer not null, conf text not null,
  models text not null, decks text not null, dconf text not null, tags text not null);
)";

const char *kNewerSchema = R"(
CREATE TABLE col (id integer primary key, crt integer not null, mod integer not null, scm integer not null,
  ver integer not null, dty integer not null, usn integer not null, ls integer not null, conf text not null,
  models text not null, decks text not null, dconf text not null, tags text not null);
CREATE TABLE notetypes (id integer NOT NULL PRIMARY KEY, name text NOT NULL COLLATE unicase,
  mtime_secs integer NOT NULL, usn integer NOT NULL, config blob NOT NULL);
CREATE UNIQUE INDEX idx_notetypes_name ON notetypes (name);
CREATE TABLE fields (ntid integer NOT NULL, ord integer NOT NULL, name text NOT NULL COLLATE unicase,
  config blob NOT NULL, PRIMARY KEY (ntid, ord)) without rowid;
CREATE UNIQUE INDEX idx_fields_name_ntid ON fields (name, ntid);
CREATE TABLE decks (id integer PRIMARY KEY NOT NULL, name text NOT NULL COLLATE unicase,
  mtime_secs integer NOT NULL, usn integer NOT NULL, common blob NOT NULL, kind blob NOT NULL);
CREATE UNIQUE INDEX idx_decks_name ON decks (name);
)";

const char *kNotesAndCards = R"(
CREATE TABLE notes (id integer primary key, guid text not null, mid integer not null, mod integer not null,
  usn integer not null, tags text not null, flds text not null, sfld integer not null, csum integer not null,
  flags integer not null, data text not null);
CREATE TABLE cards (id integer primary key, nid integer not null, did integer not null, ord integer not null,
  mod integer not null, usn integer not null, type integer not null, queue integer not null, due integer not null,
  ivl integer not null, factor integer not null, reps integer not null, lapses integer not null,
  left integer not null, odue integer not null, odid integer not null, flags integer not null, data text not null);
)";

std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

std::string database(const Collection &collection, Schema schema)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("collection.db");
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("sqlite3_open");
    sqlite3_create_collation(db, "unicase", SQLITE_UTF8, nullptr, unicase);
    run(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
    run(db, schema == Schema::Older ? kOlderSchema : kNewerSchema);
    run(db, kNotesAndCards);
    QJsonObject models;
    QJsonObject decks;
    if (schema == Schema::Older) {
        for (const NoteType &type : collection.types) {
            QJsonArray fields;
            // Stored out of order: the order is "ord"'s.
            for (size_t i = type.fields.size(); i-- > 0;)
                fields.append(QJsonObject{{"name", QString::fromStdString(type.fields[i])}, {"ord", int(i)}});
            models.insert(QString::number(type.id), QJsonObject{{"id", qint64(type.id)}, {"flds", fields}});
        }
        for (const Deck &deck : collection.decks)
            decks.insert(QString::number(deck.id),
                         QJsonObject{{"id", qint64(deck.id)}, {"name", QString::fromStdString(deck.name)}});
    } else {
        for (const NoteType &type : collection.types) {
            run(db, "INSERT INTO notetypes VALUES (" + std::to_string(type.id) + ", 'Тип " + std::to_string(type.id) +
                        "', 0, 0, x'')");
            for (size_t i = 0; i < type.fields.size(); ++i)
                run(db, "INSERT INTO fields VALUES (" + std::to_string(type.id) + ", " + std::to_string(i) + ", " +
                            quoted(type.fields[i]) + ", x'')");
        }
        for (const Deck &deck : collection.decks)
            run(db, "INSERT INTO decks VALUES (" + std::to_string(deck.id) + ", " +
                        quoted(replaced(deck.name, "::", "\x1f")) + ", 0, 0, x'', x'')");
    }
    run(db, "INSERT INTO col VALUES (1, 0, 0, 0, 11, 0, 0, 0, '{}', " +
                quoted(QJsonDocument(models).toJson(QJsonDocument::Compact).toStdString()) + ", " +
                quoted(QJsonDocument(decks).toJson(QJsonDocument::Compact).toStdString()) + ", '{}', '{}')");
    int64_t card = 500;
    for (const Note &note : collection.notes) {
        run(db, "INSERT INTO notes VALUES (" + std::to_string(note.id) + ", 'g" + std::to_string(note.id) + "', " +
                    std::to_string(note.type) + ", 0, 0, " + quoted(note.tags) + ", " + quoted(joined(note.fields)) +
                    ", '', 0, 0, '')");
        run(db, "INSERT INTO cards VALUES (" + std::to_string(card++) + ", " + std::to_string(note.id) + ", " +
                    std::to_string(note.deck) + ", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')");
    }
    if (!collection.extraSql.empty())
        run(db, collection.extraSql);
    sqlite3_close(db);
    return testsupport::readAll(path);
}

std::string zstd(const std::string &bytes)
{
    std::string out(ZSTD_compressBound(bytes.size()), '\0');
    const size_t size = ZSTD_compress(out.data(), out.size(), bytes.data(), bytes.size(), 3);
    if (ZSTD_isError(size))
        throw std::runtime_error("ZSTD_compress");
    out.resize(size);
    return out;
}

std::string meta(int version)
{
    zauch::anki::PackageMetadata message;
    message.set_version(zauch::anki::PackageMetadata::Version(version));
    return message.SerializeAsString();
}

std::string mediaList(const std::vector<MediaFile> &files)
{
    zauch::anki::MediaEntries list;
    for (const MediaFile &file : files) {
        zauch::anki::MediaEntry *entry = list.add_entries();
        entry->set_name(file.name);
        entry->set_size(uint32_t(file.bytes.size()));
        entry->set_sha1(std::string(20, '\x01'));
    }
    return list.SerializeAsString();
}

std::string mediaJson(const std::vector<MediaFile> &files)
{
    QJsonObject map;
    for (size_t i = 0; i < files.size(); ++i)
        map.insert(QString::number(i), QString::fromStdString(files[i].name));
    return QJsonDocument(map).toJson(QJsonDocument::Compact).toStdString();
}

void zip(const std::string &path, const std::vector<Entry> &entries)
{
    int error = 0;
    zip_t *z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const Entry &e : entries) {
        zip_source_t *src = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
        ASSERT_NE(src, nullptr);
        const zip_int64_t i = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0) << zip_strerror(z);
        zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 9);
    }
    ASSERT_EQ(zip_close(z), 0);
}

std::vector<Entry> newestPackage(const Collection &collection, const std::vector<MediaFile> &media)
{
    Collection dummy;
    dummy.types = {{1, {"Front", "Back"}}};
    dummy.decks = {{1, "Default"}};
    dummy.notes = {{1, 1, {"Обновите Anki", "этот пакет для новых версий"}, "", 1}};
    std::vector<Entry> entries = {
        {"collection.anki2", database(dummy, Schema::Older)},
        {"collection.anki21b", zstd(database(collection, Schema::Newer))},
        {"media", zstd(mediaList(media))},
        {"meta", meta(3)},
    };
    for (size_t i = 0; i < media.size(); ++i)
        entries.push_back({std::to_string(i), zstd(media[i].bytes)});
    return entries;
}

std::vector<Entry> olderPackage(const Collection &collection, const std::string &entry,
                                const std::vector<MediaFile> &media)
{
    std::vector<Entry> entries = {{entry, database(collection, Schema::Older)}, {"media", mediaJson(media)}};
    for (size_t i = 0; i < media.size(); ++i)
        entries.push_back({std::to_string(i), media[i].bytes});
    return entries;
}

Collection sampleCollection()
{
    Collection c;
    c.types = {{1001, {"Слово", "Перевод", "Пример"}}, {1002, {"Front", "Back"}}, {1003, {"A", "B", "C", "D"}}};
    c.decks = {{1, "Default"}, {2, "Языки::Немецкий"}};
    c.notes = {
        {10, 1001, {"das Haus [sound:haus.mp3]", "дом <img src=\"haus.png\">", "Das Haus ist groß."}, " дом A1 ", 2},
        {11, 1002, {"die Tür", "дверь"}, "", 1},
        {12, 1001, {"der Schlüssel", "ключ", ""}, " дом ", 2},
        {13, 1003, {"eins", "один", "", "1"}, " числа ", 2},
    };
    return c;
}

} // namespace ankimaker
