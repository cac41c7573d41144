// The speech thread's side: the Qt TextToSpeech engines, the voice for each language, the texts still to say.
#include "desktop/SpeechWorker.h"

#include <QSet>
#include <QTextToSpeech>
#include <QVoice>

namespace desktop {

namespace {

// The names Qt gives a country, and those eSpeak NG's voices use for it.
QStringList territoryNames(QLocale::Territory territory)
{
    QStringList names{QLocale::territoryToString(territory)};
    if (territory == QLocale::UnitedStates)
        names << QStringLiteral("America");
    else if (territory == QLocale::UnitedKingdom)
        names << QStringLiteral("Great Britain");
    return names;
}

} // namespace

SpeechWorker::SpeechWorker(QStringList engines) : m_wanted(std::move(engines)), m_limit(this)
{
    m_limit.setSingleShot(true);
    connect(&m_limit, &QTimer::timeout, this, [this] {
        // Still "speaking" long after the text should have ended: the
        // speech server is gone, and the engine with it. A new one is made
        // for the next text (and starts the server again).
        if (!m_speaking)
            return;
        QTextToSpeech *dead = m_speaking;
        m_speaking = nullptr;
        m_queue.clear();
        forget(dead);
        emit failed(QStringLiteral("Синтезатор речи перестал отвечать; он будет запущен снова со следующим словом."));
    });
}

SpeechWorker::~SpeechWorker()
{
    for (const QPointer<QTextToSpeech> &tts : std::as_const(m_engines))
        delete tts.data();
}

int SpeechWorker::speakingLimitMs(const QString &text)
{
    // eSpeak says about 15 letters a second; a server under load a few
    // times slower. Never less than a slow start of the sound.
    return 10000 + int(std::min<qsizetype>(text.size(), 100000)) * 200;
}

int SpeechWorker::chooseVoice(const QStringList &names, const QLocale &locale)
{
    const QStringList countries = territoryNames(locale.territory());
    int best = -1, bestScore = -1;
    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names[i];
        int score = 0;
        if (!name.contains(u'+')) {
            const qsizetype open = name.indexOf(u'(');
            const QString country = open < 0 ? QString() : name.mid(open + 1).chopped(name.endsWith(u')') ? 1 : 0);
            if (open < 0)
                score = 2; // the language's own voice
            else
                score = 1;
            for (const QString &c : countries)
                if (!country.isEmpty() && country.startsWith(c, Qt::CaseInsensitive))
                    score = 3;
        }
        if (score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

QTextToSpeech *SpeechWorker::engine(const QString &name)
{
    if (m_failed.contains(name))
        return nullptr;
    QPointer<QTextToSpeech> &slot = m_engines[name];
    if (!slot) {
        slot = new QTextToSpeech(name, this);
        if (slot->state() == QTextToSpeech::Error) {
            m_failed.insert(name, slot->errorString().isEmpty() ? name : slot->errorString());
            delete slot.data();
            return nullptr;
        }
        QTextToSpeech *tts = slot;
        // Queued: an engine may report an error from inside its say(), and
        // the error ends the engine, which must not go while still in it.
        connect(
            tts, &QTextToSpeech::stateChanged, this, [this, tts](QTextToSpeech::State s) { stateChanged(tts, s); },
            Qt::QueuedConnection);
    }
    return slot;
}

void SpeechWorker::forget(QTextToSpeech *tts)
{
    for (auto it = m_engines.begin(); it != m_engines.end(); ++it)
        if (it.value() == tts) {
            m_engines.erase(it);
            break;
        }
    m_languagesKnown = false;
    tts->deleteLater(); // never from inside one of its own calls
}

void SpeechWorker::prepare()
{
    reportLanguages();
    emit answered();
}

void SpeechWorker::reportLanguages()
{
    if (m_languagesKnown)
        return;
    QList<QLocale> found;
    QSet<QString> seen;
    for (const QString &name : std::as_const(m_wanted)) {
        QTextToSpeech *tts = engine(name);
        if (!tts)
            continue;
        for (const QLocale &l : tts->availableLocales())
            if (l.language() != QLocale::C && !seen.contains(l.name())) {
                seen.insert(l.name());
                found << l;
            }
    }
    m_languagesKnown = true;
    emit languagesFound(found);
    if (m_failed.size() == m_wanted.size() && !m_wanted.isEmpty())
        emit failed(QStringLiteral("Синтезатор речи не запускается: ") + m_failed.value(m_wanted.last()));
}

void SpeechWorker::say(const QList<SpokenText> &texts)
{
    m_queue = texts;
    m_limit.stop();
    if (m_speaking) {
        QTextToSpeech *was = m_speaking;
        m_speaking = nullptr; // its Ready after the stop is not the end of a text of the new ones
        was->stop();
    }
    reportLanguages();
    sayNext();
    emit answered();
}

void SpeechWorker::stop() { say({}); }

void SpeechWorker::sayNext()
{
    while (!m_queue.isEmpty()) {
        const SpokenText next = m_queue.takeFirst();
        if (next.text.isEmpty())
            continue;
        QTextToSpeech *chosen = nullptr;
        for (const QString &name : std::as_const(m_wanted)) {
            QTextToSpeech *tts = engine(name);
            if (tts && useVoiceFor(tts, next.locale)) {
                chosen = tts;
                break;
            }
        }
        if (!chosen) {
            if (m_failed.size() < m_wanted.size())
                emit noVoice(next.locale);
            continue;
        }
        m_speaking = chosen;
        m_begun = false;
        m_current = next;
        m_limit.start(speakingLimitMs(next.text));
        chosen->say(next.text);
        return;
    }
}

void SpeechWorker::stateChanged(QTextToSpeech *tts, int state)
{
    if (tts != m_speaking)
        return;
    if (state == QTextToSpeech::Speaking) {
        m_retried = false;
        m_begun = true;
    } else if (state == QTextToSpeech::Ready) {
        // The end of the text cut for this one comes before this one's start.
        if (!m_begun)
            return;
        m_speaking = nullptr;
        m_limit.stop();
        sayNext();
    } else if (state == QTextToSpeech::Error) {
        // A lost connection to the speech server (it was ended, or crashed):
        // the engine is made anew, which starts the server again, and the
        // text is tried once more.
        const QString why = tts->errorString();
        m_speaking = nullptr;
        m_limit.stop();
        forget(tts);
        emit failed(QStringLiteral("Синтезатор речи не смог произнести слово") +
                    (why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + why));
        if (m_retried) {
            m_queue.clear();
            return;
        }
        m_retried = true;
        m_queue.prepend(m_current);
        sayNext();
    }
}

bool SpeechWorker::useVoiceFor(QTextToSpeech *tts, const QLocale &locale)
{
    if (tts->locale() != locale) {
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
    }
    const QList<QVoice> voices = tts->availableVoices();
    if (voices.isEmpty())
        return false;
    QStringList names;
    for (const QVoice &v : voices)
        names << v.name();
    const int chosen = chooseVoice(names, locale);
    if (chosen >= 0 && tts->voice().name() != names[chosen])
        tts->setVoice(voices[chosen]);
    return true;
}

} // namespace desktop
