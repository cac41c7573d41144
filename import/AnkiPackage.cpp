// An Anki package (.apkg, .colpkg) of any of its three kinds as notes: the collection's SQLite database read within limits, its media files written out one at a time.
#include "import/AnkiPackage.h"

#include "import/AnkiMessages.pb.h"
#include "import/FormatFailure.h"

#include "files/LocalPath.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QUrl>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>
#include <sqlite3.h>
#include <zstd.h>

#include <algorithm>
#include <functional>
#include <map>

namespace import {

namespace {

constexpr qint64 kMetaBytes = 64 * 1024;
constexpr qsizetype kMaxMediaNameBytes = 255;
constexpr qsizetype kMaxFields = 256;
constexpr qint64 kMaxCells = 16 * 1024 * 1024; // notes × fields

const QString kNewest = QStringLiteral("collection.anki21b");
const QString kLegacy2 = QStringLiteral("collection.anki21");
const QString kLegacy1 = QStringLiteral("collection.anki2");
const QString kMedia = QStringLiteral("media");
const QString kMeta = QStringLiteral("meta");

QString megabytes(qint64 bytes) { return QString::number(double(bytes) / (1024 * 1024), 'f', 0); }

QString sizeText(qint64 bytes)
{
    return bytes >= 1024 * 1024 ? QStringLiteral("%1 МБ").arg(megabytes(bytes)) : QStringLiteral("%1 байт").arg(bytes);
}

// A name as it may be shown: control characters as "?", at most 80 letters.
QString shown(const QString &name)
{
    QString text = name.left(80);
    for (QChar &c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'?';
    return name.size() > 80 ? text + u'…' : text;
}

files::Failure writeFailure(const QString &path, const QString &why)
{
    files::Failure f;
    f.what = files::Failure::Step::Write;
    f.path = files::localPath(path);
    f.text = why;
    return f;
}

// Unpacks zstd data given a piece at a time and hands what comes out on, at
// most `limit` bytes of it. The data must end where a frame ends.
class ZstdUnpacking {
public:
    ZstdUnpacking(const QString &entry, qint64 limit, ZipArchive::Piece out)
        : m_entry(entry), m_limit(limit), m_out(std::move(out)), m_stream(ZSTD_createDStream()),
          m_buffer(ZSTD_DStreamOutSize())
    {
        // The window a frame may ask for: 128 MB, zstd's own default bound.
        ZSTD_DCtx_setParameter(m_stream, ZSTD_d_windowLogMax, 27);
    }
    ~ZstdUnpacking() { ZSTD_freeDStream(m_stream); }
    ZstdUnpacking(const ZstdUnpacking &) = delete;
    ZstdUnpacking &operator=(const ZstdUnpacking &) = delete;

    files::Outcome<void> feed(const char *bytes, qsizetype size)
    {
        ZSTD_inBuffer in{bytes, size_t(size), 0};
        for (;;) {
            ZSTD_outBuffer out{m_buffer.data(), m_buffer.size(), 0};
            const size_t left = ZSTD_decompressStream(m_stream, &out, &in);
            if (ZSTD_isError(left))
                return formatFailure(QStringLiteral("сжатые данные «%1» повреждены (%2)")
                                         .arg(m_entry, QString::fromUtf8(ZSTD_getErrorName(left))));
            m_frameOpen = left != 0;
            if (out.pos > 0) {
                m_unpacked += qint64(out.pos);
                if (m_unpacked > m_limit)
                    return formatFailure(
                        QStringLiteral("«%1» распаковывается больше чем в %2").arg(m_entry, sizeText(m_limit)));
                if (files::Outcome<void> taken = m_out(m_buffer.data(), qsizetype(out.pos)); !taken)
                    return taken;
            }
            if (in.pos == in.size && out.pos < out.size)
                return {};
        }
    }

    // Whether the data came to its end: a frame left open was cut short.
    files::Outcome<void> finish() const
    {
        if (m_frameOpen)
            return formatFailure(QStringLiteral("сжатые данные «%1» обрываются: файл в пакете неполный").arg(m_entry));
        return {};
    }

    qint64 unpacked() const { return m_unpacked; }

private:
    QString m_entry;
    qint64 m_limit;
    ZipArchive::Piece m_out;
    ZSTD_DStream *m_stream;
    std::vector<char> m_buffer;
    qint64 m_unpacked = 0;
    bool m_frameOpen = true; // nothing read is no frame either
};

// An entry read whole, unpacked with zstd when `zstd`, at most `limit` bytes.
files::Outcome<QByteArray> readEntry(const ZipArchive &archive, const QString &entry, bool zstd, qint64 limit)
{
    QByteArray out;
    const ZipArchive::Piece keep = [&](const char *bytes, qsizetype size) -> files::Outcome<void> {
        if (out.size() + size > limit)
            return formatFailure(QStringLiteral("«%1» в пакете больше %2").arg(entry, sizeText(limit)));
        out.append(bytes, size);
        return {};
    };
    if (!zstd) {
        if (files::Outcome<void> read = archive.readPieces(entry, keep); !read)
            return read.failure();
        return out;
    }
    ZstdUnpacking unpacking(entry, limit, keep);
    if (files::Outcome<void> read =
            archive.readPieces(entry, [&](const char *bytes, qsizetype size) { return unpacking.feed(bytes, size); });
        !read)
        return read.failure();
    if (files::Outcome<void> ended = unpacking.finish(); !ended)
        return ended.failure();
    return out;
}

using google::protobuf::internal::WireFormatLite;

// A field of a protobuf message as its bytes give it: its number, its wire
// type and, when length-delimited, what it holds. The parser passes over a
// field of ours written with another wire type than its own as if unknown;
// these say so.
struct WireField {
    int number = 0;
    WireFormatLite::WireType type = WireFormatLite::WIRETYPE_VARINT;
    std::string bytes;
};

std::vector<WireField> wireFields(const std::string &message)
{
    std::vector<WireField> fields;
    google::protobuf::io::CodedInputStream in(reinterpret_cast<const uint8_t *>(message.data()), int(message.size()));
    for (uint32_t tag = in.ReadTag(); tag != 0; tag = in.ReadTag()) {
        WireField field;
        field.number = WireFormatLite::GetTagFieldNumber(tag);
        field.type = WireFormatLite::GetTagWireType(tag);
        if (field.type == WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
            uint32_t size = 0;
            if (!in.ReadVarint32(&size) || !in.ReadString(&field.bytes, int(size)))
                break;
        } else if (!WireFormatLite::SkipField(&in, tag)) {
            break;
        }
        fields.push_back(std::move(field));
    }
    return fields;
}

// The number of the first field among `expected` (number, wire type) that
// the message holds with another wire type; 0 when none.
int fieldOfWrongType(const std::vector<WireField> &fields,
                     std::initializer_list<std::pair<int, WireFormatLite::WireType>> expected)
{
    for (const WireField &field : fields)
        for (const auto &[number, type] : expected)
            if (field.number == number && field.type != type)
                return number;
    return 0;
}

// Why a media file's name is refused; empty when it is not.
QString mediaNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("в списке файлов пакета есть файл без имени");
    if (name.toUtf8().size() > kMaxMediaNameBytes)
        return QStringLiteral("имя файла «%1» в пакете длиннее %2 байт").arg(shown(name)).arg(kMaxMediaNameBytes);
    for (QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("имя файла «%1» в пакете содержит управляющий символ").arg(shown(name));
    if (name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..")
        return QStringLiteral("имя файла «%1» в пакете ведёт за пределы папки").arg(shown(name));
    if (name.size() > 1 && name[1] == u':')
        return QStringLiteral("имя файла «%1» в пакете — путь от корня диска").arg(shown(name));
    return {};
}

// The media files of a package, each written out from its entry when asked.
class PackageMedia : public MediaSource {
public:
    struct Stored {
        QString entry;
        qint64 size = -1; // unpacked, when the package says
    };

    PackageMedia(QString package, ZipArchive archive, bool zstd, QStringList names, QHash<QString, Stored> stored)
        : m_package(std::move(package)), m_archive(std::move(archive)), m_zstd(zstd), m_names(std::move(names)),
          m_stored(std::move(stored))
    {}

    QStringList names() const override { return m_names; }

    files::Outcome<void> write(const QString &name, const QString &path) const override
    {
        const auto found = m_stored.constFind(name);
        if (found == m_stored.constEnd())
            return inPackage(formatFailure(QStringLiteral("в пакете нет файла «%1»").arg(shown(name))));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return writeFailure(path, file.errorString());
        files::Outcome<void> written = copy(name, *found, file);
        if (written && !file.flush())
            written = writeFailure(path, file.errorString());
        file.close();
        if (written)
            return written;
        file.remove();
        return written.failure().what == files::Failure::Step::Format ? inPackage(written.failure()) : written;
    }

private:
    files::Failure inPackage(files::Failure f) const
    {
        f.path = files::localPath(m_package);
        return f;
    }

    files::Outcome<void> copy(const QString &name, const Stored &stored, QFile &file) const
    {
        const ZipArchive::Piece put = [&](const char *bytes, qsizetype size) -> files::Outcome<void> {
            if (file.write(bytes, size) != size)
                return writeFailure(file.fileName(), file.errorString());
            return {};
        };
        if (!m_zstd)
            return m_archive.readPieces(stored.entry, put);
        const qint64 limit =
            stored.size >= 0 ? std::min(stored.size, m_archive.limits().entryBytes) : m_archive.limits().entryBytes;
        ZstdUnpacking unpacking(shown(name), limit, put);
        if (files::Outcome<void> read = m_archive.readPieces(
                stored.entry, [&](const char *bytes, qsizetype size) { return unpacking.feed(bytes, size); });
            !read)
            return read;
        return unpacking.finish();
    }

    QString m_package;
    ZipArchive m_archive;
    bool m_zstd;
    QStringList m_names;
    QHash<QString, Stored> m_stored;
};

// The list of media files: a JSON object of entry → name in the older
// packages, protobuf MediaEntries compressed with zstd in the newest.
files::Outcome<std::shared_ptr<const MediaSource>> readMedia(const QString &package, const ZipArchive &archive,
                                                             bool newest, const AnkiPackage::Limits &limits)
{
    if (!archive.contains(kMedia))
        return std::shared_ptr<const MediaSource>();
    const files::Outcome<QByteArray> list = readEntry(archive, kMedia, newest, limits.mediaListBytes);
    if (!list)
        return list.failure();
    QStringList names;
    QSet<QString> seen;
    QHash<QString, PackageMedia::Stored> stored;
    const auto take = [&](const QString &name, PackageMedia::Stored file) -> files::Outcome<void> {
        if (const QString why = mediaNameProblem(name); !why.isEmpty())
            return formatFailure(why);
        if (seen.contains(name))
            return formatFailure(QStringLiteral("в списке файлов пакета дважды есть «%1»").arg(shown(name)));
        seen.insert(name);
        names << name;
        if (archive.contains(file.entry))
            stored.insert(name, file);
        return {};
    };
    if (newest) {
        zauch::anki::MediaEntries entries;
        if (list->size() > std::numeric_limits<int>::max() ||
            !entries.ParseFromArray(list->constData(), int(list->size())))
            return formatFailure(QStringLiteral("список файлов пакета («media») не разбирается"));
        const std::vector<WireField> listed = wireFields(list->toStdString());
        if (fieldOfWrongType(listed, {{1, WireFormatLite::WIRETYPE_LENGTH_DELIMITED}}))
            return formatFailure(QStringLiteral("список файлов пакета («media») испорчен: поле 1 не того типа"));
        int number = 0;
        for (const WireField &field : listed) {
            if (field.number != 1)
                continue;
            ++number;
            if (const int wrong =
                    fieldOfWrongType(wireFields(field.bytes), {{1, WireFormatLite::WIRETYPE_LENGTH_DELIMITED},
                                                               {2, WireFormatLite::WIRETYPE_VARINT},
                                                               {3, WireFormatLite::WIRETYPE_LENGTH_DELIMITED},
                                                               {255, WireFormatLite::WIRETYPE_VARINT}}))
                return formatFailure(QStringLiteral("список файлов пакета («media») испорчен: у файла %1 поле %2 не "
                                                    "того типа")
                                         .arg(number)
                                         .arg(wrong));
        }
        if (entries.entries_size() > archive.limits().entries)
            return formatFailure(
                QStringLiteral("в списке файлов пакета больше %1 файлов").arg(archive.limits().entries));
        for (int i = 0; i < entries.entries_size(); ++i) {
            const zauch::anki::MediaEntry &entry = entries.entries(i);
            // Stored in the entry of its place in the list, unless it says another.
            const QString zipName =
                QString::number(entry.has_legacy_zip_filename() ? qint64(entry.legacy_zip_filename()) : qint64(i));
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString name = utf8(QByteArrayView(entry.name()));
            if (utf8.hasError())
                return formatFailure(QStringLiteral("имя файла «%1» в пакете не в кодировке UTF-8").arg(shown(name)));
            if (files::Outcome<void> taken = take(name, {zipName, qint64(entry.size())}); !taken)
                return taken.failure();
        }
    } else {
        QJsonParseError error;
        const QJsonDocument json = QJsonDocument::fromJson(*list, &error);
        if (!json.isObject())
            return formatFailure(QStringLiteral("список файлов пакета («media») не разбирается: это не объект JSON"));
        const QJsonObject object = json.object();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it.value().isString())
                return formatFailure(QStringLiteral("список файлов пакета («media») испорчен: у «%1» не имя файла")
                                         .arg(shown(it.key())));
            if (files::Outcome<void> taken = take(it.value().toString(), {it.key(), -1}); !taken)
                return taken.failure();
        }
    }
    // Only the files the package holds.
    QStringList held;
    for (const QString &name : names)
        if (stored.contains(name))
            held << name;
    if (held.isEmpty())
        return std::shared_ptr<const MediaSource>();
    return std::shared_ptr<const MediaSource>(
        std::make_shared<PackageMedia>(package, archive, newest, std::move(held), std::move(stored)));
}

// The collection unpacked into a temporary file of its own, checked to be an SQLite database.
files::Outcome<void> unpackCollection(const ZipArchive &archive, const QString &entry, bool zstd,
                                      const AnkiPackage::Limits &limits, QTemporaryFile &file)
{
    if (!file.open())
        return writeFailure(file.fileTemplate(), file.errorString());
    qint64 written = 0;
    const ZipArchive::Piece put = [&](const char *bytes, qsizetype size) -> files::Outcome<void> {
        written += size;
        if (written > limits.collectionBytes)
            return formatFailure(
                QStringLiteral("«%1» распаковывается больше чем в %2").arg(entry, sizeText(limits.collectionBytes)));
        if (file.write(bytes, size) != size)
            return writeFailure(file.fileName(), file.errorString());
        return {};
    };
    if (zstd) {
        ZstdUnpacking unpacking(entry, limits.collectionBytes, put);
        if (files::Outcome<void> read = archive.readPieces(
                entry, [&](const char *bytes, qsizetype size) { return unpacking.feed(bytes, size); });
            !read)
            return read;
        if (files::Outcome<void> ended = unpacking.finish(); !ended)
            return ended;
    } else if (files::Outcome<void> read = archive.readPieces(entry, put); !read) {
        return read;
    }
    if (!file.flush())
        return writeFailure(file.fileName(), file.errorString());
    file.seek(0);
    if (file.read(16) != QByteArray("SQLite format 3\0", 16))
        return formatFailure(QStringLiteral("«%1» в пакете — не база данных SQLite").arg(entry));
    return {};
}

int compareUnicase(void *, int leftSize, const void *left, int rightSize, const void *right)
{
    return QString::fromUtf8(static_cast<const char *>(left), leftSize)
        .compare(QString::fromUtf8(static_cast<const char *>(right), rightSize), Qt::CaseInsensitive);
}

QString textAt(sqlite3_stmt *row, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, column)),
                             sqlite3_column_bytes(row, column));
}

