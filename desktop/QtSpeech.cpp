// Says texts through Qt TextToSpeech in a thread of its own, and notices when the synthesizer stops answering.
#include "desktop/Speech.h"
#include "desktop/SpeechWorker.h"

#include <QThread>
#include <QTextToSpeech>
#include <QTimer>
#include <csignal>
#include <functional>
#include <pthread.h>

namespace desktop {

namespace {

// speech-dispatcher first: it reaches every synthesizer the system has set up
// (eSpeak NG, RHVoice and others) and so many languages; Flite is English only.
const QStringList kPreferred = {QStringLiteral("speechd"), QStringLiteral("flite")};

const QString kNotAnswering = QStringLiteral("Синтезатор речи не отвечает: слова показываются без произношения.");

class QtSpeech : public Speech {
public:
    QtSpeech(QStringList engines, int answerMs) : m_wanted(std::move(engines))
    {
        m_answer.setSingleShot(true);
        m_answer.setInterval(answerMs);
        connect(&m_answer, &QTimer::timeout, this, [this] {
            if (m_notAnswering)
                return;
            m_notAnswering = true;
            emit failed(kNotAnswering);
        });
    }

    ~QtSpeech() override
    {
        if (!m_thread)
            return;
        // The engines go in their own thread, their sound with them. A thread
        // held up by a speech server that does not answer is left to end
        // with the program.
        SpeechWorker *worker = m_worker;
        QThread *thread = m_thread;
        QMetaObject::invokeMethod(worker, [worker, thread] {
            delete worker;
            thread->quit();
        });
        if (!thread->wait(2000)) {
            // Left running on purpose (destroying it now would end the
            // program); it goes once it has ended, if the program is still on.
            connect(thread, &QThread::finished, thread, &QObject::deleteLater);
            if (thread->isFinished())
                thread->deleteLater();
            return;
        }
        delete thread;
    }

    QString unavailableReason() override
    {
        if (candidates().isEmpty())
            return QStringLiteral("В системе нет синтезатора речи: нужен пакет qt6-speech-speechd-plugin "
                                  "или qt6-speech-flite-plugin.");
        if (m_notAnswering)
            return kNotAnswering;
        return m_broken;
    }

    void prepare() override
    {
        if (!ensureThread() || m_languagesKnown)
            return;
        send([w = m_worker] { w->prepare(); });
    }

    QList<QLocale> languages() const override { return m_languages; }

    void say(const QList<SpokenText> &texts) override
    {
        if (!ensureThread())
            return;
        send([w = m_worker, texts] { w->say(texts); });
    }

    void stop() override
    {
        if (m_thread)
            send([w = m_worker] { w->stop(); });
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

    bool ensureThread()
    {
        if (m_thread)
            return true;
        const QStringList engines = candidates();
        if (engines.isEmpty())
            return false;
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("speech"));
        // A speech server that ends while it is written to must not end the
        // program: the thread (and the threads the speech library starts
        // from it, and a server it starts) get an error instead of SIGPIPE.
        connect(
            m_thread, &QThread::started, m_thread,
            [] {
                sigset_t pipe;
                sigemptyset(&pipe);
                sigaddset(&pipe, SIGPIPE);
                pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            },
            Qt::DirectConnection);
        m_worker = new SpeechWorker(engines);
        m_worker->moveToThread(m_thread);
        connect(m_worker, &SpeechWorker::answered, this, &QtSpeech::answered);
        connect(m_worker, &SpeechWorker::languagesFound, this, [this](const QList<QLocale> &found) {
            m_languages = found;
            m_languagesKnown = true;
            emit languagesFound();
        });
        connect(m_worker, &SpeechWorker::noVoice, this, &Speech::noVoice);
        connect(m_worker, &SpeechWorker::failed, this, [this](const QString &why) {
            if (why.startsWith(QStringLiteral("Синтезатор речи не запускается")))
                m_broken = why;
            emit failed(why);
        });
        m_thread->start(QThread::LowPriority);
        return true;
    }

    // One request at a time goes to the thread; while it works on one, a
    // newer request replaces the one waiting (only the latest word matters),
    // so a thread that does not answer gathers nothing.
    void send(std::function<void()> request)
    {
        m_waiting = std::move(request);
        if (!m_answer.isActive())
            pass();
    }

    void pass()
    {
        if (!m_waiting)
            return;
        QMetaObject::invokeMethod(m_worker, std::move(m_waiting));
        m_waiting = nullptr;
        m_answer.start();
    }

    void answered()
    {
        m_answer.stop();
        m_notAnswering = false;
        pass();
    }

    QStringList m_wanted;
    QThread *m_thread = nullptr;
    SpeechWorker *m_worker = nullptr;
    QTimer m_answer; // runs while the thread has a request it has not answered
    std::function<void()> m_waiting;
    bool m_notAnswering = false;
    QList<QLocale> m_languages;
    bool m_languagesKnown = false;
    QString m_broken; // why no engine starts, once that is known
};

} // namespace

std::unique_ptr<Speech> makeSpeech(const QStringList &engines, int answerMs)
{
    return std::make_unique<QtSpeech>(engines, answerMs);
}

} // namespace desktop
