// Says texts through Qt TextToSpeech, in a voice of the text's language from the first engine that has one.
#include "desktop/Speech.h"

#include <QCoreApplication>
#include <QMap>
#include <QPointer>
#include <QTextToSpeech>

namespace desktop {

namespace {

// speech-dispatcher first: it reaches every synthesizer the system has set up
// (eSpeak NG, RHVoice and others) and so many languages; Flite is English only.
const QStringList kPreferred = {QStringLiteral("speechd"), QStringLiteral("flite")};

class QtSpeech : public Speech {
public:
    explicit QtSpeech(QStringList engines) : m_wanted(std::move(engines)) {}

    QString unavailableReason() override
    {
        const QStringList names = candidates();
        if (names.isEmpty())
            return QStringLiteral("В системе нет синтезатора речи: нужен пакет qt6-speech-flite-plugin "
                                  "или qt6-speech-speechd-plugin.");
        // Known only once every engine has been started (with the first word said).
        bool allFailed = true;
        for (const QString &name : names)
            allFailed = allFailed && m_failed.contains(name);
        if (allFailed)
            return QStringLiteral("Синтезатор речи не запускается: ") + m_failed.value(names.last());
        return {};
    }

    void say(const QString &text, const QLocale &locale) override
    {
        if (text.isEmpty())
            return;
        QTextToSpeech *chosen = nullptr;
        for (const QString &name : candidates()) {
            QTextToSpeech *tts = engine(name);
            if (tts && useVoiceFor(tts, locale)) {
                chosen = tts;
                break;
            }
        }
        for (const QPointer<QTextToSpeech> &other : std::as_const(m_engines))
            if (other && other != chosen && other->state() == QTextToSpeech::Speaking)
                other->stop();
        if (chosen)
            chosen->say(text);
    }

private:
    // The engines to try, in order: those asked for, or the preferred ones
    // and then any other installed (Qt's test engine "mock" never).
    QStringList candidates() const
    {
        const QStringList installed = QTextToSpeech::availableEngines();
        QStringList out;
        const QStringList order = m_wanted.isEmpty() ? kPreferred + installed : m_wanted;
        for (const QString &name : order)
            if (installed.contains(name) && !out.contains(name) && name != QStringLiteral("mock"))
                out << name;
        return out;
    }

    // Made on first use and kept; nullptr when it does not start.
    QTextToSpeech *engine(const QString &name)
    {
        if (m_failed.contains(name))
            return nullptr;
        QPointer<QTextToSpeech> &slot = m_engines[name];
        if (!slot) {
            // Owned by the application, so it is gone (and its sound with it) before the program ends.
            slot = new QTextToSpeech(name, QCoreApplication::instance());
            if (slot->state() == QTextToSpeech::Error) {
                m_failed.insert(name, slot->errorString().isEmpty() ? name : slot->errorString());
                delete slot.data();
                return nullptr;
            }
        }
        return slot;
    }

    // Sets a voice of the locale's language, the locale's own country first.
    static bool useVoiceFor(QTextToSpeech *tts, const QLocale &locale)
    {
        if (tts->locale() == locale && !tts->availableVoices().isEmpty())
            return true;
        const QList<QLocale> locales = tts->availableLocales();
        const QLocale *best = nullptr;
        for (const QLocale &l : locales) {
            if (l.language() != locale.language())
                continue;
            if (!best || (l.territory() == locale.territory() && best->territory() != locale.territory()))
                best = &l;
        }
        if (!best)
            return false;
        if (tts->locale() != *best)
            tts->setLocale(*best);
        return true;
    }

    QStringList m_wanted;
    QMap<QString, QPointer<QTextToSpeech>> m_engines;
    QMap<QString, QString> m_failed; // engine -> why it did not start
};

} // namespace

std::unique_ptr<Speech> makeSpeech(const QStringList &engines) { return std::make_unique<QtSpeech>(engines); }

} // namespace desktop
