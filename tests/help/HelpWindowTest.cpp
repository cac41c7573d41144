// The help menu's targets, the advertising window and the exit-time advertisement, with the desktop recorded.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/ProgramRun.h"
#include "files/Random.h"
#include "help/AboutText.h"
#include "help/AdvertPageOpener.h"
#include "help/AdvertWindow.h"
#include "help/DeveloperSite.h"
#include "help/ExitAdvert.h"
#include "support/Doubles.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::GuiTest;

namespace {

const QString kSite = QStringLiteral("http://127.0.0.1:9");

// The seed whose next draw is k / 2^32.
uint32_t seedBefore(uint32_t k)
{
    uint32_t inv = 134775813u;
    for (int i = 0; i < 5; ++i)
        inv *= 2u - 134775813u * inv;
    return (k - 1u) * inv;
}

class Help : public GuiTest {
protected:
    // The program, pointed at the site of the tests.
    static app::ProgramSetup siteSetup()
    {
        app::ProgramSetup s = setup();
        s.site = help::DeveloperSite(kSite);
        return s;
    }
    help::DeveloperSite site{kSite};
    QStringList opened() const
    {
        QStringList l;
        for (const QString &s : opener.opened)
            l << s;
        return l;
    }
};

} // namespace

TEST_F(Help, AdvertisingWindowIsBuiltHiddenAndCentred)
{
    QWidget owner;
    help::AdvertWindow w(&owner, site, opener, dialogs, random);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Реклама");
    EXPECT_FALSE(w.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(w.pos(), QPoint((s.width() - 400) / 2, (s.height() - 135) / 2));
    EXPECT_EQ(w.heading()->text(), "Спасибо, что зашли!");
    EXPECT_TRUE(w.heading()->font().bold());
    EXPECT_EQ(w.heading()->pos(), QPoint(5, 5));
    EXPECT_EQ(w.explanation()->geometry(), QRect(6, 25, 384, 56));
    const QStringList lines = w.explanation()->text().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].toStdString(), "Просмотр рекламы помогает авторам программы и позволяет программе "
                                      "развиваться, оставаясь бесплатной.");
    EXPECT_EQ(lines[1].toStdString(), "Просматривать рекламу вы можете на сайте программы или из этого окна.");
    EXPECT_EQ(w.siteButton()->text(), "Зайти на сайт и посмотреть рекламу");
    EXPECT_EQ(w.siteButton()->geometry(), QRect(5, 85, 205, 20));
    EXPECT_EQ(w.advertButton()->text(), "Открыть рекламу в новом окне");
    EXPECT_EQ(w.advertButton()->geometry(), QRect(215, 85, 175, 20));
}

TEST_F(Help, ButtonsOpenTheSiteAndANumberedPage)
{
    QWidget owner;
    help::AdvertWindow w(&owner, site, opener, dialogs, random);
    QTest::mouseClick(w.siteButton(), Qt::LeftButton);
    random.seed(seedBefore(0)); // r = 0: page 0
    QTest::mouseClick(w.advertButton(), Qt::LeftButton);
    random.seed(seedBefore(0xFFFFFFFFu)); // r just under 1: page 99
    QTest::mouseClick(w.advertButton(), Qt::LeftButton);
    random.seed(seedBefore(uint32_t((1ull << 32) / 2))); // r = 0.5: Round(49.5) = 50
    QTest::mouseClick(w.advertButton(), Qt::LeftButton);
    EXPECT_EQ(opened(),
              QStringList({kSite, kSite + "/adv/adv-0.html", kSite + "/adv/adv-99.html", kSite + "/adv/adv-50.html"}));
    // A browser that fails to start changes nothing and says nothing.
    opener.result = false;
    QTest::mouseClick(w.advertButton(), Qt::LeftButton);
    EXPECT_EQ(opener.opened.size(), 5u);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Help, MenuEntriesReachHelpAboutAndTheWindow)
{
    app::Program program(services(), folders, siteSetup());
    app::MainWindow &f = program.mainWindow();
    QWidget *w = program.advertWindow();
    const QList<QAction *> items = f.helpMenu()->actions();
    ASSERT_EQ(items.size(), 6); // the last two: a separator and "Статистика", which opens its window
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_TRUE(items[4]->isSeparator());

    items[0]->trigger(); // "Вызов справки": the manual, in the browser
    EXPECT_EQ(opened(), QStringList({setup().manual}));
    EXPECT_FALSE(w->isVisible());

    items[1]->trigger(); // "О программе"
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const auto &m = dialogs.messages[0];
    EXPECT_EQ(m.text, aboutText(site));
    EXPECT_EQ(m.text.split("\r\n").size(), 11);
    EXPECT_EQ(m.title, "О программе");
    EXPECT_EQ(m.icon, desktop::MsgIcon::Information);
    EXPECT_EQ(m.buttons, desktop::MsgButtons::Ok);
    EXPECT_EQ(m.owner, &f);
    EXPECT_FALSE(w->isVisible());

    items[2]->trigger(); // the separator does nothing
    EXPECT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(w->isVisible());

    items[3]->trigger(); // "ПОМОЧЬ АВТОРАМ (реклама)"
    EXPECT_TRUE(w->isVisible());
}

