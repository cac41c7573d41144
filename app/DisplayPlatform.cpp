// Which of Qt's platforms the program asks for: X11 wherever an X server is (Xwayland too), natively on Wayland otherwise.
#include "app/DisplayPlatform.h"

#include <QDir>
#include <QLibraryInfo>

namespace app {

DisplayPlatform displayPlatform(const Session &s)
{
    if (s.platformChosen || !s.wayland)
        return {};
    if (s.x11)
        return {"xcb", {}};
    if (s.waylandPlugin)
        return {"wayland", {}};
    return {{},
            QStringLiteral("Заучник не может открыть окно: сеанс Wayland без X-сервера (Xwayland), а модуль Qt для "
                           "Wayland не установлен. Установите пакет qt6-wayland.")};
}

Session currentSession()
{
    Session s;
    s.platformChosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    s.wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    s.x11 = qEnvironmentVariableIsSet("DISPLAY");
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    s.waylandPlugin = !platforms.entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty();
    return s;
}

} // namespace app
