// The main window on a real X server: shown in front once the event loop runs.
#include "app/MainWindow.h"
#include "platform/ProgramRun.h"
#include "support/Doubles.h"

#include <QApplication>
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
