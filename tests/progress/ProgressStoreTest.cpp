// The progress database on a real SQLite file: answers scheduled, logged and kept; words named so edits keep them; files it cannot use; two writers; a writer killed mid-answer; older schemas; the statistics it gives; the language chosen for a dictionary's words.
#include "progress/ProgressStore.h"
#include "progress/WordIdentity.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <numeric>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using progress::Fsrs;
using progress::Grade;
using progress::ProgressStore;
using progress::WordIdentity;
using testsupport::TempDir;

namespace {

const QString kDict = QStringLiteral("/home/ученик/Словари/Немецкий.html");

QString pathIn(const TempDir &dir) { return QString::fromStdString(dir.file("Прогресс.sqlite")); }

// A value of the file's own, read with the library directly.
std::string pragma(const QString &path, const char *name)
{
    sqlite3 *db = nullptr;
    std::string out;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, (std::string("PRAGMA ") + name).c_str(), -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            out = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

long long countRows(const QString &path, const char *table)
{
    sqlite3 *db = nullptr;
    long long n = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, (std::string("SELECT count(*) FROM ") + table).c_str(), -1, &s, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return n;
}

// The tables of the first schema, as the first program to keep progress made them.
const std::string kFirstSchema =
    "CREATE TABLE dictionaries(id INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE);"
    "CREATE TABLE words(id INTEGER PRIMARY KEY, dictionary INTEGER NOT NULL REFERENCES dictionaries(id),"
    " identity TEXT NOT NULL, stability REAL NOT NULL, difficulty REAL NOT NULL, last_review INTEGER NOT NULL,"
    " due INTEGER NOT NULL, reviews INTEGER NOT NULL, lapses INTEGER NOT NULL, UNIQUE(dictionary, identity));"
    "CREATE INDEX words_due ON words(dictionary, due);"
    "CREATE TABLE reviews(id INTEGER PRIMARY KEY, word INTEGER NOT NULL REFERENCES words(id),"
    " time INTEGER NOT NULL, answer INTEGER NOT NULL, elapsed_days INTEGER NOT NULL,"
    " stability_before REAL, difficulty_before REAL, stability_after REAL NOT NULL,"
    " difficulty_after REAL NOT NULL, due INTEGER NOT NULL);"
    "CREATE INDEX reviews_word ON reviews(word);"
    "CREATE TABLE daily(day TEXT NOT NULL, dictionary INTEGER NOT NULL REFERENCES dictionaries(id),"
    " shown INTEGER NOT NULL DEFAULT 0, revealed INTEGER NOT NULL DEFAULT 0,"
    " PRIMARY KEY(day, dictionary)) WITHOUT ROWID;";

// What the second schema added to the first.
const std::string kSecondSchema = kFirstSchema +
                                  "ALTER TABLE dictionaries ADD COLUMN lines INTEGER;"
                                  "ALTER TABLE reviews ADD COLUMN due_before INTEGER;"
                                  "CREATE INDEX reviews_time ON reviews(time);"
                                  "CREATE TABLE done(what TEXT PRIMARY KEY, time INTEGER NOT NULL) WITHOUT ROWID;";

} // namespace

// A first "Знаю", a lapse three days later, the file closed and opened
// again: each answer is scheduled as the scheduler says and logged with the
// state before and after.
TEST(ProgressStore, AnswersAreScheduledLoggedAndKept)
{
    TempDir dir;
    const QDateTime t0(QDate(2026, 3, 2), QTime(9, 10));
    const Fsrs fsrs;
    {
        ProgressStore store(pathIn(dir));
        ASSERT_TRUE(store.isOpen()) << store.problem().toStdString();
        const auto first = store.answer(kDict, "der Tisch", Grade::Good, t0, fsrs);
        ASSERT_TRUE(first);
        EXPECT_NEAR(first->memory.stability, 2.3065, 1e-9);
        EXPECT_EQ(first->due, t0.addDays(3));
        EXPECT_EQ(first->reviews, 1);
        const auto lapse = store.answer(kDict, "der Tisch", Grade::Again, t0.addDays(3), fsrs);
        ASSERT_TRUE(lapse);
        EXPECT_EQ(lapse->lapses, 1);
        EXPECT_EQ(lapse->reviews, 2);
        EXPECT_LE(lapse->memory.stability, first->memory.stability);
        EXPECT_TRUE(store.answer("/другой/словарь.txt", "der Tisch", Grade::Good, t0, fsrs));
    }
    EXPECT_EQ(pragma(pathIn(dir), "journal_mode"), "wal");
    EXPECT_EQ(pragma(pathIn(dir), "user_version"), std::to_string(ProgressStore::kSchemaVersion));

    ProgressStore again(pathIn(dir), ProgressStore::Access::ReadOnly);
    ASSERT_TRUE(again.isOpen()) << again.problem().toStdString();
    const auto words = again.words(kDict);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].identity, "der Tisch");
    EXPECT_EQ(words[0].lastReview, t0.addDays(3));
    const auto log = again.answers(kDict);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_FALSE(log[0].before);
    EXPECT_EQ(log[0].grade, Grade::Good);
    EXPECT_EQ(log[1].elapsedDays, 3);
    ASSERT_TRUE(log[1].before);
    EXPECT_DOUBLE_EQ(log[1].before->stability, log[0].after.stability);
    EXPECT_EQ(log[1].grade, Grade::Again);
    // The log holds what the scheduler needs to work each state out again.
    std::optional<progress::Memory> memory;
    for (const auto &a : log) {
        const auto r = fsrs.review(memory, a.elapsedDays, a.grade);
        EXPECT_DOUBLE_EQ(r.memory.stability, a.after.stability);
        EXPECT_EQ(a.due, a.time.addDays(r.days));
        memory = r.memory;
    }
}

