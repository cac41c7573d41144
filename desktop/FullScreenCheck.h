// Whether another program is working full-screen (a film, a presentation, a game).
#pragma once
#include <memory>

namespace desktop {

class FullScreenCheck {
public:
    virtual ~FullScreenCheck() = default;
    // True when the active window is another program's full-screen window;
    // false where the desktop does not say (outside X11).
    virtual bool otherProgramFullScreen() = 0;
};

// Asks the X server's window manager (EWMH).
std::unique_ptr<FullScreenCheck> makeFullScreenCheck();

} // namespace desktop
