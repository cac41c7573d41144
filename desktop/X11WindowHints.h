// What a window asks of an X11 window manager: no place in the task list, the pager or the task switcher, and no focus when it comes.
#pragma once

class QWindow;

namespace desktop {

// The window managers' common word (EWMH), through the X server itself. Each
// call needs the window made (winId()); outside X11 (Wayland) it does nothing.
class X11WindowHints {
public:
    // _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER, for a tool
    // window that is no task of its own. A window not yet on screen gets them
    // in its _NET_WM_STATE, which the window manager reads as it maps the
    // window (Qt keeps what it finds there when it adds its own); one on
    // screen by the message a window manager honours for a mapped window.
    // Window managers drop the state when a window is put away, so this is
    // said each time the window is shown.
    static void skipTaskbarAndPager(QWindow *window);
    // _NET_WM_USER_TIME 0 (on the window, and on the window Qt keeps its user
    // time in): the user did nothing in it, so the window manager is not to
    // give it the focus as it maps or raises it.
    static void noUserTime(QWindow *window);
};

} // namespace desktop
