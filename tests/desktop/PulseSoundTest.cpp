// The word sound and the spoken word: played without waiting, the sound to its very end, recorded from a PulseAudio null sink.
#include "desktop/DesktopServices.h"
#include "desktop/SpeechWorker.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextToSpeech>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 44100;

// A mono 16-bit sound: a tone, a pause, and a second tone that stays loud to
// its last sample, so a cut end shows. The second tone is measured alone: it
// plays on a stream that is already running, which the server's start-up does
// not touch.
std::string toneWav(double firstSeconds, double pauseSeconds, double lastSeconds, int rate = kRate)
{
    std::vector<int16_t> samples;
    auto tone = [&](double seconds, double hz) {
        const int n = int(seconds * rate);
        for (int i = 0; i < n; ++i)
            samples.push_back(int16_t(16000 * std::sin(2 * M_PI * hz * i / rate)));
    };
    tone(firstSeconds, 440);
    samples.insert(samples.end(), size_t(pauseSeconds * rate), int16_t(0));
    tone(lastSeconds, 660);
    const uint32_t bytes = uint32_t(samples.size() * 2);
    std::string w;
    auto u32 = [&](uint32_t v) { w.append(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&](uint16_t v) { w.append(reinterpret_cast<const char *>(&v), 2); };
    w += "RIFF";
    u32(36 + bytes);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(uint32_t(rate));
    u32(uint32_t(rate) * 2);
    u16(2);
    u16(16);
    w += "data";
    u32(bytes);
    w.append(reinterpret_cast<const char *>(samples.data()), bytes);
    return w;
}

QString run(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
    }
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit && p.error() == QProcess::UnknownError ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Records the null sink's monitor. The server hands recorded audio over in
// blocks, often seconds late, so the recording runs until the sound is over
// and some quiet has followed it, not for a fixed time.
class NullSinkRecorder {
public:
    ~NullSinkRecorder()
    {
        m_rec.kill();
        m_rec.waitForFinished(3000);
    }
    bool start()
    {
        m_rec.start("parec", {"--device=zauch_null.monitor", "--format=s16le", "--rate=" + QString::number(kRate),
                              "--channels=1", "--latency-msec=30", "--raw"});
        if (!m_rec.waitForStarted(5000))
            return false;
        // Recording once the first (silent) samples come: a short sound played
        // before then would be missed.
        QElapsedTimer t;
        t.start();
        while (m_rec.bytesAvailable() == 0 && t.elapsed() < 5000)
            m_rec.waitForReadyRead(50);
        return m_rec.bytesAvailable() > 0;
    }

    // The length of the last loud stretch (the sound's second tone), from its
    // first to its last loud sample; 50 ms of quiet part two stretches. 0 when
    // nothing loud came within `listenMs`.
    double lastToneSeconds(int loudStretches, int listenMs = 15000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < listenMs) {
            // A player that runs on the event loop (Qt's speech) must not be kept waiting.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            m_rec.waitForReadyRead(5);
            m_data += m_rec.readAllStandardOutput();
            analyse();
            if (m_runs >= loudStretches && m_samples() - m_last > kRate / 4)
                break;
        }
        m_rec.terminate();
        m_rec.waitForFinished(3000);
        return m_first < 0 ? 0.0 : double(m_last - m_first + 1) / kRate;
    }
    // Loud stretches heard so far.
    int stretches() const { return m_runs; }
    // Waits until something loud is heard; false when nothing is within `ms`.
    bool waitForSound(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (m_runs == 0 && t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            m_rec.waitForReadyRead(5);
            m_data += m_rec.readAllStandardOutput();
            analyse();
        }
        return m_runs > 0;
    }

private:
    qsizetype m_samples() const { return m_data.size() / 2; }
    void analyse()
    {
        const auto *s = reinterpret_cast<const int16_t *>(m_data.constData());
        for (; m_scanned < m_samples(); ++m_scanned)
            if (std::abs(int(s[m_scanned])) > 2000) {
                if (m_first < 0 || m_scanned - m_last > kRate / 20) {
                    m_first = m_scanned;
                    ++m_runs;
                }
                m_last = m_scanned;
            }
    }

    QProcess m_rec;
    QByteArray m_data;
    qsizetype m_scanned = 0, m_first = -1, m_last = -1;
    int m_runs = 0;
};

