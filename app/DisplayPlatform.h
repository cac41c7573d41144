// Which of Qt's platforms the program asks for: X11 wherever an X server is (Xwayland too), natively on Wayland otherwise.
#pragma once
#include <QByteArray>
#include <QString>

namespace app {

// What the session offers the program at start.
struct Session {
    bool platformChosen = false;   // QT_QPA_PLATFORM is set: the user's choice stands
    bool wayland = false;          // WAYLAND_DISPLAY
    bool x11 = false;              // DISPLAY (on a Wayland session: Xwayland)
    bool waylandPlugin = false;    // Qt's Wayland platform plugin is installed (qt6-wayland)
};

struct DisplayPlatform {
    // The platform to ask Qt for; empty: Qt's own choice.
    QByteArray platform;
    // Why the program cannot start, in words for the user; empty when it can.
    QString problem;
};

// Window places and "always on top" need X11, so an X server is taken
// wherever there is one; a Wayland session without Xwayland is run natively,
// which needs Qt's Wayland plugin.
DisplayPlatform displayPlatform(const Session &session);
// The session the program was started in.
Session currentSession();

} // namespace app
