// The word sound and the spoken word: played without waiting, the sound to its very end, recorded from a PulseAudio null sink.
#include "desktop/DesktopServices.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cmath>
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
    std::unique_ptr<desktop::Speech> speech;
};

TEST_F(SpeechAloud, FliteSaysAnEnglishWordAndNothingForALanguageItHasNoVoiceFor)
{
    {
        NullSinkRecorder rec;
        ASSERT_TRUE(rec.start());
        // (Qt 6.4's Flite plugin fails on some short words such as "hello": it
        // reports "Audio streaming error." and plays nothing. Not ours to mend.)
        speech->say(QStringLiteral("apple"), QLocale(QLocale::English, QLocale::UnitedKingdom));
        const double heard = rec.lastToneSeconds(1);
        EXPECT_GT(heard, 0.1) << "nothing was heard";
        EXPECT_LT(heard, 3.0);
    }
    // Flite has English voices only: Russian is not read out in an English voice.
    NullSinkRecorder rec;
    ASSERT_TRUE(rec.start());
    speech->say(QStringLiteral("яблоко"), QLocale(QLocale::Russian));
    EXPECT_EQ(rec.lastToneSeconds(1, 3000), 0.0);
}

TEST(Speech, WithoutAnyEngineItSaysWhyAndStaysSilent)
{
    std::unique_ptr<desktop::Speech> none = desktop::makeSpeech({QStringLiteral("no-such-engine")});
    EXPECT_TRUE(none->unavailableReason().startsWith("В системе нет синтезатора речи"))
        << none->unavailableReason().toStdString();
    none->say(QStringLiteral("hello"), QLocale(QLocale::English)); // nothing happens, nothing breaks
}

} // namespace
