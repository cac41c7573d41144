// Asks the X server whether the active window is another program's full-screen window.
#include "desktop/FullScreenCheck.h"
#include "desktop/X11Connection.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <vector>
#include <xcb/xcb.h>

namespace desktop {

namespace {

// The window manager's word on the desktop (EWMH): _NET_ACTIVE_WINDOW on the
// root window names the active window, whose _NET_WM_STATE lists
// _NET_WM_STATE_FULLSCREEN while it fills the screen. A desktop that says
// neither has no full-screen program as far as this check knows.
class X11FullScreen : public FullScreenCheck {
public:
    bool otherProgramFullScreen() override
    {
        xcb_connection_t *c = x11::applicationConnection();
        if (!c)
            return false;
        if (m_fullScreen == XCB_ATOM_NONE) {
            m_activeWindow = x11::atom(c, "_NET_ACTIVE_WINDOW");
            m_state = x11::atom(c, "_NET_WM_STATE");
            m_fullScreen = x11::atom(c, "_NET_WM_STATE_FULLSCREEN");
            if (m_fullScreen == XCB_ATOM_NONE)
                return false;
        }
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        if (!screen)
            return false;

        const std::vector<uint32_t> named = x11::values32(c, screen->root, m_activeWindow, XCB_ATOM_WINDOW, 1);
        const xcb_window_t active = named.empty() ? xcb_window_t(XCB_WINDOW_NONE) : named.front();
        if (active == XCB_WINDOW_NONE)
            return false;
        // Our own windows (the pop-up, the main window) never hold a word back.
        for (QWindow *w : QGuiApplication::topLevelWindows())
            if (w->handle() && w->winId() == active)
                return false;

        // A window gone since the first question gives no reply: not full-screen.
        const std::vector<uint32_t> states = x11::values32(c, active, m_state, XCB_ATOM_ATOM, 64);
        return std::find(states.begin(), states.end(), m_fullScreen) != states.end();
    }

private:
    xcb_atom_t m_activeWindow = XCB_ATOM_NONE;
    xcb_atom_t m_state = XCB_ATOM_NONE;
    xcb_atom_t m_fullScreen = XCB_ATOM_NONE;
};

} // namespace

std::unique_ptr<FullScreenCheck> makeFullScreenCheck() { return std::make_unique<X11FullScreen>(); }

} // namespace desktop
