// Window places kept between runs: where the platform does not tell a window's position, only its size is kept.
#include "desktop/Persistence.h"
#include "support/Doubles.h"
#include "support/Text.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using desktop::Positions;
using testsupport::cp;

constexpr settings::PersistedProperty kKeys[] = {{settings::Property::Left, u"xLeft"},
                                                 {settings::Property::Top, u"xTop"},
                                                 {settings::Property::Width, u"xWidth"},
                                                 {settings::Property::Height, u"xHeight"}};
constexpr settings::PersistenceList kPlace{u"Форма", kKeys};

class Persistence : public testsupport::GuiTest {};

TEST_F(Persistence, AReportedPlaceIsKeptWhole)
{
    QWidget w;
    w.setGeometry(40, 60, 300, 200);
    desktop::savePersistence(&w, settingsFile, kPlace, Positions::Reported);
    EXPECT_EQ(settingsText(), cp("[Форма]\r\nxLeft=40\r\nxTop=60\r\nxWidth=300\r\nxHeight=200\r\n"));

    QWidget again;
    desktop::loadPersistence(&again, settingsFile, kPlace, Positions::Reported);
    EXPECT_EQ(again.pos(), QPoint(40, 60));
    EXPECT_EQ(again.size(), QSize(300, 200));
}

// A Wayland compositor reports 0,0 for every window: such a place would put
// the window at the corner (its title bar off the screen) on the next X11 run.
TEST_F(Persistence, WhereThePlatformDoesNotTellPositionsOnlyTheSizeIsKeptAndTheStoredPlaceIsLeftAlone)
{
    writeSettings(cp("[Форма]\r\nxLeft=40\r\nxTop=60\r\n"));
    QWidget w;
    w.move(0, 0);
    w.resize(320, 210);
    desktop::savePersistence(&w, settingsFile, kPlace, Positions::Unknown);
    EXPECT_EQ(settingsText(), cp("[Форма]\r\nxLeft=40\r\nxTop=60\r\nxWidth=320\r\nxHeight=210\r\n"));

    QWidget again;
    again.move(7, 9);
    desktop::loadPersistence(&again, settingsFile, kPlace, Positions::Unknown);
    EXPECT_EQ(again.pos(), QPoint(7, 9)); // where the compositor puts it
    EXPECT_EQ(again.size(), QSize(320, 210));
}

} // namespace
