// Says a lesson's word aloud: the side shown first, as plain text, in a voice of its language.
#pragma once
#include "lesson/Word.h"

#include <QObject>
#include <QString>

namespace desktop {
class Speech;
}
namespace settings {
class Settings;
}

namespace lesson {

class WordSpeaker : public QObject {
    Q_OBJECT
public:
    WordSpeaker(desktop::Speech &speech, const settings::Settings &programSettings, QObject *parent = nullptr);

    // The most of a word that is said: a word side is rarely a sentence.
    static constexpr int kMaxSpokenChars = 500;
    // What is said for a word: its shown side without markup, entities read
    // as their letters, blanks and line breaks as single spaces.
    static QString plainText(const Word &word);

public slots:
    // Through the speech service, in the language "Язык произношения" names
    // or the word's letters suggest; a word with no letters is not said.
    void say(const lesson::Word &word);

private:
    desktop::Speech &m_speech;
    const settings::Settings &m_settings;
};

} // namespace lesson
