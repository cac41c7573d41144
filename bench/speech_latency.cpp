// The time from a word shown to the first sound of it said aloud (the lesson's word speaker over the program's speech), beside spd-say of the same word started at the same moment, both heard on a null sink's monitor.
#include "desktop/Speech.h"
#include "files/Codec.h"
#include "lesson/Word.h"
#include "lesson/WordSpeaker.h"
#include "settings/Settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kRate = 16000;
constexpr int kLoud = 1000;              // a sample above this (about -30 dBFS) is sound
constexpr qint64 kQuiet = kRate / 2;     // half a second without sound between words
constexpr int kSoundWaitMs = 15000;      // the longest a word may take to be heard
const char *const kWord = "Haus";

// The null sink's sound as parec hands it over, counted sample by sample:
// the index of the latest loud sample, and of the first loud one after a mark.
class Recorder : public QObject {
public:
    bool start()
    {
        connect(&m_parec, &QProcess::readyReadStandardOutput, this, &Recorder::drain);
        m_parec.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("--device=zauch_null.monitor"), QStringLiteral("--format=s16le"),
                       QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=1"),
                       QStringLiteral("--latency-msec=30"), QStringLiteral("--raw")});
        return m_parec.waitForStarted(5000);
    }

    ~Recorder() override
    {
        m_parec.disconnect(this);
        m_parec.kill();
        m_parec.waitForFinished(2000);
    }

    // Takes in what parec has handed over so far.
    void drain()
    {
        const QByteArray got = m_parec.readAllStandardOutput();
        m_odd += got;
        const qsizetype whole = m_odd.size() / 2;
        const auto *bytes = reinterpret_cast<const unsigned char *>(m_odd.constData());
        for (qsizetype i = 0; i < whole; ++i, ++m_count) {
            const int s = int16_t(uint16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
            if (std::abs(s) <= kLoud)
                continue;
            m_lastLoud = m_count;
            if (m_found < 0 && m_count >= m_mark)
                m_found = m_count;
        }
        m_odd.remove(0, whole * 2);
    }

    qint64 samples() const { return m_count; }
    bool running() const { return m_parec.state() == QProcess::Running; }
    // From the sample about to come: the first loud one is noted.
    qint64 mark()
    {
        drain();
        m_mark = m_count;
        m_found = -1;
        return m_mark;
    }
    qint64 found() const { return m_found; }
    qint64 quietFor() const { return m_count - (m_lastLoud + 1); }

private:
    QProcess m_parec;
    QByteArray m_odd; // what is not yet a whole sample
    qint64 m_count = 0;
    qint64 m_lastLoud = -1;
    qint64 m_mark = 0;
    qint64 m_found = -1;
};

