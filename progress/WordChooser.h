// Which word of a dictionary comes next with spaced repetition: the due word the learner is most likely to have forgotten, else a new one within the day's allowance.
#pragma once
#include "progress/ProgressStore.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace progress {

// The words of one dictionary in its file's order, each with its progress
// when it has been answered. Choosing reads the words kept in memory: a
// lesson loads them once and is told of each answer.
class WordChooser {
public:
    // identities: every word of the dictionary, in file order (WordIdentity);
    // known: what the progress file holds for it; newToday: the words
    // answered for the first time today, already counted against newPerDay.
    WordChooser(const std::vector<QString> &identities, const std::vector<ProgressStore::WordProgress> &known,
                int newPerDay, int newToday);

    struct Choice {
        size_t line = 0;    // the word's place in the file's order
        bool isNew = false; // never answered yet
    };
    // The word for `now`: of the due words, the one with the lowest chance of
    // recall (the longest time since its review for its stability); else a
    // new word, the first in file order or, with `randomNew`, the one at
    // `r` (0 ≤ r < 1) among those left, while the day's allowance lasts;
    // else, when the learner `asked`, the word due soonest. Nothing when
    // nothing is due and no word was asked for (or the dictionary is empty).
    // `skip`: a word not to give now (the one on show, or any already shown
    // when its lesson does not repeat words).
    std::optional<Choice> next(const QDateTime &now, bool asked, bool randomNew = false, double r = 0,
                               const std::vector<bool> *skip = nullptr) const;

    // An answer was written: the word's new progress, and, for a new word,
    // one less left for today.
    void answered(size_t line, const ProgressStore::WordProgress &after);
    // The day turned: the new words' allowance starts again.
    void newDay() { m_newToday = 0; }

    // The answered words due at `now`.
    size_t dueAt(const QDateTime &now) const;
    // When the next word falls due; invalid when no word has been answered.
    QDateTime nextDue() const;
    size_t size() const { return m_words.size(); }
    int newLeftToday() const { return std::max(0, m_newPerDay - m_newToday); }
    // New (never answered), learning (answered, stability under 21 days) and
    // known words.
    struct Counts {
        int fresh = 0, learning = 0, known = 0;
    };
    Counts counts() const;

private:
    struct Word {
        qint64 last = 0;      // the last answer, seconds since the epoch; 0: never answered
        qint64 due = 0;       // seconds since the epoch
        double stability = 0;
    };
    std::vector<Word> m_words;
    int m_newPerDay;
    int m_newToday;
};

// What the tray's tooltip says of the next word: "Следующее слово сегодня в
// 14:05", "… завтра в 09:10", or "… 24.12 в 09:10".
QString nextWordText(const QDateTime &now, const QDateTime &due);

} // namespace progress
