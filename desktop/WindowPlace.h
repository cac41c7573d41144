// Where a window kept in the settings may come up: at most as large as a screen, with its title bar within reach.
#pragma once
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace desktop {

// A window's place as the settings keep it: its outer top-left corner (where
// the title bar starts) and the size of its inside.
struct WindowPlace {
    QPoint pos;
    QSize size;
    friend bool operator==(const WindowPlace &, const WindowPlace &) = default;
};

// How much of the title bar must lie on a screen's free area for the window
// to be taken by the mouse: a strip this high from the window's top edge...
inline constexpr int kTitleBarReachHeight = 30;
// ...and this wide (or the window's whole width, when it is narrower).
inline constexpr int kTitleBarReachWidth = 60;

// The stored place, bounded by the screens' available areas (the screen less
// panels and docks). It is taken exactly as stored when its title bar strip
// lies wholly in one area and its size is no larger than that area. Otherwise
// the window goes to the area it needs to move least for (the first of equals):
// its width and height are cut to the area's, and it moves the shortest way
// until the strip lies in the area. A negative size is left to the window's
// own minimum. Without areas the place stays as stored.
WindowPlace boundedWindowPlace(const WindowPlace &stored, const QList<QRect> &areas);

} // namespace desktop
