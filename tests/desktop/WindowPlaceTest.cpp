// Where a window kept in the settings comes up: within reach on the screens, no larger than one.
#include "desktop/WindowPlace.h"

#include <gtest/gtest.h>

#include <climits>

using desktop::WindowPlace;

namespace {

const QList<QRect> kOneScreen = {QRect(0, 0, 800, 600)};
// A large screen with a panel along its top, and a smaller one to its right.
const QList<QRect> kTwoScreens = {QRect(0, 24, 1280, 976), QRect(1280, 0, 1024, 768)};

struct PlaceCase {
    const char *what;
    QList<QRect> areas;
    WindowPlace stored, placed;
};

} // namespace

TEST(WindowPlace, IsTakenAsStoredWhenWithinReachAndBoundedOtherwise)
{
    const PlaceCase cases[] = {
        // Within the limits: exactly as stored, partly off the screen too.
        {"inside", kOneScreen, {{35, 105}, {430, 220}}, {{35, 105}, {430, 220}}},
        {"whole screen", kOneScreen, {{0, 0}, {800, 600}}, {{0, 0}, {800, 600}}},
        {"mostly off to the left", kOneScreen, {{-370, 100}, {430, 220}}, {{-370, 100}, {430, 220}}},
        {"mostly off to the right", kOneScreen, {{740, 100}, {430, 220}}, {{740, 100}, {430, 220}}},
        {"mostly off the bottom", kOneScreen, {{10, 570}, {430, 220}}, {{10, 570}, {430, 220}}},
        {"on the second screen", kTwoScreens, {{2000, 0}, {500, 300}}, {{2000, 0}, {500, 300}}},
        {"across both screens", kTwoScreens, {{1000, 500}, {500, 300}}, {{1000, 500}, {500, 300}}},
        {"a size the window refuses", kOneScreen, {{10, 10}, {-5, 0}}, {{10, 10}, {-5, 0}}},
        // Just past a limit: moved the least way back.
        {"one pixel too far left", kOneScreen, {{-371, 100}, {430, 220}}, {{-370, 100}, {430, 220}}},
        {"one pixel too far right", kOneScreen, {{741, 100}, {430, 220}}, {{740, 100}, {430, 220}}},
        {"one pixel too low", kOneScreen, {{10, 571}, {430, 220}}, {{10, 570}, {430, 220}}},
        {"title bar above the screen", kOneScreen, {{10, -1}, {430, 220}}, {{10, 0}, {430, 220}}},
        {"title bar under the panel", kTwoScreens, {{100, 0}, {500, 300}}, {{100, 24}, {500, 300}}},
        // Far off, as a hand-edited or damaged file may have it.
        {"far down and right", kOneScreen, {{99999, 99999}, {510, 210}}, {{740, 570}, {510, 210}}},
        {"far up and left", kOneScreen, {{INT_MIN, INT_MIN}, {510, 210}}, {{-450, 0}, {510, 210}}},
        {"far right of two screens", kTwoScreens, {{99999, 300}, {500, 300}}, {{2244, 300}, {500, 300}}},
        {"below the smaller screen", kTwoScreens, {{1300, 900}, {500, 300}}, {{1220, 900}, {500, 300}}},
        // A narrow window needs its whole width on the screen.
        {"narrow", kOneScreen, {{790, 10}, {20, 20}}, {{780, 10}, {20, 20}}},
        // Larger than the screen: cut to it; the place stays when within reach.
        {"huge", kOneScreen, {{35, 105}, {INT_MAX, INT_MAX}}, {{35, 105}, {800, 600}}},
        {"too wide", kOneScreen, {{0, 0}, {801, 600}}, {{0, 0}, {800, 600}}},
        {"huge and far", kOneScreen, {{INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}}, {{740, 570}, {800, 600}}},
        {"huge on the smaller screen", kTwoScreens, {{1400, 100}, {5000, 5000}}, {{1400, 100}, {1024, 768}}},
        // Nothing known about the screens: as stored.
        {"no screens", {}, {{99999, -99999}, {INT_MAX, 5}}, {{99999, -99999}, {INT_MAX, 5}}},
    };
    for (const auto &c : cases) {
        const WindowPlace got = desktop::boundedWindowPlace(c.stored, c.areas);
        EXPECT_EQ(got.pos, c.placed.pos) << c.what;
        EXPECT_EQ(got.size, c.placed.size) << c.what;
    }
}
