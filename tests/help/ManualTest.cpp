// "Вызов справки" and the manual it opens: which help wins, the program's own window, the manual's links, and its pictures against the real windows.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "editor/EditorWindow.h"
#include "help/AdvertWindow.h"
#include "help/HelpOpener.h"
#include "help/ManualWindow.h"
#include "lesson/LessonEngine.h"
#include "lesson/WordPopup.h"
#include "online/OnlineDictionariesWindow.h"
#include "statistics/StatisticsWindow.h"
#include "progress/ProgressStore.h"
#include "support/Doubles.h"
#include "support/Text.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStyleHints>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTabWidget>
#include <gtest/gtest.h>

using testsupport::cp;
using testsupport::GuiTest;
using testsupport::waitFor;

namespace {

const QString kManualFolder = QStringLiteral(ZAUCH_SOURCE_MANUAL);
const QString kManual = kManualFolder + QStringLiteral("/index.html");
const QString kSamples = QStringLiteral(ZAUCH_SOURCE_MANUAL "/../../Словари/");

QString manualText()
{
    QFile f(kManual);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Runs the test in a folder of its own as the current folder.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString &path) : m_old(QDir::currentPath()) { QDir::setCurrent(path); }
    ~CurrentFolder() { QDir::setCurrent(m_old); }

private:
    QString m_old;
};

class Manual : public GuiTest {
protected:
    void callHelp(app::Program &program) { program.mainWindow().helpAction()->trigger(); }
};

} // namespace

