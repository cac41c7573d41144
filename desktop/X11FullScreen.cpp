// Asks the X server whether the active window is another program's full-screen window.
#include "desktop/FullScreenCheck.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace desktop {

namespace {

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The window manager's word on the desktop (EWMH): _NET_ACTIVE_WINDOW on the
// root window names the active window, whose _NET_WM_STATE lists
// _NET_WM_STATE_FULLSCREEN while it fills the screen. A desktop that says
// neither has no full-screen program as far as this check knows.
class X11FullScreen : public FullScreenCheck {
public:
    bool otherProgramFullScreen() override
    {
        auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t *c = x11 ? x11->connection() : nullptr;
        if (!c || xcb_connection_has_error(c))
            return false;
        if (m_fullScreen == XCB_ATOM_NONE) {
            m_activeWindow = atom(c, "_NET_ACTIVE_WINDOW");
            m_state = atom(c, "_NET_WM_STATE");
            m_fullScreen = atom(c, "_NET_WM_STATE_FULLSCREEN");
            if (m_fullScreen == XCB_ATOM_NONE)
                return false;
        }
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        if (!screen)
            return false;

        xcb_window_t active = XCB_WINDOW_NONE;
        if (xcb_get_property_reply_t *r = xcb_get_property_reply(
                c, xcb_get_property(c, 0, screen->root, m_activeWindow, XCB_ATOM_WINDOW, 0, 1), nullptr)) {
            if (r->format == 32 && xcb_get_property_value_length(r) >= 4)
                active = *static_cast<xcb_window_t *>(xcb_get_property_value(r));
            std::free(r);
        }
        if (active == XCB_WINDOW_NONE)
            return false;
        // Our own windows (the pop-up, the main window) never hold a word back.
        for (QWindow *w : QGuiApplication::topLevelWindows())
            if (w->handle() && w->winId() == active)
                return false;

        bool full = false;
        // A window gone since the first question gives no reply: not full-screen.
        if (xcb_get_property_reply_t *r =
                xcb_get_property_reply(c, xcb_get_property(c, 0, active, m_state, XCB_ATOM_ATOM, 0, 64), nullptr)) {
            if (r->format == 32) {
                const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(r));
                const int n = xcb_get_property_value_length(r) / 4;
                for (int i = 0; i < n && !full; ++i)
                    full = atoms[i] == m_fullScreen;
            }
            std::free(r);
        }
        return full;
    }

private:
    xcb_atom_t m_activeWindow = XCB_ATOM_NONE;
    xcb_atom_t m_state = XCB_ATOM_NONE;
    xcb_atom_t m_fullScreen = XCB_ATOM_NONE;
};

} // namespace

std::unique_ptr<FullScreenCheck> makeFullScreenCheck() { return std::make_unique<X11FullScreen>(); }

} // namespace desktop
