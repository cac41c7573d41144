// Speech synthesis in the background: texts said one after another, each in a voice of its language; a new request cuts the one being said.
#pragma once
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace desktop {

// One text and the language it is said in.
struct SpokenText {
    QString text;
    QLocale locale;
    bool operator==(const SpokenText &) const = default;
};

class Speech : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Empty when texts can be said, as far as is known without waiting for a
    // synthesizer; otherwise why not, in words for the user.
    virtual QString unavailableReason() = 0;
    // Starts the synthesizer in the background, if it is not running, so that
    // the first text is said without its start-up; languagesFound follows.
    virtual void prepare() = 0;
    // The languages there are voices for: empty until the synthesizer has
    // started (languagesFound says when).
    virtual QList<QLocale> languages() const = 0;
    // Cuts what is being said, then says the texts one after another.
    // Returns at once: the synthesizer works in a thread of its own, so one
    // that is slow to start or does not answer holds nothing else up.
    virtual void say(const QList<SpokenText> &texts) = 0;
    // Cuts what is being said, and what was still to be said.
    virtual void stop() = 0;

signals:
    void languagesFound();
    // A text was left unsaid: there is no voice for its language.
    void noVoice(const QLocale &locale);
    // The synthesizer failed or stopped answering: why, in words for the user.
    void failed(const QString &why);
};

// Over the Qt TextToSpeech engines named, tried in that order (empty:
// speech-dispatcher, then Flite, then any other). `answerMs`: how long the
// synthesizer may take to take a text (its start included) before it is
// taken as not answering.
std::unique_ptr<Speech> makeSpeech(const QStringList &engines = {}, int answerMs = 15000);

} // namespace desktop
