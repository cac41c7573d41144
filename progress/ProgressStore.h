// The learner's progress in "Прогресс.sqlite": each word's memory and next review, every answer, and the words shown and revealed each day.
#pragma once
#include "progress/Fsrs.h"
#include "progress/SqliteLibrary.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace progress {

// One SQLite file, written in WAL mode: an answer is one transaction, on
// disk when answer() returns, and two programs may answer at once (each
// waits up to a few seconds for the other's write). The schema's version
// is the file's user_version; an older file is brought up to date when
// opened, a newer one is left alone.
//
// A file that cannot be used leaves the store closed, with problem()
// saying why in Russian: a file that is not an SQLite database or is cut
// short is moved aside (renamed, never deleted; movedAside() names it), so
// that the next start begins a new one; a newer schema, a file or folder
// that cannot be written, a folder in the file's place or a full disk
// leave the file as it is.
// A word is known once its memory lasts three weeks; before, it is being learnt.
inline constexpr double kKnownStability = 21.0;
inline bool isKnown(const Memory &memory) { return memory.stability >= kKnownStability; }

class ProgressStore {
public:
    static constexpr int kSchemaVersion = 3;
    // The most one day's count can be; sums stop there.
    static constexpr qint64 kMaxCount = 999'999'999'999'999;
    enum class Access { ReadWrite, ReadOnly };

    explicit ProgressStore(QString path, Access access = Access::ReadWrite);
    ~ProgressStore();
    ProgressStore(const ProgressStore &) = delete;
    ProgressStore &operator=(const ProgressStore &) = delete;

    bool isOpen() const { return m_db != nullptr; }
    const QString &path() const { return m_path; }
    // Why the store is closed or the last write failed; empty when all went well.
    const QString &problem() const { return m_problem; }
    // Where a damaged file was moved to; empty when none was.
    const QString &movedAside() const { return m_movedAside; }

    struct WordProgress {
        QString identity;
        Memory memory;
        QDateTime lastReview;
        QDateTime due;
        int reviews = 0;
        int lapses = 0;
    };
    // The words of a dictionary (its absolute path) that have been answered.
    std::vector<WordProgress> words(const QString &dictionary) const;
    std::optional<WordProgress> word(const QString &dictionary, const QString &identity) const;

    // An answer to a word at `now`: the word's memory and next review
    // worked out by the scheduler and written, with the answer in the
    // review log, in one transaction. The word's new progress, or nothing
    // when it could not be written (problem() says why).
    std::optional<WordProgress> answer(const QString &dictionary, const QString &identity, Grade grade,
                                       const QDateTime &now, const Fsrs &fsrs);

    struct Answer {
        QString identity;
        QDateTime time;
        Grade grade = Grade::Good;
        int elapsedDays = 0;
        std::optional<Memory> before;
        Memory after;
        QDateTime due;
    };
    // The words of a dictionary answered for the first time on `day` (local calendar).
    int firstAnswersOn(const QString &dictionary, const QDate &day) const;
    // The review log of a dictionary, oldest first.
    std::vector<Answer> answers(const QString &dictionary) const;

    // For counts that may be lost with the system (not with the program):
    // commits no longer wait for the disk, and reach it by the next
    // checkpoint. Answers keep the full wait on stores that are not told so.
    void relaxDurability();

    // How many lines the dictionary has, so that its new words can be told.
    bool setLineCount(const QString &dictionary, qint64 lines);

    // The language the user chose for a dictionary's words to be said in, as
    // a language code or locale name ("de", "en_GB"); empty while none is
    // chosen (the program guesses it) or the dictionary is not in the file.
    QString speechLanguage(const QString &dictionary) const;
    // Keeps that choice; an empty code takes it back. False when it could not
    // be written (problem() says why).
    bool setSpeechLanguage(const QString &dictionary, const QString &code);

    // The words shown and translations revealed of a dictionary on a day
    // (local calendar), added to what the day holds.
    bool count(const QString &dictionary, const QDate &day, qint64 shown, qint64 revealed);
    struct DailyCount {
        QDate day;
        QString dictionary;
        qint64 shown = 0;
        qint64 revealed = 0;
    };
    // Every day and dictionary counted, by day.
    std::vector<DailyCount> daily() const;
    // Adds these counts once in the file's life, named by `what`: a second
    // call with the same name adds nothing. One transaction.
    enum class Import { Done, AlreadyDone, Failed };
    Import importOnce(const QString &what, const std::vector<DailyCount> &rows);

    struct DictionarySummary {
        QString dictionary;
        qint64 fresh = -1; // lines never answered; -1 when the dictionary's size is not known
        qint64 learning = 0;
        qint64 known = 0; // see isKnown
    };
    // Every dictionary with answers or a known size, by path.
    std::vector<DictionarySummary> dictionaries() const;
    // Answers to words that were due, in [from, to): how many, and how many "known".
    struct Retention {
        qint64 due = 0;
        qint64 known = 0;
    };
    Retention retention(const QDateTime &from, const QDateTime &to) const;
    // The words of every dictionary falling due on each of `days` days from
    // now's (local) day; a word overdue counts for today.
    std::vector<qint64> forecast(const QDateTime &now, int days) const;

    // Whole days between two moments by the calendar of the local time zone;
    // a clock set back counts as the same day, never as a negative time.
    static int elapsedDays(const QDateTime &from, const QDateTime &to);

private:
    bool openFile(Access access);
    bool prepareSchema();
    bool exec(const char *sql);
    bool fail(const QString &what);
    void moveAside(const QString &why);
    qint64 dictionaryId(const QString &dictionary, bool create);
    // `work` inside one write transaction; false (problem() says why, led by `what`) when it fails.
    bool transaction(const QString &what, const std::function<bool()> &work);
    bool addDaily(const QString &dictionary, const QDate &day, qint64 shown, qint64 revealed);

    SqliteLibrary m_sqlite; // first in, last out: it outlives the connection
    QString m_path;
    sqlite3 *m_db = nullptr;
    QString m_problem;
    QString m_movedAside;
};

} // namespace progress
