// A whole lesson through the real main window, tray icon, menu and pop-up on an X server with a notification area.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/ProgramRun.h"
#include "bench/process_tree.h"
#include "desktop/DesktopServices.h"
#include "desktop/TrayPresence.h"
#include "files/Codec.h"
#include "lesson/FullScreenHold.h"
#include "lesson/LessonEngine.h"
#include "lesson/LessonMenu.h"
#include "lesson/SpeechLanguageMenu.h"
#include "lesson/WordPopup.h"
#include "lesson/WordPopupStrip.h"
#include "lesson/WordSchedule.h"
#include "lesson/WordSpeaker.h"
#include "support/Doubles.h"
#include "support/Text.h"
#include "support/WebView.h"
#include "support/X11Desktop.h"
#include "web/HtmlView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>

using testsupport::GuiTest;
using testsupport::waitFor;

namespace {

using testsupport::cp;

// A real click through the X server, where a person would click.
void clickAt(const QPoint &p, int button)
{
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click",
                                            QString::number(button)}),
              0);
}

// The icon's centre once the notification area has docked and placed it.
QPoint dockedIcon(QSystemTrayIcon *tray)
{
    QRect last;
    int stable = 0;
    const bool ok = waitFor(
        [&] {
            const QRect g = tray->geometry();
            stable = (g == last && g.width() > 0 && g.topLeft() != QPoint(0, 0)) ? stable + 1 : 0;
            last = g;
            if (stable < 10)
                QTest::qWait(20);
            return stable >= 10;
        },
        10000);
    EXPECT_TRUE(ok) << "the icon never docked";
    return last.center();
}

QString pageText(lesson::WordPopup *p)
{
    const QString out =
        testsupport::evaluate(
            p->view()->view(),
            QStringLiteral(
                "document.URL + '|' + document.readyState + '|' + (document.body ? document.body.innerText : '')"),
            2000)
            .toString(); // a page busy in its own script never answers; callers ask again
    const QString want = p->view()->documentUrl().toString() + QStringLiteral("|complete|");
    return out.startsWith(want) ? out.mid(want.size()) : QString();
}

class LessonX11 : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        dict = dir.write("Английский.txt", cp("{<b>%w</b>\t%t}\r\n*apple\tяблоко\r\ncat\tкошка\r\n"));
        writeSettings(cp("[Настройки времени]\r\nПоказ=2\r\n[Настройки показа]\r\nНе повторять=1\r\n"));
    }
    std::string dict;
};