class SoundPlayer : public ::testing::Test {
protected:
    void SetUp() override { nullSink(); }
    // The null sink, for this process's new streams.
    void nullSink()
    {
        int rc = 0;
        run("pactl", {"info"}, &rc);
        if (rc != 0)
            GTEST_SKIP() << "no PulseAudio server is reachable";
        if (!run("pactl", {"list", "short", "sinks"}).contains("zauch_null"))
            m_module = run("pactl", {"load-module", "module-null-sink", "sink_name=zauch_null"}).trimmed();
        // New streams of this process go to the null sink.
        qputenv("PULSE_SINK", "zauch_null");
    }
    // The null sink as the server's default too, for players that open the
    // default device whatever PULSE_SINK says (Flite, speech-dispatcher).
    void nullSinkAsDefault()
    {
        nullSink();
        if (IsSkipped())
            return;
        for (const QString &line : run("pactl", {"info"}).split(u'\n'))
            if (line.startsWith(QStringLiteral("Default Sink: ")))
                m_defaultSink = line.mid(14).trimmed();
        if (m_defaultSink == QStringLiteral("zauch_null"))
            m_defaultSink.clear();
        else
            run("pactl", {"set-default-sink", "zauch_null"});
    }
    void TearDown() override
    {
        if (!m_defaultSink.isEmpty())
            run("pactl", {"set-default-sink", m_defaultSink});
        if (!m_module.isEmpty())
            run("pactl", {"unload-module", m_module});
    }
    testsupport::TempDir dir;
    std::unique_ptr<desktop::Sound> sound = desktop::makeSound(); // the real player
    QString m_module;
    QString m_defaultSink; // put back after a test that changed it
};

TEST_F(SoundPlayer, PlaysTheWholeSoundWithoutMakingTheCallerWait)
{
    const QString wav = QString::fromStdString(dir.write("Звук.wav", toneWav(0.2, 0.15, 0.5)));
    NullSinkRecorder rec;
    ASSERT_TRUE(rec.start());
    QElapsedTimer t;
    t.start();
    sound->play(wav);
    EXPECT_LT(t.elapsed(), 100); // the call returns at once
    const double heard = rec.lastToneSeconds(2);
    EXPECT_GT(heard, 0.5 - 0.005) << "the end of the sound was cut";
    EXPECT_LT(heard, 0.5 + 0.02);
}

TEST_F(SoundPlayer, SkipsMissingAndBrokenFilesSilentlyAndPlaysTheNextGoodOne)
{
    const QString missing = QString::fromStdString(dir.file("нет.wav"));
    const QString broken = QString::fromStdString(dir.write("broken.wav", "RIFF\x10\0\0\0WAVEfmt garbage"));
    const QString compressed = QString::fromStdString(dir.write("adpcm.wav", [] {
        std::string w = toneWav(0.1, 0.1, 0.1);
        w[20] = 2; // MS ADPCM: not something the server takes as it is
        return w;
    }()));
    const QString good = QString::fromStdString(dir.write("good.wav", toneWav(0.1, 0.1, 0.3, 22050)));
    NullSinkRecorder rec;
    ASSERT_TRUE(rec.start());
    for (const QString &p : {missing, broken, compressed}) {
        sound->play(p);
        QThread::msleep(150); // each one gets its turn
    }
    sound->play(good);
    const double heard = rec.lastToneSeconds(2);
    EXPECT_GT(heard, 0.3 - 0.005);
    EXPECT_LT(heard, 0.3 + 0.02);
}