// Days are counted by the calendar: a minute across midnight is a day; a
// clock set back is no day at all, and never a negative one.
TEST(ProgressStore, ElapsedDaysFollowTheCalendarAndNeverGoBack)
{
    const QDateTime evening(QDate(2026, 3, 28), QTime(22, 30));
    const struct {
        QDateTime to;
        int days;
    } cases[] = {
        {evening.addSecs(3600), 0},          // later the same evening
        {evening.addSecs(2 * 3600), 1},      // past midnight
        {evening.addDays(2), 2},             // across the spring's change of clocks in Europe
        {evening.addDays(-1), 0},            // the clock set back a day
        {evening.addSecs(-3600 * 30), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProgressStore::elapsedDays(evening, c.to), c.days) << c.to.toString().toStdString();
}

// A word keeps its name through what does not change it: its translation
// (not part of it), markup, character references, the file's encoding, white
// space and the Unicode form; a repeat of the same word is told apart.
TEST(ProgressStore, AWordsIdentityIsItsTextAsAReaderSeesIt)
{
    using files::TextEncoding;
    const auto plain = [](std::string_view bytes, TextEncoding e) { return WordIdentity::plainText(bytes, e); };
    EXPECT_EQ(plain("\xF1\xF2\xEE\xEB", TextEncoding::Cp1251), plain("стол", TextEncoding::Utf8));
    EXPECT_EQ(plain("die T&uuml;r", TextEncoding::Cp1251), "die Tür");
    EXPECT_EQ(plain("die T&#252;r", TextEncoding::Cp1251), "die Tür");
    EXPECT_EQ(plain("die T&#xFC;r", TextEncoding::Utf8), "die Tür");
    EXPECT_EQ(plain("die Tu\xCC\x88r", TextEncoding::Utf8), "die Tür"); // a combining mark, as some editors save it
    EXPECT_EQ(plain("<b>der</b>&nbsp; Tisch ", TextEncoding::Utf8), "der Tisch");
    EXPECT_EQ(plain("Stra&szlig;e &amp; Platz", TextEncoding::Cp1251), "Straße & Platz");
    EXPECT_EQ(plain("a &unknown; b & c", TextEncoding::Utf8), "a &unknown; b & c");
    EXPECT_NE(plain("der Tisch", TextEncoding::Utf8), plain("der Tische", TextEncoding::Utf8));
    EXPECT_NE(plain("Bank", TextEncoding::Utf8), plain("bank", TextEncoding::Utf8));

    WordIdentity names;
    const QString first = names.next("bank", TextEncoding::Utf8);
    const QString other = names.next("river", TextEncoding::Utf8);
    const QString second = names.next("<i>bank</i>", TextEncoding::Utf8);
    EXPECT_EQ(first, "bank");
    EXPECT_EQ(other, "river");
    EXPECT_NE(second, first);
    EXPECT_TRUE(second.startsWith("bank"));
}

// What cannot be used as the progress file leaves the store closed with a
// Russian reason; what is damaged is moved aside whole, never deleted, and
// the next start begins anew.
TEST(ProgressStore, FilesItCannotUseAreToldAndDamagedOnesMovedAside)
{
    const Fsrs fsrs;
    const QDateTime t0(QDate(2026, 3, 2), QTime(9, 10));
    enum Kind { NotSqlite, CutShort, Newer, Foreign, Folder };
    const struct {
        const char *name;
        Kind kind;
        bool movedAside;
        const char *told;
    } cases[] = {
        {"a text file", NotSqlite, true, "не является базой данных SQLite"},
        {"a database cut short", CutShort, true, "обрезан"},
        {"a newer program's", Newer, false, "более новой версией"},
        {"another program's database", Foreign, true, "не является файлом прогресса"},
        {"a folder", Folder, false, "папка"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString path = pathIn(dir);
        std::string before;
        if (c.kind == NotSqlite) {
            before = "word\tслово\r\n";
            testsupport::writeAll(path.toStdString(), before);
        } else if (c.kind == Folder) {
            std::filesystem::create_directory(path.toStdString());
        } else {
            {
                ProgressStore store(path);
                for (int i = 0; i < 300; ++i)
                    ASSERT_TRUE(store.answer(kDict, QString::number(i), Grade::Good, t0, fsrs));
            }
            sqlite3 *db = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
            if (c.kind == Newer)
                sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
            if (c.kind == Foreign)
                sqlite3_exec(db, "PRAGMA user_version=0", nullptr, nullptr, nullptr);
            sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            if (c.kind == CutShort)
                std::filesystem::resize_file(path.toStdString(), QFileInfo(path).size() / 2);
            before = testsupport::readAll(path.toStdString());
        }
        ProgressStore store(path);
        EXPECT_FALSE(store.isOpen());
        EXPECT_TRUE(store.problem().contains(QString::fromUtf8(c.told))) << store.problem().toStdString();
        EXPECT_TRUE(store.problem().contains("Интервальное повторение выключено")) << store.problem().toStdString();
        EXPECT_FALSE(store.answer(kDict, "x", Grade::Good, t0, fsrs));
        if (c.movedAside) {
            ASSERT_FALSE(store.movedAside().isEmpty());
            EXPECT_FALSE(QFileInfo::exists(path));
            EXPECT_EQ(testsupport::readAll(store.movedAside().toStdString()), before);
            ProgressStore next(path);
            EXPECT_TRUE(next.isOpen()) << next.problem().toStdString();
        } else {
            EXPECT_TRUE(store.movedAside().isEmpty());
            if (c.kind != Folder)
                EXPECT_EQ(testsupport::readAll(path.toStdString()), before);
        }
    }
}

// Two programs answering at once: each waits for the other's write, and no
// answer is lost.
TEST(ProgressStore, TwoWritersAtOnceLoseNoAnswer)
{
    TempDir dir;
    const QString path = pathIn(dir);
    { ProgressStore make(path); }
    constexpr int kEach = 150;
    pid_t children[2];
    for (int w = 0; w < 2; ++w) {
        children[w] = fork();
        if (children[w] == 0) {
            ProgressStore store(path);
            const Fsrs fsrs;
            int ok = store.isOpen();
            for (int i = 0; i < kEach && ok; ++i)
                ok = bool(store.answer(kDict, QStringLiteral("w%1-%2").arg(w).arg(i % 20), Grade::Good,
                                       QDateTime(QDate(2026, 3, 2), QTime(9, 0)).addDays(i), fsrs));
            _exit(ok ? 0 : 1);
        }
    }
    for (pid_t c : children) {
        int status = 0;
        ASSERT_EQ(waitpid(c, &status, 0), c);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(countRows(path, "reviews"), 2 * kEach);
    EXPECT_EQ(countRows(path, "words"), 40);
}

// A writer killed at random moments: every answer it was told was written
// is there, and the file opens cleanly.
TEST(ProgressStore, AWriterKilledMidAnswerLosesNothingAcknowledged)
{
    TempDir dir;
    const QString path = pathIn(dir);
    std::mt19937 random(20261218);
    long long acknowledged = 0;
    for (int round = 0; round < 12; ++round) {
        int pipefd[2];
        ASSERT_EQ(pipe(pipefd), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(pipefd[0]);
            ProgressStore store(path);
            const Fsrs fsrs;
            for (int i = 0;; ++i) {
                if (!store.answer(kDict, QStringLiteral("w%1").arg(i % 50), Grade(1 + 2 * (i % 2)),
                                  QDateTime(QDate(2026, 3, 2), QTime(9, 0)).addDays(i % 400), fsrs))
                    _exit(1);
                const char one = 1;
                if (write(pipefd[1], &one, 1) != 1)
                    _exit(2);
            }
        }
        close(pipefd[1]);
        usleep(2000 + random() % 60000);
        kill(child, SIGKILL);
        char buf[4096];
        ssize_t n;
        while ((n = read(pipefd[0], buf, sizeof buf)) > 0)
            acknowledged += n;
        close(pipefd[0]);
        waitpid(child, nullptr, 0);
        ProgressStore check(path);
        ASSERT_TRUE(check.isOpen()) << round << ": " << check.problem().toStdString();
        EXPECT_GE(countRows(path, "reviews"), acknowledged) << round;
        EXPECT_EQ(pragma(path, "quick_check"), "ok") << round;
    }
    EXPECT_GT(acknowledged, 0);
}

// A file of the first schema, with answers in it, is brought up to date
// when opened: nothing lost, and each logged review learns its due time
// before it from the review ahead of it.
TEST(ProgressStore, AFileOfTheFirstSchemaIsBroughtUpToDate)
{
    TempDir dir;
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(pathIn(dir)).constData(), &db), SQLITE_OK);
    const std::string v1 = kFirstSchema +
                           "INSERT INTO dictionaries VALUES(1, '/d/a.txt');"
                           "INSERT INTO words VALUES(1, 1, 'sun', 10.5, 5.0, 2000, 3000, 2, 0);"
                           "INSERT INTO reviews VALUES(1, 1, 1000, 3, 0, NULL, NULL, 2.3, 2.1, 2000);"
                           "INSERT INTO reviews VALUES(2, 1, 2000, 3, 1, 2.3, 2.1, 10.5, 5.0, 3000);"
                           "PRAGMA user_version=1;";
    ASSERT_EQ(sqlite3_exec(db, v1.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    ProgressStore store(pathIn(dir));
    ASSERT_TRUE(store.isOpen()) << store.problem().toStdString();
    EXPECT_EQ(pragma(pathIn(dir), "user_version"), std::to_string(ProgressStore::kSchemaVersion));
    EXPECT_EQ(store.words("/d/a.txt").size(), 1u);
    EXPECT_EQ(store.answers("/d/a.txt").size(), 2u);
    // The second review came at its due time (2000): it counts as an answer to a word due.
    const auto r = store.retention(QDateTime::fromSecsSinceEpoch(0), QDateTime::fromSecsSinceEpoch(5000));
    EXPECT_EQ(r.due, 1);
    EXPECT_EQ(r.known, 1);
}

// What the statistics window asks of the file: each dictionary's new,
// learning and known words; the share of "Знаю" on words that were due
// (early reviews and first answers left out); the words due day by day.
TEST(ProgressStore, TheStatisticsOfTheAnswers)
{
    TempDir dir;
    ProgressStore store(pathIn(dir));
    const Fsrs fsrs;
    const QDateTime t0(QDate(2026, 3, 2), QTime(9, 10));
    ASSERT_TRUE(store.setLineCount(kDict, 10));
    // "a": first answer, then on time "Знаю", then on time "Не знаю".
    auto a = store.answer(kDict, "a", Grade::Good, t0, fsrs);
    a = store.answer(kDict, "a", Grade::Good, a->due, fsrs);
    a = store.answer(kDict, "a", Grade::Again, a->due, fsrs);
    // "b": answered again too early (not due), which is no measure of recall.
    auto b = store.answer(kDict, "b", Grade::Good, t0, fsrs);
    b = store.answer(kDict, "b", Grade::Good, t0.addSecs(60), fsrs);
    // "c": known, answered on each due day until it lasts three weeks.
    auto c = store.answer(kDict, "c", Grade::Good, t0, fsrs);
    int cOnTime = 0;
    while (!progress::isKnown(c->memory)) {
        c = store.answer(kDict, "c", Grade::Good, c->due, fsrs);
        ++cOnTime;
    }
    // A dictionary counted in but never answered is no row of the summary.
    ASSERT_TRUE(store.count("/d/shown-only.txt", t0.date(), 1, 0));

    const auto summary = store.dictionaries();
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].dictionary, kDict);
    EXPECT_EQ(summary[0].fresh, 7);
    EXPECT_EQ(summary[0].learning, 2);
    EXPECT_EQ(summary[0].known, 1);

    const QDateTime end = c->lastReview.addSecs(1);
    const auto r = store.retention(t0.addDays(-1), end);
    EXPECT_EQ(r.due, 2 + cOnTime);
    EXPECT_EQ(r.known, 1 + cOnTime);
    EXPECT_EQ(store.retention(end, end.addDays(30)).due, 0);

    // Two days on: "a" and "b" are overdue and count today, "c" on its day.
    const QDateTime later = end.addDays(2);
    ASSERT_LT(a->due, later);
    const auto days = store.forecast(later, 60);
    ASSERT_EQ(days.size(), 60u);
    EXPECT_EQ(days[0], 2);
    const qint64 cDay = later.date().daysTo(c->due.date());
    ASSERT_LT(cDay, 60);
    EXPECT_EQ(days[size_t(cDay)], 1);
    EXPECT_EQ(std::accumulate(days.begin(), days.end(), qint64(0)), 3);
}

// Counts add up per day and dictionary and stop at the most a count can be;
// an import named once adds nothing the second time.
TEST(ProgressStore, DailyCountsAddUpAndAnImportHappensOnce)
{
    TempDir dir;
    ProgressStore store(pathIn(dir));
    const QDate day(2026, 12, 16);
    ASSERT_TRUE(store.count(kDict, day, 1, 0));
    ASSERT_TRUE(store.count(kDict, day, 0, 1));
    ASSERT_TRUE(store.count(kDict, day.addDays(1), 1, 0));
    const std::vector<ProgressStore::DailyCount> rows{{day, kDict, ProgressStore::kMaxCount - 1, 5},
                                                      {day, "/d/b.txt", 2, 0}};
    EXPECT_EQ(store.importOnce("Статистика.txt", rows), ProgressStore::Import::Done);
    EXPECT_EQ(store.importOnce("Статистика.txt", rows), ProgressStore::Import::AlreadyDone);
    const auto daily = store.daily();
    ASSERT_EQ(daily.size(), 3u);
    EXPECT_EQ(daily[0].dictionary, "/d/b.txt");
    EXPECT_EQ(daily[0].shown, 2);
    EXPECT_EQ(daily[1].shown, ProgressStore::kMaxCount);
    EXPECT_EQ(daily[1].revealed, 6);
    EXPECT_EQ(daily[2].day, day.addDays(1));
}

// The language chosen for a dictionary's words is kept in the file, one per
// dictionary, whatever its path holds; taken back, the program guesses again.
// A dictionary given a language and nothing else is no row of the statistics.
TEST(ProgressStore, KeepsTheSpeechLanguageChosenForEachDictionary)
{
    TempDir dir;
    const QString odd = QString::fromUtf8("/home/ученик/Словари/\"Wörter\" l'été; DROP TABLE words;--😀.html");
    {
        ProgressStore store(pathIn(dir));
        ASSERT_TRUE(store.isOpen()) << store.problem().toStdString();
        EXPECT_EQ(store.speechLanguage(kDict), "");
        ASSERT_TRUE(store.setSpeechLanguage(kDict, "de")) << store.problem().toStdString();
        ASSERT_TRUE(store.setSpeechLanguage(odd, "en_GB"));
        ASSERT_TRUE(store.setSpeechLanguage("/d/cleared.txt", "fr"));
        ASSERT_TRUE(store.setSpeechLanguage("/d/cleared.txt", ""));
        ASSERT_TRUE(store.setSpeechLanguage("/d/never-seen.txt", ""));
        EXPECT_TRUE(store.problem().isEmpty());
        EXPECT_TRUE(store.dictionaries().empty());
    }
    ProgressStore again(pathIn(dir), ProgressStore::Access::ReadOnly);
    ASSERT_TRUE(again.isOpen()) << again.problem().toStdString();
    EXPECT_EQ(again.speechLanguage(kDict), "de");
    EXPECT_EQ(again.speechLanguage(odd), "en_GB");
    EXPECT_EQ(again.speechLanguage(QString::fromUtf8("/home/ученик/Словари/\"Wörter\" l'été.html")), "");
    EXPECT_EQ(again.speechLanguage("/d/cleared.txt"), "");
    EXPECT_EQ(again.speechLanguage("/d/unknown.txt"), "");
    EXPECT_EQ(countRows(pathIn(dir), "dictionaries"), 3); // taking back an unknown one's choice adds none
    EXPECT_EQ(countRows(pathIn(dir), "words"), 0);

    // A store that could not open its file keeps nothing and says so.
    ProgressStore closed(QString::fromStdString(dir.file("нет/Прогресс.sqlite")));
    EXPECT_FALSE(closed.isOpen());
    EXPECT_FALSE(closed.setSpeechLanguage(kDict, "de"));
    EXPECT_EQ(closed.speechLanguage(kDict), "");
}

// A file of the second schema with answers, a known size and counts is
// brought up to date: everything in it stays, and its dictionaries take a
// language. Opened only to be read, such a file has no language yet.
TEST(ProgressStore, AFileOfTheSecondSchemaIsBroughtUpToDate)
{
    TempDir dir;
    const QString path = pathIn(dir);
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    const std::string v2 = kSecondSchema +
                           "INSERT INTO dictionaries VALUES(1, '/d/a.txt', 10);"
                           "INSERT INTO words VALUES(1, 1, 'sun', 30.0, 5.0, 2000, 3000, 2, 0);"
                           "INSERT INTO reviews VALUES(1, 1, 1000, 3, 0, NULL, NULL, 2.3, 2.1, 2000, NULL);"
                           "INSERT INTO reviews VALUES(2, 1, 2000, 3, 1, 2.3, 2.1, 30.0, 5.0, 3000, 2000);"
                           "INSERT INTO daily VALUES('2026-12-16', 1, 4, 1);"
                           "INSERT INTO done VALUES('Статистика.txt', 1500);"
                           "PRAGMA user_version=2;";
    ASSERT_EQ(sqlite3_exec(db, v2.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    {
        ProgressStore reader(path, ProgressStore::Access::ReadOnly);
        ASSERT_TRUE(reader.isOpen()) << reader.problem().toStdString();
        EXPECT_EQ(reader.speechLanguage("/d/a.txt"), "");
        EXPECT_EQ(reader.words("/d/a.txt").size(), 1u);
    }
    EXPECT_EQ(pragma(path, "user_version"), "2"); // a reader changes nothing

    {
        ProgressStore store(path);
        ASSERT_TRUE(store.isOpen()) << store.problem().toStdString();
        EXPECT_EQ(pragma(path, "user_version"), std::to_string(ProgressStore::kSchemaVersion));
        EXPECT_EQ(store.speechLanguage("/d/a.txt"), "");
        ASSERT_TRUE(store.setSpeechLanguage("/d/a.txt", "pt-BR")) << store.problem().toStdString();
        EXPECT_EQ(store.importOnce("Статистика.txt", {}), ProgressStore::Import::AlreadyDone);
    }
    ProgressStore store(path, ProgressStore::Access::ReadOnly);
    ASSERT_TRUE(store.isOpen()) << store.problem().toStdString();
    EXPECT_EQ(store.speechLanguage("/d/a.txt"), "pt-BR");
    ASSERT_EQ(store.words("/d/a.txt").size(), 1u);
    EXPECT_EQ(store.answers("/d/a.txt").size(), 2u);
    const auto summary = store.dictionaries();
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].fresh, 9);
    EXPECT_EQ(summary[0].known, 1);
    const auto daily = store.daily();
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0].shown, 4);
    EXPECT_EQ(daily[0].revealed, 1);
    EXPECT_EQ(store.retention(QDateTime::fromSecsSinceEpoch(0), QDateTime::fromSecsSinceEpoch(5000)).due, 1);
}
