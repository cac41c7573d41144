// Spaced repetition's costs: the next word chosen among 100 000 words with 1 000 000 answers logged, the lesson's start reading their progress, an answer committed, and the file's bytes per answer; beside the loader on the same dictionary.
#include "BenchFiles.h"
#include "dictionary/Dictionary.h"
#include "lesson/LessonDictionary.h"
#include "lesson/LessonWords.h"
#include "lesson/SpacedRepetition.h"
#include "progress/ProgressStore.h"
#include "progress/WordChooser.h"
#include "settings/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sqlite3.h>

namespace {

constexpr size_t kWords = 100000;
constexpr int kReviewsPerWord = 10;
const QDateTime kNow(QDate(2026, 12, 16), QTime(9, 0));

std::string benchFolder()
{
    const char *base = std::getenv("ZAUCH_BENCH_DIR");
    return (base && *base) ? base : std::filesystem::temp_directory_path().string();
}

const std::vector<QString> &identities()
{
    static const std::vector<QString> ids = [] {
        dictionary::Dictionary dict;
        dictionary::loadDictionary(bench::dictionaryWithLines(kWords), dict);
        return lesson::SpacedRepetition::identitiesOf(lesson::WordList(std::move(dict)));
    }();
    return ids;
}

QString dictionaryPath() { return QFileInfo(QString::fromStdString(bench::dictionaryWithLines(kWords))).absoluteFilePath(); }

// A progress file in which every word of the 100 000 has been answered ten
// times, its due time anywhere from 200 days ago to 200 days ahead: made once
// through the program's own schema, then filled in one transaction.
const QString &fullProgressFile()
{
    static const QString path = [] {
        const QString file = QString::fromStdString(benchFolder() + "/Прогресс-100k.sqlite");
        {
            // Made by an earlier run in the same folder: taken as it is.
            const progress::ProgressStore made(file, progress::ProgressStore::Access::ReadOnly);
            if (made.isOpen() && made.words(dictionaryPath()).size() == kWords)
                return file;
        }
        QFile::remove(file);
        QFile::remove(file + "-wal");
        QFile::remove(file + "-shm");
        {
            progress::ProgressStore store(file);
            if (!store.setLineCount(dictionaryPath(), qint64(kWords)))
                std::abort();
        }
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(file).constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *word = nullptr, *review = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO words(id, dictionary, identity, stability, difficulty, last_review, due, reviews,"
                           " lapses) VALUES(?, 1, ?, ?, 5.0, ?, ?, ?, 1)",
                           -1, &word, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO reviews(word, time, answer, elapsed_days, stability_before, difficulty_before,"
                           " stability_after, difficulty_after, due, due_before) VALUES(?, ?, 3, ?, ?, 5.0, ?, 5.0, ?, ?)",
                           -1, &review, nullptr);
        std::mt19937 random(20261216);
        const qint64 now = kNow.toSecsSinceEpoch();
        const auto &ids = identities();
        for (size_t i = 0; i < ids.size(); ++i) {
            const double stability = 1 + double(random() % 40000) / 100;
            const qint64 due = now + (qint64(random() % 400) - 200) * 86400;
            const qint64 last = due - qint64(stability * 86400);
            const QByteArray id = ids[i].toUtf8();
            sqlite3_bind_int64(word, 1, qint64(i) + 1);
            sqlite3_bind_text(word, 2, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(word, 3, stability);
            sqlite3_bind_int64(word, 4, last);
            sqlite3_bind_int64(word, 5, due);
            sqlite3_bind_int(word, 6, kReviewsPerWord);
            sqlite3_step(word);
            sqlite3_reset(word);
            qint64 t = last - kReviewsPerWord * 86400LL * 3;
            double s = 0.2;
            for (int r = 0; r < kReviewsPerWord; ++r) {
                const double after = s * 2.1;
                sqlite3_bind_int64(review, 1, qint64(i) + 1);
                sqlite3_bind_int64(review, 2, t);
                sqlite3_bind_int(review, 3, 3);
                if (r == 0)
                    sqlite3_bind_null(review, 4);
                else
                    sqlite3_bind_double(review, 4, s);
                sqlite3_bind_double(review, 5, after);
                sqlite3_bind_int64(review, 6, t + 3 * 86400);
                if (r == 0)
                    sqlite3_bind_null(review, 7);
                else
                    sqlite3_bind_int64(review, 7, t);
                sqlite3_step(review);
                sqlite3_reset(review);
                s = after;
                t += 3 * 86400;
            }
        }
        sqlite3_finalize(word);
        sqlite3_finalize(review);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return file;
    }();
    return path;
}

// The loader on the same 100 000-word dictionary: the yardstick.
void BM_LoadDictionary100kWords(benchmark::State &state)
{
    const std::string &path = bench::dictionaryWithLines(kWords);
    for (auto _ : state) {
        dictionary::Dictionary dict;
        dictionary::loadDictionary(path, dict);
        benchmark::DoNotOptimize(dict.lines.data());
    }
}

// The next word, among 100 000 words all answered before: chosen from what
// the lesson keeps in memory.
void BM_SpacedNextWord100k(benchmark::State &state)
{
    const progress::ProgressStore store(fullProgressFile(), progress::ProgressStore::Access::ReadOnly);
    const progress::WordChooser chooser(identities(), store.words(dictionaryPath()), 20, 0);
    if (chooser.dueAt(kNow) == 0)
        state.SkipWithError("no word is due");
    for (auto _ : state)
        benchmark::DoNotOptimize(chooser.next(kNow, true));
}

// A lesson's start with the mode on: the dictionary's words named and their
// progress read from the file (the loading of the dictionary not counted).
void BM_SpacedLessonStart100k(benchmark::State &state)
{
    fullProgressFile();
    const lesson::LessonDictionary dictionary(bench::dictionaryWithLines(kWords), dictionaryPath());
    const QString settingsPath = QString::fromStdString(benchFolder() + "/Настройки-bench.ini");
    const settings::Settings settings(settingsPath);
    for (auto _ : state) {
        lesson::SpacedRepetition spaced(fullProgressFile(), dictionary, settings, kNow);
        if (!spaced.ready())
            state.SkipWithError("the progress file was not opened");
    }
}

// An answer written: one transaction, on disk when it returns, to the
// file of 1 000 000 answers; the file's bytes per answer logged after.
void BM_SpacedAnswerCommit(benchmark::State &state)
{
    progress::ProgressStore store(fullProgressFile());
    const progress::Fsrs fsrs;
    const auto &ids = identities();
    size_t i = 0;
    QDateTime now = kNow;
    for (auto _ : state) {
        now = now.addSecs(60);
        if (!store.answer(dictionaryPath(), ids[i++ % ids.size()], progress::Grade::Good, now, fsrs))
            state.SkipWithError("the answer was not written");
    }
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(fullProgressFile()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *q = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM reviews", -1, &q, nullptr);
    const double reviews = sqlite3_step(q) == SQLITE_ROW ? double(sqlite3_column_int64(q, 0)) : 1;
    sqlite3_finalize(q);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    state.counters["bytes_per_review"] = double(QFileInfo(fullProgressFile()).size()) / reviews;
    state.counters["reviews"] = reviews;
}

} // namespace

BENCHMARK(BM_LoadDictionary100kWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpacedNextWord100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpacedLessonStart100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpacedAnswerCommit)->Unit(benchmark::kMillisecond)->MinTime(1.0);
