// Where a window kept in the settings may come up: at most as large as a screen, with its title bar within reach.
#include "desktop/WindowPlace.h"

#include <algorithm>
#include <cstdint>

namespace desktop {

namespace {

struct Fit {
    WindowPlace place;
    int64_t moved = 0; // how far the corner moved, across plus down
};

// The nearest place to the stored one that the area takes.
Fit fitInto(const WindowPlace &stored, const QRect &a)
{
    Fit f;
    const int width = std::min(stored.size.width(), a.width());
    const int height = std::min(stored.size.height(), a.height());
    f.place.size = QSize(width, height);
    const int64_t grip = std::min<int64_t>(kTitleBarReachWidth, std::max(width, 1));
    // The strip [x, x + grip) within the window's top edge [x, x + width)
    // overlaps the area by grip pixels at least.
    const int64_t left = int64_t(a.left()) - std::max(width, 1) + grip;
    const int64_t right = std::max(left, int64_t(a.right()) + 1 - grip);
    const int64_t top = a.top();
    const int64_t bottom = std::max(top, int64_t(a.bottom()) + 1 - kTitleBarReachHeight);
    const int64_t x = std::clamp<int64_t>(stored.pos.x(), left, right);
    const int64_t y = std::clamp<int64_t>(stored.pos.y(), top, bottom);
    f.place.pos = QPoint(int(x), int(y));
    f.moved = std::abs(x - stored.pos.x()) + std::abs(y - stored.pos.y());
    return f;
}

} // namespace

WindowPlace boundedWindowPlace(const WindowPlace &stored, const QList<QRect> &areas)
{
    bool found = false;
    Fit best;
    for (const QRect &a : areas) {
        if (a.isEmpty())
            continue;
        const Fit f = fitInto(stored, a);
        if (!found || f.moved < best.moved) {
            best = f;
            found = true;
        }
    }
    return found ? best.place : stored;
}

} // namespace desktop
