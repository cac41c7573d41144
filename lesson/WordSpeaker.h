// Says a lesson's word aloud: the side shown first and, when asked, the other one after it, each in a voice of its language.
#pragma once
#include "lesson/Word.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

namespace desktop {
class Speech;
struct SpokenText;
}
namespace settings {
class Settings;
}

namespace lesson {

class WordSpeaker : public QObject {
    Q_OBJECT
public:
    // progressPath: the progress file, where the language chosen for each
    // dictionary's words is kept (empty: a choice lasts the run only).
    WordSpeaker(desktop::Speech &speech, const settings::Settings &programSettings, QString progressPath = {},
                QObject *parent = nullptr);
    ~WordSpeaker() override;

    // The most of a side that is said: a word side is rarely a sentence.
    static constexpr int kMaxSpokenChars = 500;
    // What is said for a side of a line: without markup, entities read as
    // their letters, blanks and line breaks as single spaces.
    static QString plainText(const QByteArray &side, const QByteArray &charset);

    // What is said for a word, in order: the side shown first, then (with
    // the translation) the other one; a side without letters is left out.
    // The words' language is the one chosen for the dictionary, else the one
    // a `lang` attribute names, else "Язык произношения", else the one its
    // letters suggest; the translations' is named by `lang` or guessed.
    QList<desktop::SpokenText> textsFor(const Word &word, bool withTranslation);

    // The language chosen for a dictionary's words (a code such as "de");
    // empty: the program finds it.
    QString chosenLanguage(const QString &dictionary);
    // Keeps the choice (empty: the program finds it); false when the
    // progress file could not keep it (it still holds for this run).
    bool choose(const QString &dictionary, const QString &code);

public slots:
    // The word on show: its side shown first, and its translation too where
    // "Произносить и перевод" is on. Cuts what was being said.
    void say(const lesson::Word &word);
    // Cuts what is being said (the next word came without speech, or the window was closed).
    void stop();

signals:
    // Something left unsaid, in words for the user: told once a run.
    void problem(const QString &message);

private:
    void tell(const QString &message);

    desktop::Speech &m_speech;
    const settings::Settings &m_settings;
    QString m_progressPath;
    QHash<QString, QString> m_chosen; // dictionary -> language, as read or chosen
    QSet<QString> m_told;
};

} // namespace lesson
