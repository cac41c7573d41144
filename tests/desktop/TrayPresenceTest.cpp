// The tray icon and its stand-in: the icon made on first use with the menu, clicks as signals, the stand-in's window and commands.
#include "desktop/TrayPresence.h"
#include "desktop/TrayStandIn.h"
#include "support/Doubles.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class TrayPresence : public ::testing::Test {
protected:
    TrayPresence() { menu.setDefaultAction(newWord); }

    QWidget owner;
    QMenu menu;
    QAction *newWord = menu.addAction(QStringLiteral("Показать новое слово"));
    QAction *showProgram = menu.addAction(QStringLiteral("Показать программу"));
    QAction *exitProgram = menu.addAction(QStringLiteral("Выход"));
    desktop::TrayPresence tray{&owner, &menu, newWord, showProgram, exitProgram};
    QSignalSpy clicks{&tray, &desktop::TrayPresence::iconClicked};
};

TEST_F(TrayPresence, TheIconIsMadeOnFirstUseWithTheProgramsPictureAndTheMenu)
{
    QSystemTrayIcon *icon = tray.icon();
    EXPECT_EQ(tray.icon(), icon);
    EXPECT_EQ(icon->contextMenu(), &menu);
    EXPECT_FALSE(icon->icon().isNull()); // the program's own picture
    EXPECT_FALSE(icon->isVisible());
    EXPECT_FALSE(tray.isShown());
    EXPECT_EQ(tray.standIn(), nullptr);
}

TEST_F(TrayPresence, OnlyALeftClickOnTheIconCounts)
{
    for (auto r : {QSystemTrayIcon::Context, QSystemTrayIcon::DoubleClick, QSystemTrayIcon::MiddleClick})
        emit tray.icon()->activated(r);
    EXPECT_EQ(clicks.count(), 0);
    emit tray.icon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(TrayPresence, WithoutANotificationAreaTheStandInOffersTheSameCommands)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()); // Qt's offscreen platform has none
    tray.show(QStringLiteral("Немецкий"));
    desktop::TrayStandIn *s = tray.standIn();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(tray.isShown());
    EXPECT_FALSE(tray.icon()->isVisible());
    EXPECT_EQ(tray.icon()->toolTip(), "Немецкий");
    EXPECT_EQ(s->parentWidget(), &owner);
    EXPECT_TRUE(s->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(s->windowFlags() & Qt::Tool);
    EXPECT_EQ(s->windowTitle(), "Немецкий");
    EXPECT_EQ(s->iconButton()->toolTip(), "Немецкий");
    EXPECT_EQ(s->newWordButton()->text(), "Показать новое слово");
    EXPECT_TRUE(s->newWordButton()->font().bold());
    EXPECT_EQ(s->showProgramButton()->text(), "Показать программу");
    EXPECT_EQ(s->exitButton()->text(), "Выход");

    // A new tooltip reaches it, and the icon.
    tray.setTip(QStringLiteral("Немецкий — пауза до 14:35"));
    EXPECT_EQ(s->windowTitle(), "Немецкий — пауза до 14:35");
    EXPECT_EQ(tray.icon()->toolTip(), "Немецкий — пауза до 14:35");

    // The icon is a click; the buttons are the menu's commands.
    QSignalSpy newWords(newWord, &QAction::triggered), shows(showProgram, &QAction::triggered),
        exits(exitProgram, &QAction::triggered);
    QTest::mouseClick(s->iconButton(), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(s->newWordButton(), Qt::LeftButton);
    QTest::mouseClick(s->showProgramButton(), Qt::LeftButton);
    QTest::mouseClick(s->exitButton(), Qt::LeftButton);
    EXPECT_EQ(newWords.count(), 1);
    EXPECT_EQ(shows.count(), 1);
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(clicks.count(), 1);

    tray.hide();
    EXPECT_FALSE(s->isVisible());
    EXPECT_FALSE(tray.isShown());

    // Shown again it is the same window; closing it is "Показать программу".
    tray.show(QString());
    EXPECT_EQ(tray.standIn(), s);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->windowTitle(), "Заучник");
    s->close();
    EXPECT_EQ(shows.count(), 2);
    EXPECT_TRUE(s->isVisible()); // the command, not the close, puts it away
}

TEST_F(TrayPresence, TheStandInsIconOpensTheMenuOnARightClick)
{
    tray.show(QStringLiteral("Немецкий"));
    desktop::TrayStandIn *s = tray.standIn();
    ASSERT_NE(s, nullptr);
    emit s->iconButton()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(testsupport::waitFor([&] { return menu.isVisible(); }));
    menu.hide();
}

} // namespace
