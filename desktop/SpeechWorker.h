// The speech thread's side: the Qt TextToSpeech engines, the voice for each language, the texts still to say.
#pragma once
#include "desktop/Speech.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QTextToSpeech;

namespace desktop {

// Lives in a thread of its own: an engine may take seconds to start (it
// reads every voice the system has) or never answer at all. Every slot ends
// with `answered`, which is how the other side knows the thread is alive.
class SpeechWorker : public QObject {
    Q_OBJECT
public:
    // engines: the Qt TextToSpeech engines to try, in that order.
    explicit SpeechWorker(QStringList engines);
    ~SpeechWorker() override;

    // The most a text may go on being said before the engine is taken for
    // dead (a killed speech server leaves it "speaking" for ever).
    static int speakingLimitMs(const QString &text);
    // Of an engine's voices for a language, the one to use: the language's
    // own voice, or the one of the locale's country ("English (America)" for
    // en_US, not the first one listed); variants ("German+Alex") last.
    static int chooseVoice(const QStringList &names, const QLocale &locale);

public slots:
    // Starts the engines that are not running; reports the languages.
    void prepare();
    void say(const QList<desktop::SpokenText> &texts);
    void stop();

signals:
    void answered();
    void languagesFound(const QList<QLocale> &languages);
    void noVoice(const QLocale &locale);
    void failed(const QString &why);

private:
    QTextToSpeech *engine(const QString &name);
    void forget(QTextToSpeech *engine);
    bool useVoiceFor(QTextToSpeech *tts, const QLocale &locale);
    void sayNext();
    void stateChanged(QTextToSpeech *tts, int state);
    void reportLanguages();

    QStringList m_wanted;
    QMap<QString, QPointer<QTextToSpeech>> m_engines;
    QMap<QString, QString> m_failed; // engine -> why it did not start
    QList<SpokenText> m_queue;       // what is still to be said after the text being said
    QPointer<QTextToSpeech> m_speaking;
    SpokenText m_current;   // the text being said
    bool m_retried = false; // it failed once, and was tried again
    bool m_begun = false;   // the engine has said that it is saying it
    QTimer m_limit; // a child, so it goes to the thread with the worker
    bool m_languagesKnown = false;
};

} // namespace desktop
