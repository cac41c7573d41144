// The global keys this session offers: the desktop portal's where it has them, X11 key grabs elsewhere, and the grabs again should the portal go.
#pragma once
#include "desktop/GlobalKeys.h"

#include <QString>
#include <memory>

namespace desktop {

// Where the session bus has a desktop portal that offers global shortcuts
// (KDE Plasma's, on X11 and on Wayland alike, or GNOME's from 48), the keys
// are asked of it, so the desktop knows them, lists them and may change them;
// on a Wayland session only the portal can give keys at all, as the X server
// (XWayland) sees keys only while one of its own windows has the keyboard.
// Where the portal cannot be had (no bus, no portal, no GlobalShortcuts in
// it), or it or its bus goes later, the keys are grabbed from the X server
// where the program runs on one; with no X server either, that global keys
// are unavailable is told once.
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
