// Global keys as key grabs on the X server's root window, read from the application's native events.
#pragma once
#include "desktop/GlobalKeys.h"

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QSet>
#include <cstdint>

struct xcb_connection_t;

namespace desktop {

// Each key is grabbed for every key code that gives its keysym, alone and
// with CapsLock, NumLock or both held, so the locks never stop it. A key
// another program holds already (the server refuses the grab) is told of
// once and left to that program. The grabs go when the keys change and when
// this object goes. A key held down calls its command once, not at every
// repeat.
class X11GlobalKeys : public GlobalKeys, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // The application's X connection, as Qt's native interface gives it.
    X11GlobalKeys();
    ~X11GlobalKeys() override;

    // The application runs on an X server (Qt's xcb platform).
    static bool onX11();

    void bind(const QList<desktop::GlobalKey> &keys) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    struct Grab {
        GlobalCommand command;
        uint8_t keycode;
        uint16_t modifiers; // without the locks
    };
    void ungrabAll();
    // A press of a grabbed key: its command, unless it is the key held down repeating.
    void pressed(const Grab &grab, uint8_t keycode, uint32_t time);

    xcb_connection_t *m_connection = nullptr;
    uint32_t m_root = 0;
    uint16_t m_locks = 0; // CapsLock's and NumLock's modifier bits
    QList<Grab> m_grabs;  // each also held with the locks
    QSet<QString> m_told; // keys already said to be taken
    // The last press and release of a grabbed key, to tell a key held down.
    uint8_t m_held = 0; // the key pressed and not yet released
    uint32_t m_pressTime = 0;
    uint8_t m_released = 0;
    uint32_t m_releaseTime = 0;
};

} // namespace desktop