// Runs the event loop (the recorder's output, the speech's signals) until
// `done`, or `ms` have gone by (false then).
bool waitFor(const std::function<bool()> &done, int ms)
{
    QTimer tick; // wakes the loop even with nothing else to do
    tick.start(10);
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

//   zauchnik-speech-probe [rounds]      (default 10; run by scripts/measure-speech.sh)
// Prints speech_ms, spdsay_ms (medians), speech_cold_ms (the first word of
// a speech not prepared) and speech_prepare_ms (prepare() to its languages
// found) as key=value lines; each round on stderr.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    // The language comes from "Язык произношения", as a dictionary without
    // a language of its own is said in.
    QTemporaryDir dir;
    const QString settingsPath = dir.filePath(QStringLiteral("Настройки.ini"));
    {
        QFile file(settingsPath);
        const std::string text = files::toCp1251(QStringLiteral("[Дополнительно]\r\nЯзык произношения=de\r\n"));
        if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) < 0) {
            std::fprintf(stderr, "speech probe: the settings file cannot be written in %s\n", qPrintable(dir.path()));
            return 1;
        }
    }
    const settings::Settings programSettings(settingsPath);
    lesson::Word word;
    word.charset = "utf-8";
    word.wordSide = kWord;
    word.translationSide = "дом";
    word.dictionary = dir.filePath(QStringLiteral("Немецкий.txt"));

    Recorder recorder;
    if (!recorder.start() || !waitFor([&] { return recorder.samples() > kRate / 10; }, 5000)) {
        std::fprintf(stderr, "speech probe: nothing is recorded from zauch_null.monitor (parec)\n");
        return 1;
    }

    QProcess spdSay;
    spdSay.setProcessChannelMode(QProcess::ForwardedChannels);
    bool failed = false;
    // From the moment `start` is called to the first loud sample, in ms;
    // then half a second of quiet (and spd-say gone) before the next word.
    auto measure = [&](const char *what, const std::function<void()> &start) -> double {
        const bool quiet = waitFor(
            [&] { return recorder.quietFor() >= kQuiet && spdSay.state() == QProcess::NotRunning; }, kSoundWaitMs);
        if (!quiet || !recorder.running()) {
            std::fprintf(stderr, "speech probe: the sink does not fall quiet\n");
            failed = true;
            return -1;
        }
        const qint64 from = recorder.mark();
        start();
        if (!waitFor([&] { return recorder.found() >= 0; }, kSoundWaitMs)) {
            std::fprintf(stderr, "speech probe: %s: nothing heard in %d s\n", what, kSoundWaitMs / 1000);
            failed = true;
            return -1;
        }
        return double(recorder.found() - from) * 1000.0 / kRate;
    };
    auto sayWithSpdSay = [&] {
        spdSay.start(QStringLiteral("spd-say"), {QStringLiteral("-l"), QStringLiteral("de"), QString::fromLatin1(kWord)});
    };
    auto report = [](const QString &why) { std::fprintf(stderr, "speech probe: speech: %s\n", qPrintable(why)); };

    // Cold: the first word of a speech made just now, not prepared: its
    // thread, the engine's connection and its voices are all made for it.
    double cold = -1;
    {
        const std::unique_ptr<desktop::Speech> speech = desktop::makeSpeech({QStringLiteral("speechd")});
        lesson::WordSpeaker speaker(*speech, programSettings);
        QObject::connect(&speaker, &lesson::WordSpeaker::problem, report);
        cold = measure("cold speech", [&] { speaker.say(word); });
        std::fprintf(stderr, "cold: ours %.1f ms\n", cold);
        waitFor([&] { return recorder.quietFor() >= kQuiet; }, kSoundWaitMs);
    }

    // Warm: the speech prepared as the program prepares it when speech is
    // switched on, and its languages known.
    const std::unique_ptr<desktop::Speech> speech = desktop::makeSpeech({QStringLiteral("speechd")});
    lesson::WordSpeaker speaker(*speech, programSettings);
    QObject::connect(&speaker, &lesson::WordSpeaker::problem, report);
    bool found = false;
    QObject::connect(speech.get(), &desktop::Speech::languagesFound, [&] { found = true; });
    QElapsedTimer preparing;
    preparing.start();
    speech->prepare();
    if (!waitFor([&] { return found; }, kSoundWaitMs)) {
        std::fprintf(stderr, "speech probe: the speech did not find its languages in %d s\n", kSoundWaitMs / 1000);
        return 1;
    }
    const qint64 prepareMs = preparing.elapsed();
    std::fprintf(stderr, "prepared in %lld ms, %lld languages\n", static_cast<long long>(prepareMs),
                 static_cast<long long>(speech->languages().size()));

    std::vector<double> ours, theirs;
    for (int round = 0; round < rounds && !failed; ++round) {
        const bool oursFirst = round % 2 == 0;
        double a = -1, b = -1;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == oursFirst)
                a = measure("speech", [&] { speaker.say(word); });
            else
                b = measure("spd-say", sayWithSpdSay);
        }
        std::fprintf(stderr, "round %d (%s first): ours %.1f ms, spd-say %.1f ms\n", round + 1,
                     oursFirst ? "ours" : "spd-say", a, b);
        if (a >= 0)
            ours.push_back(a);
        if (b >= 0)
            theirs.push_back(b);
    }
    waitFor([&] { return recorder.quietFor() >= kQuiet && spdSay.state() == QProcess::NotRunning; }, kSoundWaitMs);

    std::printf("speech_ms=%.1f\n", median(ours));
    std::printf("spdsay_ms=%.1f\n", median(theirs));
    std::printf("speech_cold_ms=%.1f\n", cold);
    std::printf("speech_prepare_ms=%lld\n", static_cast<long long>(prepareMs));
    std::fflush(stdout);
    return failed ? 1 : 0;
}
