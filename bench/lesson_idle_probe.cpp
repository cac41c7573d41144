// A lesson through the program's own windows, measured: words clicked at the start, cold, warm and after the pointer came onto the icon (or clicked through a StatusNotifierItem host), a timed word, memory while a word shows, after the pop-up has been away a minute, and after 1 000 words.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/ProgramFolders.h"
#include "app/ProgramRun.h"
#include "desktop/Fonts.h"
#include "desktop/SystemServices.h"
#include "files/AtomicWrite.h"
#include "files/Codec.h"
#include "files/FailureText.h"
#include "files/LocalPath.h"
#include "lesson/LessonEngine.h"
#include "lesson/WordPopup.h"
#include "lesson/WordPopupStrip.h"
#include "online/OnlineDictionariesWindow.h"
#include "process_tree.h"
#include "settings/Settings.h"
#include "web/HtmlView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs `step` and waits until the pop-up's page has loaded; the time it took, in ms.
double untilLoaded(web::HtmlView *view, const std::function<void()> &step)
{
    QEventLoop loop;
    const auto c = QObject::connect(view, &web::HtmlView::loaded, &loop, [&](bool ok) {
        if (ok)
            loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    step();
    loop.exec();
    QObject::disconnect(c);
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(zauchnik);
    desktop::readFontConfigurationInBackground();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    // "--in-process": the web engine in the program itself, as a yardstick.
    // "--online-first": the online window is opened and closed before the lesson.
    // "--sni": the clicks come as a StatusNotifierItem host sends them (the
    // session bus has one), at the start and with the engine released; only those.
    const bool inProcess = argc > 1 && QByteArray(argv[1]) == "--in-process";
    const bool onlineFirst = argc > 1 && QByteArray(argv[1]) == "--online-first";
    const bool sni = argc > 1 && QByteArray(argv[1]) == "--sni";
    // "--spaced": spaced repetition on, each word answered "Знаю" as it shows.
    const bool spaced = argc > 1 && QByteArray(argv[1]) == "--spaced";
    app::ProgramSetup setup;
    setup.webModule = QStringLiteral(ZAUCH_WEB_MODULE);
    if (inProcess)
        setup.pageProgram = QStringLiteral("/nonexistent");
    const int awayMs = argc > 2 ? QByteArray(argv[2]).toInt() : 60000;
    desktop::installFontSubstitutes();

    // A dictionary of 1 200 words, shown in file order, on demand, without the sound.
    QTemporaryDir dir;
    const QString dict = dir.filePath(QStringLiteral("words.txt"));
    std::string text = "{<div style='text-align:center'><b>%w</b><br>%t</div>}\r\n";
    for (int i = 0; i < 1200; ++i)
        text += files::toCp1251(QStringLiteral("word%1\tслово %1\r\n").arg(i));
    if (const files::Outcome<void> written = files::writeFileAtomic(files::localPath(dict), text); !written) {
        std::fprintf(stderr, "%s\n", qPrintable(files::describe(written.failure())));
        return 1;
    }
    const app::ProgramFolders folders(app::ProgramFolders::executableFolder());
    QFile::remove(folders.settingsPath());
    for (const char *tail : {"", "-wal", "-shm"})
        QFile::remove(folders.progressPath() + QLatin1String(tail));
    files::Outcome<void> set = settings::Settings(folders.settingsPath())
                                   .setInteger(settings::Key::TimeMode, int32_t(settings::TimeMode::Manual));
    if (set && spaced)
        set = settings::Settings(folders.settingsPath()).setSwitch(settings::Key::SpacedRepetition, true);
    if (!set) {
        std::fprintf(stderr, "%s\n", qPrintable(files::describe(set.failure())));
        return 1;
    }

    const desktop::SystemServices system;
    auto *program = new app::Program(system.services(), folders, setup);
    app::MainWindow *form = &program->mainWindow();
    app::ProgramRun::begin();
    form->show();
    wait(500);
    if (onlineFirst) {
        program->onlineWindow()->showWindow();
        wait(3000);
        program->onlineWindow()->close();
        wait(500);
    }
    form->pathField()->setText(dict);
    form->startButton()->click();
    lesson::LessonEngine *engine = program->engine();
    lesson::WordPopup *popup = program->popupWindow();
    web::HtmlView *view = popup->view();
    wait(2000);
    const long long waiting = probe::treePssKb();

    if (sni) {
        // What a host does on a left click: the item's Activate over the bus.
        // The item's bus name, as the watcher holds it: ['name/path'] or ['name'].
        QProcess ask;
        ask.start(QStringLiteral("gdbus"),
                  {"call", "--session", "--dest", "org.kde.StatusNotifierWatcher", "--object-path",
                   "/StatusNotifierWatcher", "--method", "org.freedesktop.DBus.Properties.Get",
                   "org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems"});
        ask.waitForFinished(10000);
        const QString items = QString::fromUtf8(ask.readAllStandardOutput());
        const qsizetype from = items.indexOf(QLatin1Char('\'')) + 1;
        const QString item = items.mid(from, items.indexOf(QRegularExpression(QStringLiteral("['/]")), from) - from);
        const auto hostClick = [&] {
            QProcess::startDetached(QStringLiteral("gdbus"),
                                    {"call", "--session", "--dest", item, "--object-path", "/StatusNotifierItem",
                                     "--method", "org.kde.StatusNotifierItem.Activate", "0", "0"});
        };
        const double first = untilLoaded(view, hostClick);
        program->pageEngine().setIdleReleaseMs(2000);
        popup->strip()->closeButton()->click();
        wait(4000);
        const bool releasedBefore = view->pageProcessId() == 0;
        const double cold = untilLoaded(view, hostClick);
        std::printf("sni_first_ms=%.1f sni_cold_ms=%.1f sni_released=%d\n", first, cold, int(releasedBefore));
        std::fflush(stdout);
        engine->quitProgram();
        delete program;
        return 0;
    }

    // A click two seconds after the start (the page process started with the lesson), then the word on screen.
    const double startClick = untilLoaded(view, [&] { engine->showNextWord(); });
    wait(2000);
    int processes = 0;
    const long long shown = probe::treePssKb(&processes);

    std::vector<double> warm;
    const auto answer = [&] {
        if (spaced)
            popup->answer(true);
    };
    answer();
    for (int i = 0; i < 20; ++i) {
        wait(100);
        warm.push_back(untilLoaded(view, [&] { engine->showNextWord(); }));
        answer();
    }

    // Put away, then a minute without words.
    popup->strip()->closeButton()->click();
    wait(awayMs);
    int processesAway = 0;
    const long long away = probe::treePssKb(&processesAway);
    const bool released = view->pageProcessId() == 0;

    // A timed word: announced as the engine does when it arms its timer, then the tick.
    constexpr int kTick = web::HtmlView::kStartAheadMs + 1000;
    popup->expectWordIn(kTick);
    wait(kTick);
    const double timed = untilLoaded(view, [&] { engine->showTimedWord(); });
    wait(2000);
    const long long first = probe::treePssKb();
    for (int i = 0; i < 1000; ++i) {
        untilLoaded(view, [&] { engine->showNextWord(); });
        answer();
    }
    wait(2000);
    const long long thousand = probe::treePssKb();

    // With the engine released (the idle time shortened for that): a click
    // with nothing started before, and one a quarter of a second after the
    // pointer came onto the icon.
    program->pageEngine().setIdleReleaseMs(2000);
    popup->strip()->closeButton()->click();
    wait(4000);
    bool releasedAgain = view->pageProcessId() == 0;
    const double cold = untilLoaded(view, [&] { engine->showNextWord(); });
    popup->strip()->closeButton()->click();
    wait(4000);
    releasedAgain = releasedAgain && view->pageProcessId() == 0;
    popup->expectWordIn(0); // what the engine says when the pointer comes onto the icon
    wait(250);
    const double hovered = untilLoaded(view, [&] { engine->showNextWord(); });

    std::printf("start_click_ms=%.1f cold_ms=%.1f warm_ms=%.1f timed_ms=%.1f waiting_pss_kb=%lld shown_pss_kb=%lld "
                "shown_processes=%d away_pss_kb=%lld away_processes=%d released=%d first_pss_kb=%lld "
                "thousand_pss_kb=%lld hovered_ms=%.1f released_again=%d\n",
                startClick, cold, median(warm), timed, waiting, shown, processes, away, processesAway, int(released),
                first, thousand, hovered, int(releasedAgain));
    std::fflush(stdout);
    engine->quitProgram();
    delete program;
    return 0;
}