// The user's own "Справка.chm" in the current folder wins; without it the
// shipped manual goes to the browser the user has set, and to the program's
// own window when none is set or the browser does not take it.
TEST_F(Manual, HelpGoesToTheFolderFileElseTheBrowserElseAWindowOfItsOwn)
{
    struct Case {
        const char *name;
        bool chmInFolder, browserSet, browserTakes;
        QString opened; // what the desktop was asked to open; empty: nothing
        bool window;
    } cases[] = {
        {"a help file in the current folder", true, false, false, "Справка.chm", false},
        {"a browser set", false, true, true, kManual, false},
        {"a browser set that does not start", false, true, false, kManual, true},
        {"no browser set", false, false, false, "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir here;
        if (c.chmInFolder)
            here.write("Справка.chm", "ITSF");
        CurrentFolder cd(QString::fromStdString(here.path()));
        opener.opened.clear();
        opener.browser = c.browserSet;
        opener.result = c.browserTakes;
        app::Program program(services(), folders, setup());
        callHelp(program);
        EXPECT_EQ(opener.opened.empty() ? QString() : opener.opened.front(), c.opened);
        EXPECT_LE(opener.opened.size(), 1u);
        help::ManualWindow *w = program.helpOpener()->manualWindow();
        ASSERT_EQ(w != nullptr && w->isVisible(), c.window);
        EXPECT_TRUE(dialogs.messages.empty());
        if (w) {
            EXPECT_EQ(w->windowTitle(), "Заучник — руководство");
            EXPECT_EQ(w->browser()->source(), QUrl::fromLocalFile(kManual));
            EXPECT_EQ(w->browser()->documentTitle(), "Заучник — руководство");
            // Called again, the same window comes to the front.
            w->close();
            callHelp(program);
            EXPECT_EQ(program.helpOpener()->manualWindow(), w);
            EXPECT_TRUE(w->isVisible());
        }
    }
}

TEST_F(Manual, AMissingManualIsToldWithWhereItWasLookedFor)
{
    app::ProgramSetup s = setup();
    s.manual = QStringLiteral("/nonexistent/manual/index.html");
    app::Program program(services(), folders, s);
    callHelp(program);
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(program.helpOpener()->manualWindow(), nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, desktop::MsgIcon::Warning);
    EXPECT_EQ(dialogs.messages[0].owner, &program.mainWindow());
    EXPECT_TRUE(dialogs.messages[0].text.contains("«Справка.chm»"));
    EXPECT_TRUE(dialogs.messages[0].text.contains("«/nonexistent/manual/index.html»"));
}

// In the program's own window the keyboard reads the manual: the contents'
// links lead to their sections, Alt+Left comes back, Escape puts it away.
TEST_F(Manual, TheWindowFollowsTheContentsAndComesBack)
{
    opener.browser = false;
    app::Program program(services(), folders, setup());
    callHelp(program);
    help::ManualWindow *w = program.helpOpener()->manualWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTextBrowser *b = w->browser();
    EXPECT_EQ(b->accessibleName(), "Руководство");
    // The last section the contents lead to.
    QString last;
    for (const auto &m : QRegularExpression(R"re(href="(#[^"]+)")re").globalMatch(manualText()))
        last = m.captured(1);
    ASSERT_FALSE(last.isEmpty());
    QUrl section = QUrl::fromLocalFile(kManual);
    section.setFragment(last.mid(1));
    b->setSource(section);
    waitFor([&] { return b->verticalScrollBar()->value() > 0; }, 2000);
    EXPECT_GT(b->verticalScrollBar()->value(), 0);
    w->activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == w; }, 2000));
    QTest::keyClick(b, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(b->source(), QUrl::fromLocalFile(kManual));
    QTest::keyClick(b, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// Every link of the manual leads to a section it has, every picture it shows
// exists, and every picture the test suite takes is shown.
TEST_F(Manual, EveryLinkAndPictureOfTheManualIsThere)
{
    const QString text = manualText();
    ASSERT_FALSE(text.isEmpty()) << kManual.toStdString();
    QSet<QString> ids;
    for (const auto &m : QRegularExpression(R"re(\bid="([^"]+)")re").globalMatch(text))
        ids << m.captured(1);
    int links = 0;
    for (const auto &m : QRegularExpression(R"re(href="#([^"]+)")re").globalMatch(text)) {
        ++links;
        EXPECT_TRUE(ids.contains(m.captured(1))) << "#" << m.captured(1).toStdString();
    }
    EXPECT_GE(links, 10); // the contents
    QSet<QString> shown;
    for (const auto &m : QRegularExpression(R"re(<img\s[^>]*src="([^"]+)")re").globalMatch(text)) {
        shown << m.captured(1);
        EXPECT_TRUE(QFile::exists(kManualFolder + "/" + m.captured(1))) << m.captured(1).toStdString();
    }
    const QStringList taken = QDir(kManualFolder + "/images").entryList({"*.png"}, QDir::Files);
    EXPECT_FALSE(taken.isEmpty());
    for (const QString &name : taken)
        EXPECT_TRUE(shown.contains("images/" + name)) << name.toStdString();
}

// The manual's pictures are the windows as they are. A picture that no
// longer matches its window fails here; scripts/update-manual-pictures.sh
// takes them all anew (ZAUCH_MANUAL_PICTURES_OUT names the folder they go to).
class ManualPictures : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        clock.time = QDateTime(QDate(2026, 12, 16), QTime(12, 0));
        // A text cursor that blinks would be in one picture and not the next.
        m_flash = QGuiApplication::styleHints()->cursorFlashTime();
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
    void TearDown() override
    {
        QGuiApplication::styleHints()->setCursorFlashTime(m_flash);
        GuiTest::TearDown();
    }

    void match(const QString &name, QWidget *window)
    {
        QCoreApplication::processEvents();
        const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString out = qEnvironmentVariable("ZAUCH_MANUAL_PICTURES_OUT");
        if (!out.isEmpty()) {
            ASSERT_TRUE(shot.save(out + "/" + name)) << name.toStdString();
            return;
        }
        const QImage stored = QImage(kManualFolder + "/images/" + name).convertToFormat(QImage::Format_RGB32);
        const QString fresh = QDir::temp().filePath("zauchnik-manual-pictures");
        QDir().mkpath(fresh);
        shot.save(fresh + "/" + name);
        ASSERT_EQ(stored.size(), shot.size()) << name.toStdString() << ": the window's picture is in " << fresh.toStdString();
        // A few pixels of a letter's edge may fall differently; a changed
        // caption, control or layout changes far more.
        long long differing = 0;
        for (int y = 0; y < shot.height(); ++y) {
            const QRgb *a = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
            const QRgb *b = reinterpret_cast<const QRgb *>(stored.constScanLine(y));
            for (int x = 0; x < shot.width(); ++x)
                if (std::abs(qRed(a[x]) - qRed(b[x])) > 48 || std::abs(qGreen(a[x]) - qGreen(b[x])) > 48 ||
                    std::abs(qBlue(a[x]) - qBlue(b[x])) > 48)
                    ++differing;
        }
        EXPECT_LE(differing, shot.width() * shot.height() / 5000)
            << name.toStdString() << " no longer shows its window (the window's picture is in " << fresh.toStdString()
            << "); take the pictures anew with scripts/update-manual-pictures.sh";
    }

private:
    int m_flash = 0;
};

TEST_F(ManualPictures, MatchTheWindows)
{
    const QString sample = kSamples + "Английский - основы.html";
    writeSettings(cp("[Настройки словаря]\r\nСловарь=Словари/Английский - основы.html\r\n"
                     "[Настройки времени]\r\nПоказ=0\r\nИнтервал=10\r\nОт=5\r\nДо=15\r\n"));
    // What a learner counted in three days of the last month.
    dir.write("Статистика.txt", cp("2026-12-14\t12\t5\t/home/ученик/Словари/Английский - основы.html\r\n"
                                   "2026-12-15\t20\t9\t/home/ученик/Словари/Английский - основы.html\r\n"
                                   "2026-12-16\t8\t2\t/home/ученик/Словари/Немецкий - основы.html\r\n"));
    // And a month of spaced repetition: ten words of forty, answered on their days.
    {
        const QString english = QStringLiteral("/home/ученик/Словари/Английский - основы.html");
        progress::ProgressStore store(folders.progressPath());
        ASSERT_TRUE(store.setLineCount(english, 40));
        const progress::Fsrs fsrs;
        const QDateTime start(QDate(2026, 11, 18), QTime(9, 0));
        for (int w = 0; w < 10; ++w) {
            const QString word = QStringLiteral("word %1").arg(w);
            auto p = store.answer(english, word, progress::Grade::Good, start.addDays(w), fsrs);
            for (int i = 0; p && p->due < clock.time; ++i)
                p = store.answer(english, word, (w + i) % 4 == 3 ? progress::Grade::Again : progress::Grade::Good,
                                 p->due, fsrs);
        }
    }
    app::Program program(services(), folders, setup());

    app::MainWindow &main = program.mainWindow();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    match("main-window.png", &main);

    editor::EditorWindow *editor = program.editorWindow();
    editor->showEditor();
    dialogs.fileAnswers.push_back(kSamples + "Немецкий - основы.html");
    editor->openAction()->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    match("editor.png", editor);
    editor->hide();

    online::OnlineDictionariesWindow *online = program.onlineWindow();
    online->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(online));
    match("online.png", online);
    online->hide();

    program.showStatistics();
    ASSERT_NE(program.statisticsWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program.statisticsWindow()));
    match("statistics.png", program.statisticsWindow());
    program.statisticsWindow()->pages()->setCurrentIndex(1);
    match("statistics-review.png", program.statisticsWindow());
    program.statisticsWindow()->hide();

    help::AdvertWindow *advert = program.advertWindow();
    advert->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(advert));
    match("advert.png", advert);
    advert->hide();

#if defined(__SANITIZE_ADDRESS__)
    // The web engine's own code, built without the sanitizer, trips its
    // sized-delete check when a word's page goes; the plain build checks
    // this picture.
    return;
#endif
    // The first word of the sample, as a lesson in the file's order shows it.
    lesson::WordPopup *popup = program.popupWindow();
    program.engine()->start(sample);
    ASSERT_TRUE(program.engine()->inLesson());
    program.engine()->showNextWord();
    ASSERT_TRUE(waitFor([&] { return popup->isVisible(); }));
    // The page is drawn when two pictures a moment apart agree and show more than the background.
    QImage last;
    ASSERT_TRUE(waitFor(
        [&] {
            QTest::qWait(300);
            const QImage now = popup->grab().toImage();
            const bool settled = now == last && now.pixel(now.width() / 2, now.height() / 3) != now.pixel(2, 2);
            last = now;
            return settled;
        },
        20000));
    match("popup.png", popup);
    program.engine()->endLesson();
}