TEST_F(Help, AdvertisingWindowKeepsItsPlaceWhenShownAgain)
{
    QWidget owner;
    help::AdvertWindow w(&owner, site, opener, dialogs, random);
    w.showWindow();
    ASSERT_TRUE(w.isVisible());
    w.move(77, 66);
    w.showWindow(); // already shown: only comes to the front
    EXPECT_EQ(w.pos(), QPoint(77, 66));
    w.close(); // the close box hides it
    EXPECT_FALSE(w.isVisible());
    w.showWindow();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.pos(), QPoint(77, 66));
}

TEST_F(Help, ExitAdvertOpensAtMostOnePageOnAboutOneCloseInEighteen)
{
    help::ExitAdvert e(site, opener, random);
    random.seed(1234567);
    const int closes = 36000;
    for (int i = 0; i < closes; ++i) {
        const size_t before = opener.opened.size();
        e.openSometimes();
        ASSERT_LE(opener.opened.size(), before + 1);
    }
    EXPECT_GT(opener.opened.size(), 1800u); // expected 2000
    EXPECT_LT(opener.opened.size(), 2200u);
    for (const QString &a : opener.opened)
        EXPECT_TRUE(QRegularExpression("^http://127\\.0\\.0\\.1:9/adv/adv-(\\d|[1-9]\\d)\\.html$").match(a).hasMatch())
            << a.toStdString();
}

TEST_F(Help, ClosingTheMainWindowMayOpenAPageButQuittingOrTheSessionsEndNever)
{
    const uint32_t opens = seedBefore(0); // r = 0: a page, then the next draw picks it
    const uint32_t staysQuiet = seedBefore(uint32_t((1ull << 32) / 18) + 1); // just over 1/18
    {
        app::Program program(services(), folders, siteSetup());
        app::MainWindow &f = program.mainWindow();
        f.show();
        program.random().seed(opens);
        f.close();
        // The second draw follows r = 0: 1 / 2^32, so page 0.
        EXPECT_EQ(opened(), QStringList({kSite + "/adv/adv-0.html"}));
    }
    app::ProgramRun::begin();
    {
        app::Program program(services(), folders, siteSetup());
        app::MainWindow &f = program.mainWindow();
        f.show();
        program.random().seed(staysQuiet);
        f.close();
        EXPECT_EQ(opener.opened.size(), 1u);
    }
    app::ProgramRun::begin();
    {
        // Quitting without the close event ("Выход" in the tray menu) shows nothing.
        app::Program program(services(), folders, siteSetup());
        app::MainWindow &f = program.mainWindow();
        f.show();
        program.random().seed(opens);
        QCoreApplication::quit();
        app::ProgramRun::end();
    }
    app::ProgramRun::begin();
    {
        // Nor does the close that follows the desktop session's end: nobody is there to see it.
        app::Program program(services(), folders, siteSetup());
        app::MainWindow &f = program.mainWindow();
        f.show();
        program.prepareForSessionEnd();
        program.random().seed(opens);
        f.close();
        EXPECT_FALSE(app::ProgramRun::isOn());
    }
    EXPECT_EQ(opener.opened.size(), 1u);
}

TEST_F(Help, PageOpenerAndExitElementSeedTheGeneratorWhenCreated)
{
    random.seed(1);
    help::AdvertPageOpener a(site, opener, random);
    const uint32_t afterFirst = random.currentSeed();
    random.seed(1);
    help::ExitAdvert b(site, opener, random);
    const uint32_t afterSecond = random.currentSeed();
    // Seeded from the time of day (milliseconds since midnight): both replaced the 1.
    EXPECT_TRUE(afterFirst != 1u || afterSecond != 1u);
    EXPECT_LT(afterFirst, 86400000u);
    EXPECT_LT(afterSecond, 86400000u);
}
