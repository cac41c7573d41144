// Speech synthesis: one text at a time, a new one cuts the one being said.
#pragma once
#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>

namespace desktop {

class Speech {
public:
    virtual ~Speech() = default;
    // Empty when texts can be said; otherwise why not, in words for the user.
    virtual QString unavailableReason() = 0;
    // Starts saying the text in a voice of the locale's language and returns
    // at once. A language the synthesizer has no voice for stays silent.
    virtual void say(const QString &text, const QLocale &locale) = 0;
};

// Over the Qt TextToSpeech engines named, tried in that order (empty:
// speech-dispatcher, then Flite, then any other). The engines start when the
// first text is said.
std::unique_ptr<Speech> makeSpeech(const QStringList &engines = {});

} // namespace desktop
