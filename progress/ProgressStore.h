// The learner's progress in "Прогресс.sqlite": each word's memory and next review, every answer, and the words shown and revealed each day.
#pragma once
#include "progress/Fsrs.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

struct sqlite3;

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
    static constexpr int kSchemaVersion = 1;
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

    QString m_path;
    sqlite3 *m_db = nullptr;
    QString m_problem;
    QString m_movedAside;
};

} // namespace progress
