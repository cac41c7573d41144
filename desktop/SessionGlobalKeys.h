// The global keys this session offers: the desktop portal's on a Wayland session, X11 key grabs elsewhere, and the grabs again should the portal go.
#pragma once
#include "desktop/GlobalKeys.h"

#include <QString>
#include <memory>

namespace desktop {

// On a Wayland session the X server (XWayland) sees keys only while one of
// its own windows has the keyboard, so there the portal is asked first; on
// an X11 session grabs need no portal, no session bus and no consent dialog,
// and work on every desktop, so the portal is not asked there even where one
// runs. When the portal cannot be had, or it or its bus goes later, the keys
// are grabbed from the X server where the program runs on one; with no X
// server either, that global keys are unavailable is told once.
class SessionGlobalKeys : public GlobalKeys {
    Q_OBJECT
public:
    // usePortal: ask the portal first. busAddress: the bus it is on, empty
    // for the session bus. Nothing is asked before the first bind.
    explicit SessionGlobalKeys(bool usePortal, QString busAddress = {});
    ~SessionGlobalKeys() override;

    void bind(const QList<desktop::GlobalKey> &keys) override;
    // The portal holds the keys (rather than X11 grabs, or nothing).
    bool throughPortal() const;

    // XDG_SESSION_TYPE says "wayland", or WAYLAND_DISPLAY is set.
    static bool waylandSession();

private:
    void choose();
    void fallBack();
    void use(std::unique_ptr<GlobalKeys> keys);

    bool m_askPortal;
    QString m_busAddress;
    QString m_connectionName; // of a bus given by address, once connected
    std::unique_ptr<GlobalKeys> m_current;
    QList<GlobalKey> m_keys;
    bool m_toldUnavailable = false;
};

} // namespace desktop
