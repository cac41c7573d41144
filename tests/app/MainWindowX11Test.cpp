// The main window on a real X server: shown in front once the event loop runs, and within reach.
#include "app/MainWindow.h"
#include "platform/ProgramRun.h"
#include "support/Doubles.h"

#include <QApplication>
#include <QScreen>
#include <QLineEdit>
#include <gtest/gtest.h>

using testsupport::GuiTest;

class MainWindowX11 : public GuiTest {};

TEST_F(MainWindowX11, ComesUpActiveWithItsDropTargetOnce)
{
    app::MainWindow f;
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.acceptDrops());
    ASSERT_TRUE(testsupport::waitFor([&] { return f.isVisible() && QApplication::activeWindow() == &f; }));
    EXPECT_TRUE(f.acceptDrops());
    EXPECT_EQ(f.frameGeometry().topLeft(), f.pos());
}

// Under a window manager: a place far off the screen comes back so that the
// title bar can be taken with the mouse.
TEST_F(MainWindowX11, AFarOffStoredPlaceComesUpWithItsTitleBarOnTheScreen)
{
    writeSettings("[\xD4\xEE\xF0\xEC\xE0]\r\nLeft=99999\r\nTop=99999\r\n");
    app::MainWindow f;
    ASSERT_TRUE(testsupport::waitFor([&] { return f.isVisible() && QApplication::activeWindow() == &f; }));
    const QRect area = f.screen()->availableGeometry();
    const QRect frame = f.frameGeometry();
    const int titleBar = f.geometry().top() - frame.top();
    EXPECT_GT(titleBar, 0);
    EXPECT_GE(frame.top(), area.top());
    EXPECT_LE(frame.top() + titleBar, area.bottom() + 1);
    EXPECT_GE(area.right() + 1 - frame.left(), 60);
    EXPECT_LT(frame.left(), area.right()); // brought back, not left where the file had it
}
