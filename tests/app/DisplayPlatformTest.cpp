// The platform asked for at start: the user's choice, X11 wherever an X server is, Wayland natively only without one.
#include "app/DisplayPlatform.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *what;
    app::Session session;
    const char *platform;
    bool starts;
};

TEST(DisplayPlatform, XWhereverThereIsAnXServerWaylandOtherwise)
{
    const Case cases[] = {
        {"X11 session", {false, false, true, false}, "", true},
        {"the user's QT_QPA_PLATFORM", {true, true, false, false}, "", true},
        {"Wayland with Xwayland", {false, true, true, true}, "xcb", true},
        {"Wayland with Xwayland, no Wayland plugin", {false, true, true, false}, "xcb", true},
        {"Wayland without Xwayland", {false, true, false, true}, "wayland", true},
        {"Wayland without Xwayland or the plugin", {false, true, false, false}, "", false},
        {"no display at all: Qt says so itself", {false, false, false, false}, "", true},
    };
    for (const Case &c : cases) {
        const app::DisplayPlatform p = app::displayPlatform(c.session);
        EXPECT_EQ(p.platform, QByteArray(c.platform)) << c.what;
        EXPECT_EQ(p.problem.isEmpty(), c.starts) << c.what;
        if (!c.starts)
            EXPECT_TRUE(p.problem.contains("qt6-wayland")) << c.what;
    }
}

} // namespace