// The collection's database, opened read-only; its queries' failures say
// which collection does not read.
class Collection {
public:
    explicit Collection(QString entry) : m_entry(std::move(entry)) {}

    files::Outcome<void> open(const QString &path)
    {
        sqlite3 *raw = nullptr;
        const QByteArray uri = QUrl::fromLocalFile(path).toEncoded() + "?immutable=1";
        const int opened = sqlite3_open_v2(uri.constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        m_db.reset(raw);
        if (opened != SQLITE_OK)
            return failure();
        // A schema from elsewhere runs no functions of ours, and the newer
        // schema's names are sorted by a collation of Anki's.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_create_collation_v2(raw, "unicase", SQLITE_UTF8, nullptr, compareUnicase, nullptr);
        if (files::Outcome<void> pragma = each("PRAGMA trusted_schema=OFF", [](sqlite3_stmt *) {}); !pragma)
            return pragma;
        // Anki's collections hold neither triggers nor views; a database that
        // does is not run at all.
        QString refused;
        if (files::Outcome<void> checked =
                each("SELECT type, name, sql FROM sqlite_master WHERE type IN ('trigger', 'view') OR "
                     "upper(ltrim(sql)) LIKE 'CREATE VIRTUAL%'",
                     [&](sqlite3_stmt *row) {
                         if (!refused.isEmpty())
                             return;
                         const QString type = textAt(row, 0);
                         const QString what = type == u"trigger" ? QStringLiteral("триггер")
                                              : type == u"view"  ? QStringLiteral("представление")
                                                                : QStringLiteral("виртуальная таблица");
                         refused = QStringLiteral("в коллекции «%1» есть %2 «%3» — в коллекциях Anki их не бывает, "
                                                  "такая база не открывается")
                                       .arg(m_entry, what, shown(textAt(row, 1)));
                     });
            !checked)
            return checked;
        if (!refused.isEmpty())
            return formatFailure(refused);
        return {};
    }

    files::Outcome<bool> hasTable(const char *name)
    {
        bool found = false;
        const QByteArray sql = QByteArray("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '") + name + "'";
        if (files::Outcome<void> read = each(sql.constData(), [&](sqlite3_stmt *) { found = true; }); !read)
            return read.failure();
        return found;
    }

    // Runs `sql`, handing each row to `row`.
    files::Outcome<void> each(const char *sql, const std::function<void(sqlite3_stmt *)> &row)
    {
        sqlite3_stmt *raw = nullptr;
        if (sqlite3_prepare_v2(m_db.get(), sql, -1, &raw, nullptr) != SQLITE_OK)
            return failure();
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(raw, sqlite3_finalize);
        for (;;) {
            const int stepped = sqlite3_step(raw);
            if (stepped == SQLITE_DONE)
                return {};
            if (stepped != SQLITE_ROW)
                return failure();
            row(raw);
        }
    }

    const QString &entry() const { return m_entry; }

private:
    files::Failure failure() const
    {
        return formatFailure(QStringLiteral("коллекция «%1» не читается как база данных (%2)")
                                 .arg(m_entry, QString::fromUtf8(m_db ? sqlite3_errmsg(m_db.get()) : "")));
    }

    struct Close {
        void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
    };
    QString m_entry;
    std::unique_ptr<sqlite3, Close> m_db;
};

struct Layout {
    QHash<qint64, QStringList> fieldNames; // by note type
    QHash<qint64, QString> decks;          // by deck, nested decks as "A::B"
};

// Note types and decks as JSON in the table "col", as older collections keep them.
files::Outcome<Layout> readLayoutFromJson(Collection &collection)
{
    QByteArray models;
    QByteArray decks;
    bool found = false;
    if (files::Outcome<void> read = collection.each("SELECT models, decks FROM col LIMIT 1",
                                                    [&](sqlite3_stmt *row) {
                                                        found = true;
                                                        models = textAt(row, 0).toUtf8();
                                                        decks = textAt(row, 1).toUtf8();
                                                    });
        !read)
        return read.failure();
    if (!found)
        return formatFailure(QStringLiteral("в коллекции «%1» пуста таблица col").arg(collection.entry()));
    const QJsonDocument modelsJson = QJsonDocument::fromJson(models);
    const QJsonDocument decksJson = QJsonDocument::fromJson(decks);
    if (!modelsJson.isObject())
        return formatFailure(
            QStringLiteral("в коллекции «%1» не разбираются типы записей (col.models)").arg(collection.entry()));
    if (!decksJson.isObject())
        return formatFailure(
            QStringLiteral("в коллекции «%1» не разбираются колоды (col.decks)").arg(collection.entry()));
    Layout layout;
    const QJsonObject types = modelsJson.object();
    for (auto it = types.begin(); it != types.end(); ++it) {
        std::map<int, QString> byOrder;
        const QJsonArray fields = it.value().toObject().value(QStringLiteral("flds")).toArray();
        for (qsizetype i = 0; i < fields.size() && i < kMaxFields; ++i) {
            const QJsonObject field = fields.at(i).toObject();
            byOrder.emplace(field.value(QStringLiteral("ord")).toInt(int(i)),
                            field.value(QStringLiteral("name")).toString());
        }
        QStringList names;
        for (const auto &[order, name] : byOrder)
            names << name;
        layout.fieldNames.insert(it.key().toLongLong(), names);
    }
    const QJsonObject deckObjects = decksJson.object();
    for (auto it = deckObjects.begin(); it != deckObjects.end(); ++it)
        layout.decks.insert(it.key().toLongLong(), it.value().toObject().value(QStringLiteral("name")).toString());
    return layout;
}

// Note types and decks in tables of their own, as newer collections keep them.
files::Outcome<Layout> readLayoutFromTables(Collection &collection)
{
    Layout layout;
    if (files::Outcome<void> read = collection.each("SELECT ntid, name FROM fields ORDER BY ntid, ord",
                                                    [&](sqlite3_stmt *row) {
                                                        QStringList &names =
                                                            layout.fieldNames[sqlite3_column_int64(row, 0)];
                                                        if (names.size() < kMaxFields)
                                                            names << textAt(row, 1);
                                                    });
        !read)
        return read.failure();
    if (files::Outcome<void> read =
            collection.each("SELECT id, name FROM decks",
                            [&](sqlite3_stmt *row) {
                                layout.decks.insert(sqlite3_column_int64(row, 0),
                                                    textAt(row, 1).replace(u'\x1f', QStringLiteral("::")));
                            });
        !read)
        return read.failure();
    return layout;
}

files::Outcome<NoteTable> readNotes(Collection &collection)
{
    for (const char *table : {"notes", "cards"}) {
        const files::Outcome<bool> has = collection.hasTable(table);
        if (!has)
            return has.failure();
        if (!*has)
            return formatFailure(
                QStringLiteral("в коллекции «%1» нет таблицы %2").arg(collection.entry(), QString::fromLatin1(table)));
    }
    const files::Outcome<bool> notetypes = collection.hasTable("notetypes");
    if (!notetypes)
        return notetypes.failure();
    const files::Outcome<Layout> layout =
        *notetypes ? readLayoutFromTables(collection) : readLayoutFromJson(collection);
    if (!layout)
        return layout.failure();

    // The deck of each note's first card.
    QHash<qint64, qint64> deckOf;
    if (files::Outcome<void> read = collection.each("SELECT nid, did FROM cards ORDER BY nid, ord, id",
                                                    [&](sqlite3_stmt *row) {
                                                        const qint64 note = sqlite3_column_int64(row, 0);
                                                        if (!deckOf.contains(note))
                                                            deckOf.insert(note, sqlite3_column_int64(row, 1));
                                                    });
        !read)
        return read.failure();

    NoteTable table;
    table.html = true;
    std::vector<qint64> typeOf;
    qsizetype width = 0;
    qint64 cells = 0;
    QString refused;
    if (files::Outcome<void> read =
            collection.each("SELECT id, mid, tags, flds FROM notes ORDER BY id",
                            [&](sqlite3_stmt *row) {
                                if (!refused.isEmpty())
                                    return;
                                Note note;
                                note.fields = textAt(row, 3).split(u'\x1f');
                                if (note.fields.size() > kMaxFields) {
                                    refused = QStringLiteral("в коллекции «%1» у записи %2 больше %3 полей")
                                                  .arg(collection.entry())
                                                  .arg(table.notes.size() + 1)
                                                  .arg(kMaxFields);
                                    return;
                                }
                                cells += note.fields.size();
                                if (cells > kMaxCells) {
                                    refused = QStringLiteral("в коллекции «%1» больше %2 полей во всех записях")
                                                  .arg(collection.entry())
                                                  .arg(kMaxCells);
                                    return;
                                }
                                note.tags = textAt(row, 2).split(u' ', Qt::SkipEmptyParts);
                                note.deck = layout->decks.value(deckOf.value(sqlite3_column_int64(row, 0), -1));
                                width = std::max(width, note.fields.size());
                                typeOf.push_back(sqlite3_column_int64(row, 1));
                                table.notes.push_back(std::move(note));
                            });
        !read)
        return read.failure();
    if (!refused.isEmpty())
        return formatFailure(refused);
    if (table.notes.empty())
        return formatFailure(QStringLiteral("в коллекции «%1» нет ни одной записи").arg(collection.entry()));

    // The names of the note type with the most notes; the first such on a tie.
    QHash<qint64, qsizetype> count;
    std::vector<qint64> types;
    for (qint64 type : typeOf)
        if (count[type]++ == 0)
            types.push_back(type);
    qint64 chosen = types.front();
    for (qint64 type : types)
        if (count.value(type) > count.value(chosen))
            chosen = type;
    table.fieldNames = layout->fieldNames.value(chosen).mid(0, width);
    width = std::max(width, table.fieldNames.size());
    if (width * qint64(table.notes.size()) > kMaxCells)
        return formatFailure(
            QStringLiteral("в коллекции «%1» больше %2 полей во всех записях").arg(collection.entry()).arg(kMaxCells));
    while (table.fieldNames.size() < width)
        table.fieldNames << QStringLiteral("Поле %1").arg(table.fieldNames.size() + 1);
    for (Note &note : table.notes)
        while (note.fields.size() < width)
            note.fields << QString();
    return table;
}

// The package's version from its "meta" entry; 1 (the oldest) without one.
files::Outcome<int> readVersion(const ZipArchive &archive)
{
    if (!archive.contains(kMeta))
        return 1;
    const files::Outcome<QByteArray> bytes = readEntry(archive, kMeta, false, kMetaBytes);
    if (!bytes)
        return bytes.failure();
    zauch::anki::PackageMetadata meta;
    if (!meta.ParseFromArray(bytes->constData(), int(bytes->size())))
        return formatFailure(QStringLiteral("описание пакета («meta») не разбирается"));
    if (fieldOfWrongType(wireFields(bytes->toStdString()), {{1, WireFormatLite::WIRETYPE_VARINT}}))
        return formatFailure(QStringLiteral("описание пакета («meta») испорчено: версия записана не числом"));
    const int version = int(meta.version());
    if (version < 1 || version > 3)
        return formatFailure(
            QStringLiteral("версия пакета %1 не знакома: Заучник читает пакеты Anki версий 1–3").arg(version));
    return version;
}

files::Outcome<NoteTable> readPackage(const QString &path, const AnkiPackage::Limits &limits)
{
    files::Outcome<ZipArchive> archive = ZipArchive::open(path, limits.archive);
    if (!archive)
        return archive.failure();
    const files::Outcome<int> version = readVersion(*archive);
    if (!version)
        return version.failure();
    const bool newest = *version == 3;
    QString entry;
    if (newest) {
        if (!archive->contains(kNewest))
            return formatFailure(QStringLiteral("в пакете нет коллекции %1").arg(kNewest));
        entry = kNewest;
    } else if (archive->contains(kNewest)) {
        // Older programs see the dummy collection of such a package, this one
        // would see nothing it understands.
        return formatFailure(QStringLiteral("в пакете есть коллекция %1, но его описание («meta») не говорит о "
                                            "версии 3")
                                 .arg(kNewest));
    } else if (archive->contains(kLegacy2)) {
        entry = kLegacy2;
    } else if (archive->contains(kLegacy1)) {
        entry = kLegacy1;
    } else {
        return formatFailure(QStringLiteral("в пакете нет коллекции (collection.anki21b, collection.anki21 или "
                                            "collection.anki2) — это не пакет Anki"));
    }

    QTemporaryFile file;
    if (files::Outcome<void> unpacked = unpackCollection(*archive, entry, newest, limits, file); !unpacked)
        return unpacked.failure();
    Collection collection(entry);
    if (files::Outcome<void> opened = collection.open(file.fileName()); !opened)
        return opened.failure();
    files::Outcome<NoteTable> notes = readNotes(collection);
    if (!notes)
        return notes;
    files::Outcome<std::shared_ptr<const MediaSource>> media = readMedia(path, *archive, newest, limits);
    if (!media)
        return media.failure();
    notes->media = std::move(*media);
    return notes;
}

} // namespace

files::Outcome<NoteTable> AnkiPackage::read(const QString &path, const Limits &limits)
{
    files::Outcome<NoteTable> notes = readPackage(path, limits);
    if (notes)
        return notes;
    files::Failure f = notes.failure();
    f.path = files::localPath(path);
    return f;
}

} // namespace import