TEST_F(LessonX11, AWholeLessonThroughTheTrayThePopUpAndTheMenu)
{
    ASSERT_TRUE(waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }))
        << "the tests expect a notification area (trayer)";
    app::Program program(services(), folders, setup());
    app::MainWindow &f = program.mainWindow();
    int closes = 0;
    QObject::connect(&f, &app::MainWindow::closed, [&] { ++closes; });
    ASSERT_TRUE(waitFor([&] { return f.isVisible(); }));
    f.pathField()->setText(QString::fromStdString(dict));
    lesson::LessonEngine *engine = program.engine();
    lesson::WordPopup *popup = program.popupWindow();
    QSystemTrayIcon *tray = engine->trayPresence()->icon();

    // "Запуск": the window goes, the icon comes with the dictionary's name.
    QTest::mouseClick(f.startButton(), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(tray->isVisible());
    EXPECT_EQ(tray->toolTip(), "Английский");
    EXPECT_EQ(engine->trayPresence()->standIn(), nullptr);
    EXPECT_FALSE(popup->isVisible());
    // The first lesson says where the program went, beside the icon, once.
    const auto balloons = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += w->isVisible() && QByteArray(w->metaObject()->className()) == "QBalloonTip";
        return n;
    };
    EXPECT_TRUE(waitFor([&] { return balloons() == 1; })) << "no word of where the program went";
    EXPECT_EQ(settingsFile.file().readString("Дополнительно", "Подсказка о значке показана"), "1");

    // A left click on the icon brings the first word.
    const QPoint icon = dockedIcon(tray);
    // The picture is really drawn in the notification area.
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, tray->geometry().x(), tray->geometry().y(), tray->geometry().width(),
                                         tray->geometry().height())
                            .toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 2);
    clickAt(icon, 1);
    ASSERT_TRUE(waitFor([&] { return popup->isVisible(); }));
    ASSERT_TRUE(waitFor([&] { return pageText(popup) == "appleяблоко"; }, 30000)) << pageText(popup).toStdString();
    EXPECT_EQ(popup->strip()->countsLabel()->text(), "Всего слов: 2; осталось: 1");

    // A right click opens the menu; its first item brings the next word.
    clickAt(icon, 3);
    QMenu *menu = engine->lessonMenu()->menu();
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
    QAction *first = menu->actions().at(0);
    EXPECT_TRUE(first->font().bold() || menu->defaultAction() == first);
    clickAt(menu->mapToGlobal(menu->actionGeometry(first).center()), 1);
    ASSERT_TRUE(waitFor([&] { return pageText(popup) == "cat\nкошка"; }, 30000)) << pageText(popup).toStdString();
    EXPECT_EQ(popup->strip()->countsLabel()->text(), "Всего слов: 2; осталось: 0");
    EXPECT_TRUE(dialogs.messages.empty());

    // "Закрыть" after the last word: the pop-up goes and the lesson ends with the message.
    ASSERT_TRUE(waitFor([&] { return popup->isActiveWindow(); }));
    QTest::mouseClick(popup->strip()->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(popup->isVisible());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Запас слов в словаре исчерпан!");
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(tray->isVisible());

    // Second lesson: "Новое слово" on the pop-up, then "Показать программу".
    QTest::mouseClick(f.startButton(), Qt::LeftButton);
    ASSERT_TRUE(tray->isVisible());
    clickAt(dockedIcon(tray), 1);
    ASSERT_TRUE(waitFor([&] { return popup->isVisible() && pageText(popup) == "appleяблоко"; }, 30000));
    QTest::mouseClick(popup->strip()->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return pageText(popup) == "cat\nкошка"; }, 30000));
    clickAt(dockedIcon(tray), 3);
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
    clickAt(menu->mapToGlobal(menu->actionGeometry(menu->actions().at(2)).center()), 1);
    ASSERT_TRUE(waitFor([&] { return f.isVisible(); }));
    EXPECT_FALSE(tray->isVisible());
    EXPECT_FALSE(engine->inLesson());
    EXPECT_TRUE(popup->isVisible()); // the last word stays until it is closed
    EXPECT_EQ(dialogs.messages.size(), 1u);

    // Third lesson ends the program with "Выход": no close sequence, no exit advertisement.
    QTest::mouseClick(f.startButton(), Qt::LeftButton);
    const QPoint lastIcon = dockedIcon(tray);
    QTimer::singleShot(0, [&] { clickAt(lastIcon, 3); });
    QTimer poll;
    bool clicked = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!clicked && menu->isVisible()) {
            clicked = true;
            clickAt(menu->mapToGlobal(menu->actionGeometry(engine->lessonMenu()->exitAction()).center()), 1);
        }
    });
    poll.start(20);
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    failsafe.start(20000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(tray->isVisible());
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// Words are said as they are shown, and again from the pop-up's own menu.
TEST_F(LessonX11, WordsAreSaidAsShownAndAgainFromThePopUpsMenu)
{
    ASSERT_TRUE(waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    writeSettings(cp("[Настройки времени]\r\nПоказ=2\r\n[Дополнительно]\r\nПроизносить=1\r\n"));
    app::Program program(services(), folders, setup());
    app::MainWindow &f = program.mainWindow();
    ASSERT_TRUE(waitFor([&] { return f.isVisible(); }));
    f.pathField()->setText(QString::fromStdString(dict));
    lesson::WordPopup *popup = program.popupWindow();
    QTest::mouseClick(f.startButton(), Qt::LeftButton);
    EXPECT_TRUE(program.engine()->lessonMenu()->speakAction()->isChecked());
    clickAt(dockedIcon(program.engine()->trayPresence()->icon()), 1);
    ASSERT_TRUE(waitFor([&] { return popup->isVisible() && pageText(popup) == "appleяблоко"; }, 30000));
    ASSERT_EQ(speech.said.size(), 1u);
    EXPECT_EQ(speech.said[0].first, "apple");
    EXPECT_EQ(speech.said[0].second.language(), QLocale::English);

    // A right click on the counts line opens the menu; "Произнести" says the word again.
    QLabel *counts = popup->strip()->countsLabel();
    clickAt(counts->mapToGlobal(counts->rect().center()), 3);
    QMenu *menu = popup->contextMenu();
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
    // "Язык произношения" after it, and, under a line, the way back to the main window.
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_EQ(menu->actions().at(0)->text(), "Произнести");
    EXPECT_EQ(menu->actions().at(1)->menu(), program.speechLanguageMenu()->menu());
    EXPECT_EQ(menu->actions().at(1)->text(), "Язык произношения");
    EXPECT_EQ(menu->actions().at(3), program.engine()->lessonMenu()->showProgramAction());
    EXPECT_TRUE(menu->actions().at(0)->isEnabled());
    clickAt(menu->mapToGlobal(menu->actionGeometry(menu->actions().at(0)).center()), 1);
    ASSERT_TRUE(waitFor([&] { return speech.said.size() == 2; }));
    EXPECT_EQ(speech.said[1].first, "apple");
    EXPECT_FALSE(popup->isHidden());

    // A right click on the word itself opens the same menu, where the pointer is.
    QWidget *page = popup->view();
    const QPoint onWord = page->mapToGlobal(page->rect().center());
    clickAt(onWord, 3);
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
    EXPECT_LE((menu->geometry().topLeft() - onWord).manhattanLength(), 4);
    clickAt(menu->mapToGlobal(menu->actionGeometry(menu->actions().at(0)).center()), 1);
    ASSERT_TRUE(waitFor([&] { return speech.said.size() == 3; }));
    EXPECT_FALSE(menu->isVisible());

    // A language chosen for the dictionary: the word is said again in it.
    speech.voices = {QLocale("en_US"), QLocale("de_DE")};
    QMenu *languages = program.speechLanguageMenu()->menu();
    emit languages->aboutToShow();
    QAction *german = nullptr;
    for (QAction *a : languages->actions())
        if (a->text() == "Немецкий")
            german = a;
    ASSERT_NE(german, nullptr);
    german->trigger();
    ASSERT_TRUE(waitFor([&] { return speech.said.size() == 4; }));
    EXPECT_EQ(speech.said[3].first, "apple");
    EXPECT_EQ(speech.said[3].second.language(), QLocale::German);
    EXPECT_EQ(program.speaker()->chosenLanguage(QFileInfo(QString::fromStdString(dict)).absoluteFilePath()), "de");

    // Without a speech engine the entry cannot be chosen and says why.
    speech.reason = QStringLiteral("В системе нет синтезатора речи");
    clickAt(counts->mapToGlobal(counts->rect().center()), 3);
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
    EXPECT_FALSE(menu->actions().at(0)->isEnabled());
    EXPECT_EQ(menu->actions().at(0)->toolTip(), speech.reason);
    menu->hide();
    // "Закрыть" ends what is being said.
    const int stops = speech.stops;
    popup->strip()->closeButton()->click();
    EXPECT_EQ(speech.stops, stops + 1);
    program.engine()->endLesson();
    EXPECT_EQ(speech.said.size(), 4u);
}

// The quiet asks the X server itself: a timed word that falls while another
// program's window is full-screen waits, and comes once that window is not.
TEST_F(LessonX11, ATimedWordWaitsWhileAnotherProgramIsFullScreen)
{
    ASSERT_TRUE(waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    // The X server's own word, not the test double.
    const std::unique_ptr<desktop::FullScreenCheck> real = desktop::makeFullScreenCheck();
    desktop::FullScreenCheck &check = *real;
    writeSettings(cp("[Настройки времени]\r\nПоказ=0\r\nИнтервал=10\r\n[Настройки показа]\r\nНе повторять=1\r\n"));
    app::Program program({dialogs, opener, sound, speech, check, clock, globalKeys}, folders, setup());
    app::MainWindow &f = program.mainWindow();
    ASSERT_TRUE(waitFor([&] { return f.isVisible(); }));
    f.pathField()->setText(QString::fromStdString(dict));
    lesson::LessonEngine *engine = program.engine();
    lesson::WordPopup *popup = program.popupWindow();
    QTest::mouseClick(f.startButton(), Qt::LeftButton);
    ASSERT_TRUE(engine->wordSchedule()->timer()->isActive());

    // Our own full-screen window does not count.
    {
        QWidget own;
        own.showFullScreen();
        ASSERT_TRUE(waitFor([&] { return own.isActiveWindow() && own.windowState() == Qt::WindowFullScreen; }));
        QTest::qWait(200);
        EXPECT_FALSE(check.otherProgramFullScreen());
    }

    QProcess other;
    other.start(QStringLiteral(ZAUCH_FULLSCREEN_WINDOW), {});
    ASSERT_TRUE(other.waitForStarted());
    struct Close {
        QProcess &p;
        ~Close()
        {
            p.closeWriteChannel();
            if (!p.waitForFinished(5000))
                p.kill();
            p.waitForFinished();
        }
    } close{other};
    ASSERT_TRUE(waitFor([&] { return check.otherProgramFullScreen(); }, 10000))
        << "the other window never went full-screen";

    // Ticks fall: no word, one waits.
    engine->fullScreenHold()->poll()->setInterval(100);
    engine->wordSchedule()->timer()->setInterval(50);
    ASSERT_TRUE(waitFor([&] { return engine->fullScreenHold()->holding(); }));
    engine->wordSchedule()->timer()->setInterval(600000); // no further tick during the test
    QTest::qWait(300);                                    // several polls
    EXPECT_TRUE(engine->fullScreenHold()->holding());
    EXPECT_FALSE(popup->isVisible());

    // The other program leaves full-screen: the word comes.
    other.write("normal\n");
    ASSERT_TRUE(waitFor([&] { return !check.otherProgramFullScreen(); }, 10000));
    ASSERT_TRUE(waitFor([&] { return popup->isVisible(); }));
    EXPECT_FALSE(engine->fullScreenHold()->holding());
    EXPECT_EQ(popup->strip()->countsLabel()->text(), "Всего слов: 2; осталось: 1");
    ASSERT_TRUE(waitFor([&] { return pageText(popup) == "appleяблоко"; }, 30000)) << pageText(popup).toStdString();
    EXPECT_GT(engine->wordSchedule()->timer()->remainingTime(), 500000); // the next one a whole period later
    engine->endLesson();
    EXPECT_TRUE(dialogs.messages.empty());
}

// A word that comes by itself while the user types into another program
// leaves the keyboard there: every key arrives, and the window manager's
// active window stays his. A word he asks for takes the keyboard, and Esc
// puts it away.
TEST_F(LessonX11, ATimedWordLeavesTheKeyboardWhereTheUserTypes)
{
    ASSERT_TRUE(waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    writeSettings(cp("[Настройки времени]\r\nПоказ=0\r\nИнтервал=10\r\n[Настройки показа]\r\nНе повторять=1\r\n"));
    app::Program program(services(), folders, setup());
    app::MainWindow &f = program.mainWindow();
    ASSERT_TRUE(waitFor([&] { return f.isVisible(); }));
    f.pathField()->setText(QString::fromStdString(dict));
    lesson::LessonEngine *engine = program.engine();
    lesson::WordPopup *popup = program.popupWindow();
    QTest::mouseClick(f.startButton(), Qt::LeftButton);
    const QPoint icon = dockedIcon(engine->trayPresence()->icon());

    testsupport::TypingProgram other;
    ASSERT_NE(other.window, 0u);
    ASSERT_TRUE(waitFor([&] { return testsupport::activeWindow() == other.window; }));

    // The user types; a word falls due after a few keys.
    const QString text = QStringLiteral("the word comes while i type and every key stays here");
    QProcess typist;
    typist.start(QStringLiteral("xdotool"), {"type", "--delay", "60", text});
    ASSERT_TRUE(typist.waitForStarted());
    QTest::qWait(300);
    engine->wordSchedule()->timer()->setInterval(50);
    ASSERT_TRUE(waitFor([&] { return popup->isVisible(); }));
    engine->wordSchedule()->timer()->setInterval(600000); // no further tick during the test
    EXPECT_LT(other.typed().size(), text.size()) << "the word came after the typing";
    while (typist.state() != QProcess::NotRunning) {
        EXPECT_EQ(testsupport::activeWindow(), other.window);
        QTest::qWait(100);
    }
    EXPECT_TRUE(waitFor([&] { return other.typed() == text; })) << other.typed().toStdString();
    EXPECT_EQ(testsupport::activeWindow(), other.window);
    EXPECT_FALSE(popup->isActiveWindow());
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(testsupport::viewable(popup->winId()));
    ASSERT_TRUE(waitFor([&] { return pageText(popup) == "appleяблоко"; }, 30000)) << pageText(popup).toStdString();
    EXPECT_EQ(popup->strip()->countsLabel()->text(), "Всего слов: 2; осталось: 1");

    // A click on the icon: the word asked for takes the keyboard, to the window itself.
    clickAt(icon, 1);
    ASSERT_TRUE(waitFor([&] { return pageText(popup) == "cat\nкошка"; }, 30000)) << pageText(popup).toStdString();
    ASSERT_TRUE(waitFor([&] { return popup->isActiveWindow() && testsupport::activeWindow() == popup->winId(); }));
    EXPECT_EQ(QApplication::focusWidget(), popup);
    testsupport::pressKeys({"Escape"});
    EXPECT_TRUE(waitFor([&] { return !popup->isVisible(); }));
    EXPECT_EQ(other.typed(), text);         // nothing more reached the other program
    EXPECT_EQ(dialogs.messages.size(), 1u); // the last word was put away: the list is empty
}

// A process that has ended (a zombie waiting for its parent counts as ended).
bool gone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

// Between words the web engine is ended; a click while it is gone brings it
// back, and the word shows as it would have, counts and all.
TEST_F(LessonX11, TheEngineEndsWhileNoWordIsShownAndAClickBringsItBack)
{
    ASSERT_TRUE(waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    dict = dir.write("три.txt", cp("apple\tяблоко\r\ncat\tкошка\r\ndog\tсобака\r\n"));
    app::ProgramSetup s = setup();
    s.pageIdleReleaseMs = 1500;
    app::Program program(services(), folders, s);
    app::MainWindow &f = program.mainWindow();
    ASSERT_TRUE(waitFor([&] { return f.isVisible(); }));
    f.pathField()->setText(QString::fromStdString(dict));
    lesson::WordPopup *popup = program.popupWindow();
    QTest::mouseClick(f.startButton(), Qt::LeftButton);
    QSystemTrayIcon *tray = program.engine()->trayPresence()->icon();
    ASSERT_TRUE(tray->isVisible());
    EXPECT_TRUE(waitFor([&] { return popup->view()->pageProcessId() != 0; }, 3000)) << "no engine at the start";

    clickAt(dockedIcon(tray), 1);
    ASSERT_TRUE(waitFor([&] { return popup->isVisible() && pageText(popup) == "apple\nяблоко"; }, 30000));
    EXPECT_EQ(popup->strip()->countsLabel()->text(), "Всего слов: 3; осталось: 2");
    const qint64 pages = popup->view()->pageProcessId();
    ASSERT_NE(pages, 0);
    // The engine's own helpers (renderer, zygote) start with the page.
    QSet<qint64> tree;
    ASSERT_TRUE(waitFor([&] { return (tree = probe::processTree(pages)).size() > 1; }));

    // Put away: after the idle time the page process and all its helpers are gone.
    QTest::mouseClick(popup->strip()->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(popup->isVisible());
    QTest::qWait(500);
    EXPECT_EQ(popup->view()->pageProcessId(), pages) << "kept through the idle time";
    ASSERT_TRUE(waitFor([&] { return popup->view()->pageProcessId() == 0; }, 15000));
    tree = probe::processTree(pages) | tree;
    EXPECT_TRUE(waitFor([&] { return std::all_of(tree.cbegin(), tree.cend(), gone); }, 15000));
    EXPECT_EQ(popup->view()->view(), nullptr);

    // A click while released: the next word, with its counts, as soon as the engine is up.
    clickAt(dockedIcon(tray), 1);
    ASSERT_TRUE(waitFor([&] { return popup->isVisible(); }));
    EXPECT_EQ(popup->strip()->countsLabel()->text(), "Всего слов: 3; осталось: 1");
    ASSERT_TRUE(waitFor([&] { return pageText(popup) == "cat\nкошка"; }, 30000)) << pageText(popup).toStdString();
    EXPECT_NE(popup->view()->pageProcessId(), 0);
    EXPECT_NE(popup->view()->pageProcessId(), pages);
    EXPECT_TRUE(dialogs.messages.empty());

    // A page process that dies while its word shows comes back with that word.
    const qint64 killed = popup->view()->pageProcessId();
    ASSERT_EQ(::kill(pid_t(killed), SIGKILL), 0);
    ASSERT_TRUE(waitFor(
        [&] {
            const qint64 now = popup->view()->pageProcessId();
            return now != 0 && now != killed && pageText(popup) == "cat\nкошка";
        },
        30000));
    EXPECT_EQ(popup->strip()->countsLabel()->text(), "Всего слов: 3; осталось: 1");

    // A foreseen word starts the engine ahead of time, while the window is still away.
    QTest::mouseClick(popup->strip()->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return popup->view()->pageProcessId() == 0; }, 15000));
    popup->expectWordIn(web::HtmlView::kStartAheadMs + 300);
    EXPECT_EQ(popup->view()->pageProcessId(), 0);
    EXPECT_TRUE(waitFor([&] { return popup->view()->pageProcessId() != 0; }, 3000));
}

// The lesson's start gets the word's page ready, and once the engine has
// been released the pointer coming onto the icon does so before the click.
TEST_F(LessonX11, TheStartAndThePointerOnTheIconStartThePageBeforeTheClick)
{
    ASSERT_TRUE(waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    dict = dir.write("два.txt", cp("apple\tяблоко\r\ncat\tкошка\r\n"));
    app::ProgramSetup s = setup();
    s.pageIdleReleaseMs = 1500;
    app::Program program(services(), folders, s);
    app::MainWindow &f = program.mainWindow();
    ASSERT_TRUE(waitFor([&] { return f.isVisible(); }));
    f.pathField()->setText(QString::fromStdString(dict));
    lesson::WordPopup *popup = program.popupWindow();
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "0", "0"}), 0);
    QTest::mouseClick(f.startButton(), Qt::LeftButton);
    const QPoint icon = dockedIcon(program.engine()->trayPresence()->icon());
    EXPECT_TRUE(waitFor([&] { return popup->view()->pageProcessId() != 0; }, 3000)) << "no engine at the start";
    ASSERT_TRUE(waitFor([&] { return popup->view()->pageProcessId() == 0; }, 15000)) << "never released";
    QTest::qWait(300);
    EXPECT_EQ(popup->view()->pageProcessId(), 0);
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", QString::number(icon.x()), QString::number(icon.y())}), 0);
    EXPECT_TRUE(waitFor([&] { return popup->view()->pageProcessId() != 0; }, 3000));
    EXPECT_FALSE(popup->isVisible());
    clickAt(icon, 1);
    ASSERT_TRUE(waitFor([&] { return popup->isVisible() && pageText(popup) == "apple\nяблоко"; }, 30000));
}

// A dictionary written by a Linux editor ends its lines with LF alone: each
// line is a word of its own, the first one the mask.
TEST_F(LessonX11, ADictionaryWithLfLineEndsGivesOneWordPerLine)
{
    ASSERT_TRUE(waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    dict = dir.write("linux.txt", cp("{<b>%w</b>\t%t}\n*apple\tяблоко\ncat\tкошка\n\ndog\tсобака\n"));
    app::Program program(services(), folders, setup());
    app::MainWindow &f = program.mainWindow();
    ASSERT_TRUE(waitFor([&] { return f.isVisible(); }));
    f.pathField()->setText(QString::fromStdString(dict));
    lesson::WordPopup *popup = program.popupWindow();
    QTest::mouseClick(f.startButton(), Qt::LeftButton);
    ASSERT_TRUE(program.engine()->trayPresence()->icon()->isVisible());
    clickAt(dockedIcon(program.engine()->trayPresence()->icon()), 1);
    ASSERT_TRUE(waitFor([&] { return popup->isVisible(); }));
    const char *words[] = {"appleяблоко", "cat\nкошка", "dog\nсобака"};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            QTest::mouseClick(popup->strip()->nextButton(), Qt::LeftButton);
        const QString want = QString::fromUtf8(words[i]);
        ASSERT_TRUE(waitFor([&] { return pageText(popup) == want; }, 30000)) << pageText(popup).toStdString();
        EXPECT_EQ(popup->strip()->countsLabel()->text(), QStringLiteral("Всего слов: 3; осталось: %1").arg(2 - i));
        // The marked word is drawn through the mask: the first line was read as the mask.
        const QString bold = testsupport::evaluate(
                                 popup->view()->view(),
                                 QStringLiteral("(document.querySelector('b') || {textContent: ''}).textContent"), 2000)
                                 .toString();
        EXPECT_EQ(bold, i == 0 ? "apple" : "") << i;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// Words written to hold the program up: a loop of dialogs, a script that
// never ends, a mask that would multiply a word into gigabytes. The user
// still has "Закрыть", the tray menu and "Новое слово", and no box opens.
TEST_F(LessonX11, HostileWordsLeaveTheProgramInTheUsersHands)
{
    ASSERT_TRUE(waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    std::string bomb = "{";
    for (int i = 0; i < 1000; ++i)
        bomb += "%w";
    bomb += "\t}\r\n";
    bomb += "<script>for(;;){alert(1);confirm(2);prompt(3)}</script>\tx\r\n";
    bomb += "<script>for(;;){}</script>\ty\r\n*";
    for (int i = 0; i < 1000; ++i)
        bomb += "%t";
    bomb += "\t" + std::string(10000, 'x') + "\r\n";
    bomb += cp("cat\tкошка\r\n");
    dict = dir.write("hostile.txt", bomb);

    testsupport::ModalBoxWatch watch;

    app::Program program(services(), folders, setup());

    app::MainWindow &f = program.mainWindow();
    ASSERT_TRUE(waitFor([&] { return f.isVisible(); }));
    f.pathField()->setText(QString::fromStdString(dict));
    lesson::WordPopup *popup = program.popupWindow();
    QSystemTrayIcon *tray = program.engine()->trayPresence()->icon();
    QMenu *menu = program.engine()->lessonMenu()->menu();
    QTest::mouseClick(f.startButton(), Qt::LeftButton);
    const QPoint icon = dockedIcon(tray);
    auto clickButton = [](QPushButton *b) { clickAt(b->mapToGlobal(b->rect().center()), 1); };

    // The dialog loop: "Закрыть" puts it away while it runs.
    clickAt(icon, 1);
    ASSERT_TRUE(waitFor([&] { return popup->isVisible(); }));
    QTest::qWait(500);
    clickButton(popup->strip()->closeButton());
    ASSERT_TRUE(waitFor([&] { return !popup->isVisible(); }));

    // The tray menu still opens, and its first item brings the endless script.
    const QUrl loopPage = popup->view()->documentUrl();
    clickAt(icon, 3);
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
    clickAt(menu->mapToGlobal(menu->actionGeometry(menu->actions().at(0)).center()), 1);
    ASSERT_TRUE(waitFor([&] { return popup->isVisible() && popup->view()->documentUrl() != loopPage; }));
    QTest::qWait(500);

    // "Новое слово" replaces it: the mask's word is shown without the mask, after a note.
    const QUrl busyPage = popup->view()->documentUrl();
    clickButton(popup->strip()->nextButton());
    ASSERT_TRUE(waitFor([&] { return popup->view()->documentUrl() != busyPage; }));
    ASSERT_TRUE(waitFor([&] { return pageText(popup).startsWith(QStringLiteral("Маска словаря дала бы")); }, 30000))
        << pageText(popup).left(200).toStdString();
    EXPECT_TRUE(pageText(popup).endsWith(QString(10000, u'x')));
    clickButton(popup->strip()->nextButton());
    ASSERT_TRUE(waitFor([&] { return pageText(popup) == "cat\nкошка"; }, 30000)) << pageText(popup).toStdString();
    EXPECT_EQ(popup->strip()->countsLabel()->text(), "Всего слов: 4; осталось: 0");

    clickAt(icon, 3);
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
    clickAt(menu->mapToGlobal(menu->actionGeometry(menu->actions().at(2)).center()), 1);
    ASSERT_TRUE(waitFor([&] { return f.isVisible(); }));
    EXPECT_EQ(watch.boxes, 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
