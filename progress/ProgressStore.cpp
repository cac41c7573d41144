// The learner's progress in "Прогресс.sqlite": each word's memory and next review, every answer, and the words shown and revealed each day.
#include "progress/ProgressStore.h"

#include "progress/SqliteLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace progress {

namespace {

const Sqlite &sq() { return SqliteLibrary::api(); }

// Connections are closed with sqlite3_close_v2: one closed while a statement
// of it is still alive goes with that statement's end, never left open.

// A prepared statement, finalized when it goes.
class Statement {
public:
    Statement(sqlite3 *db, const char *sql) { sq().prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sq().finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    bool ok() const { return m_stmt != nullptr; }
    Statement &bind(int i, qint64 v)
    {
        sq().bind_int64(m_stmt, i, v);
        return *this;
    }
    Statement &bind(int i, double v)
    {
        sq().bind_double(m_stmt, i, v);
        return *this;
    }
    Statement &bind(int i, const QString &v)
    {
        const QByteArray utf8 = v.toUtf8();
        sq().bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement &bindNull(int i)
    {
        sq().bind_null(m_stmt, i);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return m_stmt ? sq().step(m_stmt) : SQLITE_ERROR; }
    qint64 integer(int c) const { return sq().column_int64(m_stmt, c); }
    double real(int c) const { return sq().column_double(m_stmt, c); }
    bool isNull(int c) const { return sq().column_type(m_stmt, c) == SQLITE_NULL; }
    QString text(int c) const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sq().column_text(m_stmt, c)),
                                 sq().column_bytes(m_stmt, c));
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// Moments are read in UTC: the local time zone, looked up for each of a
// hundred thousand words, would cost more than all the rest of their reading.
QDateTime fromSeconds(qint64 s) { return QDateTime::fromSecsSinceEpoch(s, Qt::UTC); }

// The schema, one step per version: step i brings version i to i + 1.
const char *const kMigrations[] = {
    // 1: dictionaries by path; words by their identity within one; the
    // review log; the words shown and translations revealed each day.
    "CREATE TABLE dictionaries(id INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE);"
    "CREATE TABLE words(id INTEGER PRIMARY KEY,"
    " dictionary INTEGER NOT NULL REFERENCES dictionaries(id), identity TEXT NOT NULL,"
    " stability REAL NOT NULL, difficulty REAL NOT NULL, last_review INTEGER NOT NULL, due INTEGER NOT NULL,"
    " reviews INTEGER NOT NULL, lapses INTEGER NOT NULL, UNIQUE(dictionary, identity));"
    "CREATE INDEX words_due ON words(dictionary, due);"
    "CREATE TABLE reviews(id INTEGER PRIMARY KEY, word INTEGER NOT NULL REFERENCES words(id),"
    " time INTEGER NOT NULL, answer INTEGER NOT NULL, elapsed_days INTEGER NOT NULL,"
    " stability_before REAL, difficulty_before REAL, stability_after REAL NOT NULL,"
    " difficulty_after REAL NOT NULL, due INTEGER NOT NULL);"
    "CREATE INDEX reviews_word ON reviews(word);"
    "CREATE TABLE daily(day TEXT NOT NULL, dictionary INTEGER NOT NULL REFERENCES dictionaries(id),"
    " shown INTEGER NOT NULL DEFAULT 0, revealed INTEGER NOT NULL DEFAULT 0,"
    " PRIMARY KEY(day, dictionary)) WITHOUT ROWID;",
    // 2: how many lines each dictionary has (its new words are the ones not
    // yet answered); each review's due time before it, filled in for the
    // reviews already logged, so that on-time reviews can be told apart;
    // reviews found by time; what was done once, such as taking in the old
    // statistics file.
    "ALTER TABLE dictionaries ADD COLUMN lines INTEGER;"
    "ALTER TABLE reviews ADD COLUMN due_before INTEGER;"
    "UPDATE reviews SET due_before = (SELECT p.due FROM reviews p WHERE p.word = reviews.word AND p.id < reviews.id"
    " ORDER BY p.id DESC LIMIT 1);"
    "CREATE INDEX reviews_time ON reviews(time);"
    "CREATE TABLE done(what TEXT PRIMARY KEY, time INTEGER NOT NULL) WITHOUT ROWID;",
    // 3: the language the user chose for each dictionary's words to be said
    // in ("de", "en_GB"); NULL while the program guesses it from the letters.
    "ALTER TABLE dictionaries ADD COLUMN speech_language TEXT;",
};
static_assert(std::size(kMigrations) == ProgressStore::kSchemaVersion);

quint32 bigEndian(const QByteArray &b, int at, int n)
{
    quint32 v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

// What the first bytes of an existing file say of it: empty when it may be
// an SQLite database whole, else why it is not one.
QString headerProblem(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {}; // what cannot be read is told by SQLite itself
    const QByteArray head = f.read(100);
    if (head.isEmpty())
        return {}; // an empty file becomes a new database
    if (head.size() < 100 || !head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return QStringLiteral("не является базой данных SQLite");
    quint32 pageSize = bigEndian(head, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 pages = bigEndian(head, 28, 4);
    // The page count is to be trusted only when written by the same change as the file.
    const bool countValid = bigEndian(head, 24, 4) == bigEndian(head, 92, 4) && pages > 0;
    if (countValid && quint64(f.size()) < quint64(pageSize) * pages)
        return QStringLiteral("обрезан: в нём %1 байт из %2").arg(f.size()).arg(quint64(pageSize) * pages);
    return {};
}

QString sqliteReason(sqlite3 *db, int code)
{
    switch (code & 0xFF) {
    case SQLITE_FULL: return QStringLiteral("на диске нет места");
    case SQLITE_READONLY: return QStringLiteral("файл нельзя изменить");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("файл занят другой программой");
    case SQLITE_CANTOPEN: return QStringLiteral("файл нельзя открыть");
    case SQLITE_IOERR: return QStringLiteral("ошибка ввода-вывода");
    default: return db ? QString::fromUtf8(sq().errmsg(db)) : QString::fromUtf8(sq().errstr(code));
    }
}

} // namespace

ProgressStore::ProgressStore(QString path, Access access) : m_path(std::move(path))
{
    if (openFile(access) && access == Access::ReadWrite && !prepareSchema() && m_db) {
        sq().close_v2(m_db);
        m_db = nullptr;
    }
    if (m_db && access == Access::ReadOnly) {
        Statement v(m_db, "PRAGMA user_version");
        const int version = v.step() == SQLITE_ROW ? int(v.integer(0)) : -1;
        if (version < 1 || version > kSchemaVersion) {
            m_problem = version > kSchemaVersion
                            ? QStringLiteral("Файл прогресса «%1» записан более новой версией программы.").arg(m_path)
                            : QStringLiteral("В файле «%1» нет прогресса.").arg(m_path);
            sq().close_v2(m_db);
            m_db = nullptr;
        }
    }
}

ProgressStore::~ProgressStore()
{
    if (m_db)
        sq().close_v2(m_db);
}

bool ProgressStore::openFile(Access access)
{
    const QFileInfo info(m_path);
    const QString off = QStringLiteral(" Интервальное повторение выключено.");
    if (!m_sqlite.ok()) {
        m_problem = QStringLiteral("Файл прогресса «%1» не открыт: %2.").arg(m_path, m_sqlite.error()) + off;
        return false;
    }
    if (info.isDir()) {
        m_problem = QStringLiteral("На месте файла прогресса «%1» — папка.").arg(m_path) + off;
        return false;
    }
    if (info.exists()) {
        if (const QString why = headerProblem(m_path); !why.isEmpty()) {
            // Only a store that writes moves a file aside; a reader leaves it be.
            if (access == Access::ReadWrite)
                moveAside(why);
            else
                m_problem = QStringLiteral("Файл прогресса «%1» %2.").arg(m_path, why);
            return false;
        }
    } else if (access == Access::ReadOnly) {
        m_problem = QStringLiteral("Файла прогресса «%1» нет.").arg(m_path);
        return false;
    }
    // A database is written beside itself too (its journal), so its folder
    // must take new files as well.
    if (access == Access::ReadWrite &&
        ((info.exists() && !info.isWritable()) || !QFileInfo(info.absolutePath()).isWritable())) {
        m_problem = QStringLiteral("Файл прогресса «%1» нельзя изменить: он или его папка только для чтения.")
                        .arg(m_path) +
                    off;
        return false;
    }
    // A new file is its user's alone (its journal files take its rights);
    // SQLite makes an empty file a database.
    if (!info.exists() && access == Access::ReadWrite) {
        QFile made(m_path);
        made.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    const QByteArray name = QFile::encodeName(m_path);
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sq().open_v2(name.constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        m_problem = QStringLiteral("Файл прогресса «%1» не открыт: %2.").arg(m_path, sqliteReason(m_db, rc)) + off;
        sq().close_v2(m_db);
        m_db = nullptr;
        return false;
    }
    // Another program answering at the same moment is waited for.
    sq().busy_timeout(m_db, 5000);
    return true;
}

bool ProgressStore::prepareSchema()
{
    const QString off = QStringLiteral(" Интервальное повторение выключено.");
    int version = -1;
    {
        Statement v(m_db, "PRAGMA user_version");
        const int rc = v.step();
        if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
            sq().close_v2(m_db);
            m_db = nullptr;
            moveAside(QStringLiteral("не является базой данных SQLite"));
            return false;
        }
        if (rc == SQLITE_ROW)
            version = int(v.integer(0));
    }
    if (version < 0) {
        fail(QStringLiteral("Файл прогресса «%1» не прочитан").arg(m_path));
        m_problem += off;
        return false;
    }
    if (version > kSchemaVersion) {
        m_problem = QStringLiteral("Файл прогресса «%1» записан более новой версией программы (схема %2, эта "
                                   "знает %3); он оставлен как есть.")
                        .arg(m_path)
                        .arg(version)
                        .arg(kSchemaVersion) +
                    off;
        return false;
    }
    if (version == 0) {
        // A database of somebody else's tables is not ours to fill.
        Statement tables(m_db, "SELECT count(*) FROM sqlite_master");
        if (tables.step() == SQLITE_ROW && tables.integer(0) > 0) {
            sq().close_v2(m_db);
            m_db = nullptr;
            moveAside(QStringLiteral("не является файлом прогресса Заучника"));
            return false;
        }
    }
    // Only now is the file written to. WAL: readers do not wait for the
    // writer, and a commit is one append; FULL: the commit is on disk when
    // it returns.
    {
        char *err = nullptr;
        const int wal = sq().exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, &err);
        sq().free(err);
        if (wal != SQLITE_OK || !exec("PRAGMA synchronous=FULL") || !exec("PRAGMA foreign_keys=ON")) {
            m_problem = QStringLiteral("Файл прогресса «%1» не открыт: %2.").arg(m_path, sqliteReason(m_db, wal)) + off;
            return false;
        }
    }
    for (; version < kSchemaVersion; ++version) {
        const QString pragma = QStringLiteral("PRAGMA user_version=%1").arg(version + 1);
        if (!exec("BEGIN IMMEDIATE") || !exec(kMigrations[version]) || !exec(pragma.toUtf8().constData()) ||
            !exec("COMMIT")) {
            fail(QStringLiteral("Файл прогресса «%1» не подготовлен").arg(m_path));
            m_problem += off;
            exec("ROLLBACK");
            return false;
        }
    }
    return true;
}

bool ProgressStore::exec(const char *sql)
{
    char *err = nullptr;
    const int rc = sq().exec(m_db, sql, nullptr, nullptr, &err);
    sq().free(err);
    return rc == SQLITE_OK;
}

bool ProgressStore::fail(const QString &what)
{
    m_problem = QStringLiteral("%1: %2.").arg(what, sqliteReason(m_db, sq().extended_errcode(m_db)));
    return false;
}

void ProgressStore::moveAside(const QString &why)
{
    const QString aside =
        m_path + QStringLiteral(".повреждён-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The database's journal files go with it: they belong to it alone.
    const bool moved = QFile::rename(m_path, aside);
    if (moved) {
        for (const char *tail : {"-wal", "-shm"})
            if (QFileInfo::exists(m_path + QLatin1String(tail)))
                QFile::rename(m_path + QLatin1String(tail), aside + QLatin1String(tail));
        m_movedAside = aside;
        m_problem = QStringLiteral("Файл прогресса «%1» %2. Он переименован в «%3»; при следующем запуске прогресс "
                                   "начнётся заново. Интервальное повторение выключено.")
                        .arg(m_path, why, aside);
    } else {
        m_problem = QStringLiteral("Файл прогресса «%1» %2, и переименовать его не удалось. Интервальное "
                                   "повторение выключено.")
                        .arg(m_path, why);
    }
}

qint64 ProgressStore::dictionaryId(const QString &dictionary, bool create)
{
    if (create) {
        Statement add(m_db, "INSERT OR IGNORE INTO dictionaries(path) VALUES(?)");
        if (add.bind(1, dictionary).step() != SQLITE_DONE)
            return -1;
    }
    Statement find(m_db, "SELECT id FROM dictionaries WHERE path = ?");
    return find.bind(1, dictionary).step() == SQLITE_ROW ? find.integer(0) : -1;
}

std::vector<ProgressStore::WordProgress> ProgressStore::words(const QString &dictionary) const
{
    std::vector<WordProgress> out;
    if (!m_db)
        return out;
    // The table read in its own order, one page after another: through the
    // index, each word would be a look-up of its own.
    Statement q(m_db, "SELECT w.identity, w.stability, w.difficulty, w.last_review, w.due, w.reviews, w.lapses"
                      " FROM words w NOT INDEXED WHERE w.dictionary = (SELECT id FROM dictionaries WHERE path = ?)"
                      " ORDER BY w.id");
    q.bind(1, dictionary);
    while (q.step() == SQLITE_ROW)
        out.push_back({q.text(0), {q.real(1), q.real(2)}, fromSeconds(q.integer(3)), fromSeconds(q.integer(4)),
                       int(q.integer(5)), int(q.integer(6))});
    return out;
}

std::optional<ProgressStore::WordProgress> ProgressStore::word(const QString &dictionary,
                                                               const QString &identity) const
{
    if (!m_db)
        return std::nullopt;
    Statement q(m_db, "SELECT w.stability, w.difficulty, w.last_review, w.due, w.reviews, w.lapses"
                      " FROM words w JOIN dictionaries d ON d.id = w.dictionary WHERE d.path = ? AND w.identity = ?");
    q.bind(1, dictionary).bind(2, identity);
    if (q.step() != SQLITE_ROW)
        return std::nullopt;
    return WordProgress{identity,
                        {q.real(0), q.real(1)},
                        fromSeconds(q.integer(2)),
                        fromSeconds(q.integer(3)),
                        int(q.integer(4)),
                        int(q.integer(5))};
}

int ProgressStore::elapsedDays(const QDateTime &from, const QDateTime &to)
{
    return int(std::max<qint64>(0, from.toLocalTime().date().daysTo(to.toLocalTime().date())));
}

std::optional<ProgressStore::WordProgress> ProgressStore::answer(const QString &dictionary, const QString &identity,
                                                                 Grade grade, const QDateTime &now,
                                                                 const Fsrs &fsrs)
{
    if (!m_db)
        return std::nullopt;
    std::optional<WordProgress> written;
    const bool ok = transaction(QStringLiteral("Ответ не записан в файл прогресса «%1»").arg(m_path), [&] {
        const qint64 dict = dictionaryId(dictionary, true);
        if (dict < 0)
            return false;
        const std::optional<WordProgress> before = word(dictionary, identity);
        const int elapsed = before ? elapsedDays(before->lastReview, now) : 0;
        const Fsrs::Review r =
            fsrs.review(before ? std::optional<Memory>(before->memory) : std::nullopt, elapsed, grade);
        const WordProgress after{identity,
                                 r.memory,
                                 now,
                                 now.addDays(r.days),
                                 (before ? before->reviews : 0) + 1,
                                 (before ? before->lapses : 0) + (before && grade == Grade::Again ? 1 : 0)};
        Statement put(m_db, "INSERT INTO words(dictionary, identity, stability, difficulty, last_review, due, reviews,"
                            " lapses) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT(dictionary, identity) DO"
                            " UPDATE SET stability = ?3, difficulty = ?4, last_review = ?5, due = ?6, reviews = ?7,"
                            " lapses = ?8 RETURNING id");
        put.bind(1, dict)
            .bind(2, identity)
            .bind(3, after.memory.stability)
            .bind(4, after.memory.difficulty)
            .bind(5, now.toSecsSinceEpoch())
            .bind(6, after.due.toSecsSinceEpoch())
            .bind(7, qint64(after.reviews))
            .bind(8, qint64(after.lapses));
        if (put.step() != SQLITE_ROW)
            return false;
        const qint64 wordId = put.integer(0);
        if (put.step() != SQLITE_DONE)
            return false;
        Statement log(m_db, "INSERT INTO reviews(word, time, answer, elapsed_days, stability_before,"
                            " difficulty_before, stability_after, difficulty_after, due, due_before)"
                            " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        log.bind(1, wordId).bind(2, now.toSecsSinceEpoch()).bind(3, qint64(grade)).bind(4, qint64(elapsed));
        if (before)
            log.bind(5, before->memory.stability).bind(6, before->memory.difficulty);
        else
            log.bindNull(5).bindNull(6);
        log.bind(7, after.memory.stability).bind(8, after.memory.difficulty).bind(9, after.due.toSecsSinceEpoch());
        if (before)
            log.bind(10, before->due.toSecsSinceEpoch());
        else
            log.bindNull(10);
        if (log.step() != SQLITE_DONE)
            return false;
        written = after;
        return true;
    });
    if (!ok)
        return std::nullopt;
    return written;
}

int ProgressStore::firstAnswersOn(const QString &dictionary, const QDate &day) const
{
    if (!m_db)
        return 0;
    // By the day's answers, not by the dictionary's words and all their answers.
    Statement q(m_db, "SELECT count(*) FROM reviews r INDEXED BY reviews_time JOIN words w ON w.id = r.word"
                      " JOIN dictionaries d ON d.id = w.dictionary WHERE d.path = ? AND r.stability_before IS NULL"
                      " AND r.time >= ? AND r.time < ?");
    q.bind(1, dictionary)
        .bind(2, day.startOfDay().toSecsSinceEpoch())
        .bind(3, day.addDays(1).startOfDay().toSecsSinceEpoch());
    return q.step() == SQLITE_ROW ? int(q.integer(0)) : 0;
}

std::vector<ProgressStore::Answer> ProgressStore::answers(const QString &dictionary) const
{
    std::vector<Answer> out;
    if (!m_db)
        return out;
    Statement q(m_db, "SELECT w.identity, r.time, r.answer, r.elapsed_days, r.stability_before, r.difficulty_before,"
                      " r.stability_after, r.difficulty_after, r.due FROM reviews r JOIN words w ON w.id = r.word"
                      " JOIN dictionaries d ON d.id = w.dictionary WHERE d.path = ? ORDER BY r.id");
    q.bind(1, dictionary);
    while (q.step() == SQLITE_ROW) {
        Answer a;
        a.identity = q.text(0);
        a.time = fromSeconds(q.integer(1));
        a.grade = Grade(q.integer(2));
        a.elapsedDays = int(q.integer(3));
        if (!q.isNull(4))
            a.before = Memory{q.real(4), q.real(5)};
        a.after = {q.real(6), q.real(7)};
        a.due = fromSeconds(q.integer(8));
        out.push_back(a);
    }
    return out;
}

bool ProgressStore::transaction(const QString &what, const std::function<bool()> &work)
{
    if (!m_db)
        return false;
    if (!exec("BEGIN IMMEDIATE"))
        return fail(what);
    if (!work() || !exec("COMMIT")) {
        fail(what);
        exec("ROLLBACK");
        return false;
    }
    m_problem.clear();
    return true;
}

void ProgressStore::relaxDurability()
{
    if (m_db)
        exec("PRAGMA synchronous=NORMAL");
}

bool ProgressStore::setLineCount(const QString &dictionary, qint64 lines)
{
    return transaction(QStringLiteral("Размер словаря не записан в файл прогресса «%1»").arg(m_path), [&] {
        const qint64 dict = dictionaryId(dictionary, true);
        Statement put(m_db, "UPDATE dictionaries SET lines = ? WHERE id = ?");
        return dict >= 0 && put.bind(1, lines).bind(2, dict).step() == SQLITE_DONE;
    });
}

QString ProgressStore::speechLanguage(const QString &dictionary) const
{
    if (!m_db)
        return {};
    // A file of an older schema opened only to be read has no such column:
    // the statement is not made, and no language is chosen.
    Statement q(m_db, "SELECT speech_language FROM dictionaries WHERE path = ?");
    q.bind(1, dictionary);
    return q.step() == SQLITE_ROW && !q.isNull(0) ? q.text(0) : QString();
}

bool ProgressStore::setSpeechLanguage(const QString &dictionary, const QString &code)
{
    return transaction(QStringLiteral("Язык произношения не записан в файл прогресса «%1»").arg(m_path), [&] {
        // A choice taken back from a dictionary the file does not know leaves nothing to clear.
        const qint64 dict = dictionaryId(dictionary, !code.isEmpty());
        if (dict < 0)
            return code.isEmpty();
        Statement put(m_db, "UPDATE dictionaries SET speech_language = ? WHERE id = ?");
        if (code.isEmpty())
            put.bindNull(1);
        else
            put.bind(1, code);
        return put.bind(2, dict).step() == SQLITE_DONE;
    });
}

bool ProgressStore::count(const QString &dictionary, const QDate &day, qint64 shown, qint64 revealed)
{
    return transaction(QStringLiteral("Статистика не записана в файл прогресса «%1»").arg(m_path),
                       [&] { return addDaily(dictionary, day, shown, revealed); });
}

bool ProgressStore::addDaily(const QString &dictionary, const QDate &day, qint64 shown, qint64 revealed)
{
    const qint64 dict = dictionaryId(dictionary, true);
    // A count stops at the most a day's count can be rather than overflow.
    Statement add(m_db, "INSERT INTO daily(day, dictionary, shown, revealed) VALUES(?1, ?2, min(?3, ?5), min(?4, ?5))"
                        " ON CONFLICT(day, dictionary) DO UPDATE SET shown = min(shown + min(?3, ?5), ?5),"
                        " revealed = min(revealed + min(?4, ?5), ?5)");
    add.bind(1, day.toString(Qt::ISODate))
        .bind(2, dict)
        .bind(3, shown)
        .bind(4, revealed)
        .bind(5, kMaxCount);
    return dict >= 0 && add.step() == SQLITE_DONE;
}

std::vector<ProgressStore::DailyCount> ProgressStore::daily() const
{
    std::vector<DailyCount> out;
    if (!m_db)
        return out;
    Statement q(m_db, "SELECT y.day, d.path, y.shown, y.revealed FROM daily y JOIN dictionaries d ON d.id = y.dictionary"
                      " ORDER BY y.day, d.path");
    while (q.step() == SQLITE_ROW)
        out.push_back({QDate::fromString(q.text(0), Qt::ISODate), q.text(1), q.integer(2), q.integer(3)});
    return out;
}

ProgressStore::Import ProgressStore::importOnce(const QString &what, const std::vector<DailyCount> &rows)
{
    bool already = false;
    const bool ok = transaction(QStringLiteral("Старая статистика не перенесена в файл прогресса «%1»").arg(m_path), [&] {
        Statement seen(m_db, "SELECT 1 FROM done WHERE what = ?");
        if (seen.bind(1, what).step() == SQLITE_ROW) {
            already = true;
            return true;
        }
        for (const DailyCount &row : rows)
            if (!addDaily(row.dictionary, row.day, row.shown, row.revealed))
                return false;
        Statement mark(m_db, "INSERT INTO done(what, time) VALUES(?, ?)");
        return mark.bind(1, what).bind(2, QDateTime::currentSecsSinceEpoch()).step() == SQLITE_DONE;
    });
    return !ok ? Import::Failed : already ? Import::AlreadyDone : Import::Done;
}

std::vector<ProgressStore::DictionarySummary> ProgressStore::dictionaries() const
{
    std::vector<DictionarySummary> out;
    if (!m_db)
        return out;
    Statement q(m_db, "SELECT d.path, d.lines, count(w.id), coalesce(sum(w.stability >= ?), 0) FROM dictionaries d"
                      " LEFT JOIN words w ON w.dictionary = d.id GROUP BY d.id ORDER BY d.path");
    q.bind(1, kKnownStability);
    while (q.step() == SQLITE_ROW) {
        DictionarySummary s;
        s.dictionary = q.text(0);
        const qint64 answered = q.integer(2);
        s.known = q.integer(3);
        s.learning = answered - s.known;
        // Words answered and then taken out of the file are not counted twice.
        s.fresh = q.isNull(1) ? -1 : std::max<qint64>(0, q.integer(1) - answered);
        if (answered > 0 || !q.isNull(1))
            out.push_back(s);
    }
    return out;
}

ProgressStore::Retention ProgressStore::retention(const QDateTime &from, const QDateTime &to) const
{
    Retention r;
    if (!m_db)
        return r;
    Statement q(m_db, "SELECT count(*), coalesce(sum(answer >= ?), 0) FROM reviews WHERE time >= ? AND time < ?"
                      " AND due_before IS NOT NULL AND time >= due_before");
    q.bind(1, qint64(Grade::Good)).bind(2, from.toSecsSinceEpoch()).bind(3, to.toSecsSinceEpoch());
    if (q.step() == SQLITE_ROW) {
        r.due = q.integer(0);
        r.known = q.integer(1);
    }
    return r;
}

std::vector<qint64> ProgressStore::forecast(const QDateTime &now, int days) const
{
    std::vector<qint64> out(size_t(std::max(days, 0)), 0);
    if (!m_db || days <= 0)
        return out;
    // The end of each day, local time, once: a word falls on the first day ending after its due time.
    const QDate today = now.toLocalTime().date();
    std::vector<qint64> ends;
    for (int i = 1; i <= days; ++i)
        ends.push_back(today.addDays(i).startOfDay().toSecsSinceEpoch());
    Statement q(m_db, "SELECT due FROM words WHERE due < ?");
    q.bind(1, ends.back());
    while (q.step() == SQLITE_ROW) // a word overdue is due today
        ++out[size_t(std::upper_bound(ends.begin(), ends.end(), q.integer(0)) - ends.begin())];
    return out;
}

} // namespace progress
