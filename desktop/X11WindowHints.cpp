// What a window asks of an X11 window manager: no place in the task list, the pager or the task switcher, and no focus when it comes.
#include "desktop/X11WindowHints.h"
#include "desktop/X11Connection.h"

#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace desktop {

namespace {

using x11::atom;
using x11::values32;

xcb_window_t rootOf(xcb_connection_t *c, xcb_window_t w)
{
    xcb_window_t root = XCB_WINDOW_NONE;
    if (xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr)) {
        root = g->root;
        std::free(g);
    }
    return root;
}

} // namespace

void X11WindowHints::skipTaskbarAndPager(QWindow *window)
{
    xcb_connection_t *c = x11::applicationConnection();
    if (!c || !window)
        return;
    const auto w = xcb_window_t(window->winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip[] = {atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    if (window->isVisible()) {
        // Mapped, the state is the window manager's: it is asked to add both.
        const xcb_window_t root = rootOf(c, w);
        if (root == XCB_WINDOW_NONE)
            return;
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = w;
        e.type = state;
        e.data.data32[0] = 1; // _NET_WM_STATE_ADD
        e.data.data32[1] = skip[0];
        e.data.data32[2] = skip[1];
        e.data.data32[3] = 1; // from an application
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&e));
    } else {
        std::vector<uint32_t> atoms = values32(c, w, state, XCB_ATOM_ATOM);
        for (xcb_atom_t a : skip)
            if (std::find(atoms.begin(), atoms.end(), a) == atoms.end())
                atoms.push_back(a);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, state, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                            atoms.data());
    }
    xcb_flush(c);
}

void X11WindowHints::noUserTime(QWindow *window)
{
    xcb_connection_t *c = x11::applicationConnection();
    if (!c || !window)
        return;
    const auto w = xcb_window_t(window->winId());
    const xcb_atom_t userTime = atom(c, "_NET_WM_USER_TIME");
    const uint32_t none = 0;
    // Where the window manager supports it, Qt keeps the time on a window of its own, named on this one.
    for (uint32_t timeWindow : values32(c, w, atom(c, "_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW))
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, timeWindow, userTime, XCB_ATOM_CARDINAL, 32, 1, &none);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, userTime, XCB_ATOM_CARDINAL, 32, 1, &none);
    xcb_flush(c);
}

} // namespace desktop