// One run with a real synthesizer: Flite, which needs no speech server.
// Its player opens the server's default device, so the null sink is made the
// default for the test.
class SpeechAloud : public SoundPlayer {
protected:
    void SetUp() override
    {
        speech = desktop::makeSpeech({QStringLiteral("flite")});
        if (!speech->unavailableReason().isEmpty())
            GTEST_SKIP() << "the Flite plugin of Qt TextToSpeech is not installed";
        nullSinkAsDefault();
        if (IsSkipped())
            return;
    }
    std::unique_ptr<desktop::Speech> speech;
};

TEST_F(SpeechAloud, FliteSaysAnEnglishWordAndNothingForALanguageItHasNoVoiceFor)
{
    {
        NullSinkRecorder rec;
        ASSERT_TRUE(rec.start());
        // (Qt 6.4's Flite plugin fails on some short words such as "hello": it
        // reports "Audio streaming error." and plays nothing. Not ours to mend.)
        speech->say({{QStringLiteral("apple"), QLocale(QLocale::English, QLocale::UnitedKingdom)}});
        const double heard = rec.lastToneSeconds(1);
        EXPECT_GT(heard, 0.1) << "nothing was heard";
        EXPECT_LT(heard, 3.0);
    }
    // Flite has English voices only: Russian is not read out in an English voice.
    NullSinkRecorder rec;
    ASSERT_TRUE(rec.start());
    speech->say({{QStringLiteral("яблоко"), QLocale(QLocale::Russian)}});
    EXPECT_EQ(rec.lastToneSeconds(1, 3000), 0.0);
}

