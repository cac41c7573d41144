// A lesson's spaced repetition: the dictionary's words with their progress, the word that comes next, and each answer written to the progress file.
#pragma once
#include "progress/Fsrs.h"
#include "progress/ProgressFile.h"
#include "progress/WordChooser.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

namespace settings {
class Settings;
}

namespace lesson {

class LessonDictionary;
class WordList;

class SpacedRepetition {
public:
    // The progress of `dictionary`'s words, from the progress file at
    // `progressPath`; problem() says why there is none (the file cannot be
    // used, or no path). The file is let go after idleCloseMs without an
    // answer, and opened again for the next.
    SpacedRepetition(const QString &progressPath, const LessonDictionary &dictionary,
                     const settings::Settings &programSettings, const QDateTime &now,
                     int idleCloseMs = progress::ProgressFile::kIdleCloseMs);
    ~SpacedRepetition();

    // Each line's identity in the progress file, in file order (see WordIdentity).
    static std::vector<QString> identitiesOf(const WordList &words);

    bool ready() const { return m_chooser != nullptr; }
    const QString &problem() const { return m_problem; }

    // The line of the word to show now (see WordChooser::next); random
    // order picks among the new words; `skip`: lines not to give now.
    std::optional<progress::WordChooser::Choice> next(const QDateTime &now, bool asked, bool randomNew, double r,
                                                      const std::vector<bool> *skip = nullptr);
    // The answer to the word at `line`, written at once; false (problem()
    // says why) when it could not be.
    bool answer(size_t line, bool known, const QDateTime &now);
    // "Следующее слово завтра в 09:10" when a word is due later; empty when
    // none has been answered.
    QString nextWordText(const QDateTime &now) const;
    // The words due or new today, for the counts line.
    long long waiting(const QDateTime &now) const;

private:
    QString m_dictionary;
    QString m_problem;
    progress::ProgressFile m_file;
    std::unique_ptr<progress::WordChooser> m_chooser;
    std::vector<QString> m_identities;
    progress::Fsrs m_fsrs;
    QDate m_day; // the day the new words' allowance counts for
};

} // namespace lesson