// speech-dispatcher with its eSpeak NG module, as the program uses it: each
// language lessons are mostly in is heard. The test's speech server is
// started by the first text (with the null sink for its sound) and ends by
// itself once the test is over.
class SpeechDispatcherAloud : public SoundPlayer {
protected:
    void SetUp() override
    {
        if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd")))
            GTEST_SKIP() << "the speech-dispatcher plugin of Qt TextToSpeech is not installed";
        if (!QFileInfo(QStringLiteral("/usr/lib/speech-dispatcher-modules/sd_espeak-ng")).isExecutable())
            GTEST_SKIP() << "speech-dispatcher's eSpeak NG module is not installed";
        nullSinkAsDefault();
        if (IsSkipped())
            return;
        speech = desktop::makeSpeech({QStringLiteral("speechd")}, answerMs());
        QObject::connect(speech.get(), &desktop::Speech::failed, [this](const QString &why) { failures << why; });
        QObject::connect(speech.get(), &desktop::Speech::noVoice, [this](const QLocale &l) { noVoice << l; });
        if (!warm())
            return;
#if defined(__SANITIZE_ADDRESS__)
        // Qt's speech-dispatcher engine does not get through its start (the
        // reading of every voice) within minutes in the sanitizers' build;
        // these run in the ordinary build, the hung server's test in both.
        GTEST_SKIP() << "the speech engine does not start in the sanitizers' build";
#endif
        // Started as the program starts it when speech is switched on: the
        // engine reads every voice first, which takes seconds (far longer
        // under the sanitizers), and the words then come without that wait.
        bool found = false;
        QObject waiting; // the connection ends with it
        QObject::connect(speech.get(), &desktop::Speech::languagesFound, &waiting, [&found] { found = true; });
        speech->prepare();
        QElapsedTimer t;
        t.start();
        while (!found && t.elapsed() < 180000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(found) << "the speech engine did not start";
    }
    // A speech that does not answer at once when its engine is slow to start.
    virtual int answerMs() const { return 180000; }
    virtual bool warm() const { return true; }
    // The test's own speech server (the one on this runtime folder's socket), when it runs.
    static qint64 serverPid()
    {
        const QString socket = qEnvironmentVariable("XDG_RUNTIME_DIR") + "/speech-dispatcher/speechd.sock";
        return run("pgrep", {"-n", "-f", "--", "speech-dispatcher .*--socket-path " + socket}).trimmed().toLongLong();
    }
    // Waits for the event loop's work (the speech thread's answers) for a while.
    static void wait(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    std::unique_ptr<desktop::Speech> speech;
    QStringList failures;
    QList<QLocale> noVoice;
};

TEST_F(SpeechDispatcherAloud, EachLanguageIsHeardShortWordsIncludedAndNoneIsReadByAnotherVoice)
{
    struct {
        QLocale locale;
        QString word;
    } cases[] = {
        {QLocale(QLocale::Russian, QLocale::Russia), "дом"},
        {QLocale(QLocale::Ukrainian, QLocale::Ukraine), "хата"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "hello"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "house"},
        {QLocale(QLocale::German, QLocale::Germany), "Haus"},
        {QLocale(QLocale::French, QLocale::France), "maison"},
        {QLocale(QLocale::Spanish, QLocale::Spain), "casa"},
        {QLocale(QLocale::Italian, QLocale::Italy), "ciao"},
        {QLocale(QLocale::Polish, QLocale::Poland), "dom"},
    };
    for (auto &c : cases) {
        NullSinkRecorder rec;
        ASSERT_TRUE(rec.start());
        speech->say({{c.word, c.locale}});
        const double heard = rec.lastToneSeconds(1, 20000); // the first one starts the server too
        EXPECT_GT(heard, 0.15) << c.word.toStdString() << " was not heard";
        EXPECT_LT(heard, 1.5) << c.word.toStdString();
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
    EXPECT_TRUE(noVoice.isEmpty());
    // Every one of them is offered for the menu.
    const QList<QLocale> offered = speech->languages();
    for (auto &c : cases)
        EXPECT_TRUE(std::any_of(offered.begin(), offered.end(),
                                [&](const QLocale &l) { return l.language() == c.locale.language(); }))
            << QLocale::languageToString(c.locale.language()).toStdString();

    // A language without a voice is said to have none, not read in another voice.
    NullSinkRecorder rec;
    ASSERT_TRUE(rec.start());
    speech->say({{QStringLiteral("sawubona"), QLocale(QLocale::Zulu)}});
    EXPECT_EQ(rec.lastToneSeconds(1, 3000), 0.0);
    ASSERT_EQ(noVoice.size(), 1);
    EXPECT_EQ(noVoice[0].language(), QLocale::Zulu);
}

TEST_F(SpeechDispatcherAloud, AWordAndItsTranslationAreHeardOneAfterTheOtherAndANewWordCutsThem)
{
    {
        NullSinkRecorder rec;
        ASSERT_TRUE(rec.start());
        speech->say({{QStringLiteral("der Tisch"), QLocale(QLocale::German)}, {QStringLiteral("стол"), QLocale(QLocale::Russian)}});
        rec.lastToneSeconds(2, 20000);
        EXPECT_EQ(rec.stretches(), 2);
    }
    // A long text cut by stop() (as by "Закрыть") and by the next word.
    const QString longText = QStringLiteral("Dies ist ein sehr langer Satz, der eine ganze Weile dauert, bis er "
                                            "vollständig gesprochen worden ist, und noch mehr Worte dazu.");
    for (bool byNextWord : {false, true}) {
        NullSinkRecorder rec;
        ASSERT_TRUE(rec.start());
        speech->say({{longText, QLocale(QLocale::German)}, {QStringLiteral("предложение"), QLocale(QLocale::Russian)}});
        wait(800);
        if (byNextWord)
            speech->say({{QStringLiteral("Haus"), QLocale(QLocale::German)}});
        else
            speech->stop();
        const double last = rec.lastToneSeconds(byNextWord ? 2 : 1, 6000);
        EXPECT_LT(last, byNextWord ? 1.5 : 2.5) << "the long text was not cut";
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

TEST_F(SpeechDispatcherAloud, AServerKilledMidWordIsToldAndTheNextWordStartsItAgain)
{
    {
        NullSinkRecorder rec;
        ASSERT_TRUE(rec.start());
        speech->say({{QStringLiteral("Dies ist ein sehr langer Satz, der eine ganze Weile dauert."), QLocale(QLocale::German)}});
        ASSERT_TRUE(rec.waitForSound(20000));
    }
    const qint64 pid = serverPid();
    ASSERT_NE(pid, 0) << "the speech server is not found";
    ::kill(pid_t(pid), SIGKILL);
    wait(500);
    // The next word finds the server gone: that is told, the server is
    // started again, and the word is heard.
    NullSinkRecorder rec;
    ASSERT_TRUE(rec.start());
    speech->say({{QStringLiteral("Haus"), QLocale(QLocale::German)}});
    EXPECT_GT(rec.lastToneSeconds(1, 20000), 0.15);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith("Синтезатор речи не смог произнести слово")) << failures[0].toStdString();
    EXPECT_NE(serverPid(), pid);
}

class SpeechServerNotAnswering : public SpeechDispatcherAloud {
protected:
    int answerMs() const override { return 2000; }
    bool warm() const override { return false; } // its engine is started against the hung server
    void TearDown() override
    {
        if (m_stopped) {
            ::kill(pid_t(m_stopped), SIGCONT);
            ::kill(pid_t(m_stopped), SIGKILL);
            // The speech thread left waiting for the server now ends, and goes.
            wait(3000);
        }
        SpeechDispatcherAloud::TearDown();
    }
    qint64 m_stopped = 0;
};

TEST_F(SpeechServerNotAnswering, NothingWaitsForItAndItIsToldOnce)
{
    // The server runs, then hangs (stopped), before the program's speech first reaches it.
    int rc = -1;
    run("spd-say", {"-w", "-l", "en", "a"}, &rc);
    m_stopped = serverPid();
    if (rc != 0 || m_stopped == 0)
        GTEST_SKIP() << "spd-say could not start the test's speech server";
    ::kill(pid_t(m_stopped), SIGSTOP);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 5; ++i)
        speech->say({{QStringLiteral("Haus"), QLocale(QLocale::German)}});
    EXPECT_LT(t.elapsed(), 200) << "a call waited for the server";
    wait(5000);
    EXPECT_EQ(failures, QStringList{"Синтезатор речи не отвечает: слова показываются без произношения."});
    // Until it answers, the speech items are off and say why.
    EXPECT_EQ(speech->unavailableReason(), failures[0]);
    t.restart();
    speech.reset(); // the program's end does not wait for it either
    EXPECT_LT(t.elapsed(), 3000);
}

// eSpeak NG lists several voices for a locale (en_US has "English
// (Caribbean)" first) and a variant of each ("German+Alex").
TEST(SpeechVoice, IsTheLanguagesOwnOrThatOfTheLocalesCountryNeverAVariant)
{
    struct {
        QStringList names;
        QLocale locale;
        int chosen;
    } cases[] = {
        {{"English (Caribbean)", "English (Caribbean)+Adam", "English (America)", "English (Great Britain)"},
         QLocale("en_US"), 2},
        {{"English (Caribbean)", "English (America)", "English (Great Britain)"}, QLocale("en_GB"), 2},
        {{"German+Alex", "German"}, QLocale("de_DE"), 1},
        {{"Portuguese (Portugal)", "Portuguese (Brazil)"}, QLocale("pt_BR"), 1},
        {{"Portuguese (Portugal)", "Portuguese (Brazil)"}, QLocale("pt_PT"), 0},
        {{"Russian (Latvia)", "Russian"}, QLocale("ru_RU"), 1},
        {{"French+Alex", "French+Annie"}, QLocale("fr_FR"), 0}, // only variants: the first
        {{"Kiswahili"}, QLocale("sw"), 0},                      // a voice of another name: taken
        {{}, QLocale("de"), -1},
    };
    for (auto &c : cases)
        EXPECT_EQ(desktop::SpeechWorker::chooseVoice(c.names, c.locale), c.chosen) << c.names.join(", ").toStdString();
}

TEST(Speech, WithoutAnyEngineItSaysWhyAndStaysSilent)
{
    std::unique_ptr<desktop::Speech> none = desktop::makeSpeech({QStringLiteral("no-such-engine")});
    EXPECT_TRUE(none->unavailableReason().startsWith("В системе нет синтезатора речи"))
        << none->unavailableReason().toStdString();
    none->say({{QStringLiteral("hello"), QLocale(QLocale::English)}}); // nothing happens, nothing breaks
}

} // namespace
