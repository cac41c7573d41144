// Global keys as key grabs on the X server's root window, read from the application's native events.
#include "desktop/X11GlobalKeys.h"
#include "desktop/X11Connection.h"

#include "desktop/Log.h"

#include <QGuiApplication>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace desktop {

namespace {

constexpr uint32_t kNumLockKeysym = 0xff7f;
// A key held down longer than this without a release seen is taken as pressed anew.
constexpr uint32_t kLongestRepeatGapMs = 2000;

// The keyboard's keysyms, every key code's row of them.
class KeyboardMap {
public:
    explicit KeyboardMap(xcb_connection_t *c)
    {
        const xcb_setup_t *setup = xcb_get_setup(c);
        m_first = setup->min_keycode;
        const uint8_t count = uint8_t(setup->max_keycode - setup->min_keycode + 1);
        xcb_get_keyboard_mapping_reply_t *r =
            xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, m_first, count), nullptr);
        if (!r)
            return;
        m_perCode = r->keysyms_per_keycode;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(r);
        m_syms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(r));
        std::free(r);
    }

    // Every key code with this keysym in its row (a letter's capital counts too).
    QList<uint8_t> codesOf(uint32_t keysym) const
    {
        const uint32_t capital = (keysym >= 'a' && keysym <= 'z') ? keysym - 'a' + 'A' : keysym;
        QList<uint8_t> codes;
        for (size_t i = 0; m_perCode && i < m_syms.size(); ++i)
            if (m_syms[i] == keysym || m_syms[i] == capital) {
                const uint8_t code = uint8_t(m_first + i / m_perCode);
                if (!codes.contains(code))
                    codes << code;
            }
        return codes;
    }

private:
    uint8_t m_first = 0;
    uint8_t m_perCode = 0;
    std::vector<xcb_keysym_t> m_syms;
};

// The modifier bit NumLock sets on this keyboard (Mod2 on most).
uint16_t numLockMask(xcb_connection_t *c, const KeyboardMap &map)
{
    const QList<uint8_t> numLock = map.codesOf(kNumLockKeysym);
    uint16_t mask = XCB_MOD_MASK_2;
    xcb_get_modifier_mapping_reply_t *r = xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
    if (!r)
        return mask;
    const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(r);
    for (int modifier = 0; modifier < 8; ++modifier)
        for (int j = 0; j < r->keycodes_per_modifier; ++j)
            if (numLock.contains(codes[modifier * r->keycodes_per_modifier + j]))
                mask = uint16_t(1 << modifier);
    std::free(r);
    return mask;
}

// Alt is Mod1 and the logo key (Qt's Meta) Mod4 on every common keymap.
uint16_t modifiersOf(QKeyCombination c)
{
    const Qt::KeyboardModifiers m = c.keyboardModifiers();
    uint16_t x = 0;
    if (m & Qt::ShiftModifier)
        x |= XCB_MOD_MASK_SHIFT;
    if (m & Qt::ControlModifier)
        x |= XCB_MOD_MASK_CONTROL;
    if (m & Qt::AltModifier)
        x |= XCB_MOD_MASK_1;
    if (m & Qt::MetaModifier)
        x |= XCB_MOD_MASK_4;
    return x;
}

} // namespace

X11GlobalKeys::X11GlobalKeys() : m_connection(x11::applicationConnection())
{
    if (!m_connection)
        return;
    // The first screen's root: the program's windows live on Qt's default screen.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    qApp->installNativeEventFilter(this);
}

X11GlobalKeys::~X11GlobalKeys()
{
    if (!m_connection)
        return;
    qApp->removeNativeEventFilter(this);
    ungrabAll();
}

bool X11GlobalKeys::onX11() { return x11::applicationConnection() != nullptr; }

void X11GlobalKeys::ungrabAll()
{
    if (m_grabs.isEmpty() || xcb_connection_has_error(m_connection))
        return;
    for (const Grab &g : std::as_const(m_grabs))
        for (uint16_t locks :
             {uint16_t(0), uint16_t(XCB_MOD_MASK_LOCK), uint16_t(m_locks & ~XCB_MOD_MASK_LOCK), m_locks})
            xcb_ungrab_key(m_connection, g.keycode, m_root, uint16_t(g.modifiers | locks));
    xcb_flush(m_connection);
    m_grabs.clear();
}

void X11GlobalKeys::bind(const QList<GlobalKey> &keys)
{
    if (!m_connection)
        return;
    ungrabAll();
    const KeyboardMap map(m_connection);
    const uint16_t numLock = numLockMask(m_connection, map);
    m_locks = uint16_t(XCB_MOD_MASK_LOCK | numLock);
    const uint16_t lockSets[] = {0, XCB_MOD_MASK_LOCK, numLock, m_locks};

    // Every grab is asked for first, and the answers read after: one round trip.
    struct Asked {
        qsizetype key;
        Grab grab;
        std::vector<xcb_void_cookie_t> cookies;
    };
    std::vector<Asked> asked;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const GlobalKey &key = keys[i];
        const uint16_t modifiers = modifiersOf(key.combination);
        const QList<uint8_t> codes = map.codesOf(key.keysym());
        if (codes.isEmpty())
            qCWarning(lcDesktop) << "no key of this keyboard gives" << key.text();
        for (uint8_t code : codes) {
            Asked a{i, {key.command, code, modifiers}, {}};
            for (uint16_t locks : lockSets)
                a.cookies.push_back(xcb_grab_key_checked(m_connection, 0, m_root, uint16_t(modifiers | locks), code,
                                                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
            asked.push_back(std::move(a));
        }
    }

    QList<qsizetype> taken;
    for (Asked &a : asked) {
        bool refused = false;
        for (xcb_void_cookie_t cookie : a.cookies)
            if (xcb_generic_error_t *e = xcb_request_check(m_connection, cookie)) {
                refused = true;
                if (e->error_code != XCB_ACCESS)
                    qCWarning(lcDesktop) << "the X server refused a key grab with error" << e->error_code;
                std::free(e);
            }
        m_grabs << a.grab;
        if (refused && !taken.contains(a.key))
            taken << a.key;
    }
    // A key another program holds in any of its forms is left to it whole.
    m_grabs.removeIf([&](const Grab &g) {
        for (qsizetype i : taken)
            if (keys[i].command == g.command) {
                for (uint16_t locks : lockSets)
                    xcb_ungrab_key(m_connection, g.keycode, m_root, uint16_t(g.modifiers | locks));
                return true;
            }
        return false;
    });
    xcb_flush(m_connection);

    for (qsizetype i : taken) {
        const GlobalKey &key = keys[i];
        if (m_told.contains(key.text()))
            continue;
        m_told << key.text();
        emit problemFound(QStringLiteral("Сочетание %1 («%2») уже занято другой программой; оно не будет работать, "
                                         "остальные глобальные клавиши работают. Другое сочетание можно задать в файле "
                                         "«Настройки.ini», раздел «Дополнительно».")
                              .arg(key.text(), key.description()));
    }
}

bool X11GlobalKeys::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_grabs.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
    if (key->event != m_root)
        return false;
    // The locks and the keyboard group bits aside.
    const uint16_t modifiers = uint16_t(key->state & 0xff & ~m_locks);
    for (const Grab &g : std::as_const(m_grabs)) {
        if (g.keycode != key->detail)
            continue;
        if (type == XCB_KEY_RELEASE) {
            m_held = 0;
            m_released = key->detail;
            m_releaseTime = key->time;
            return true;
        }
        if (g.modifiers == modifiers) {
            pressed(g, key->detail, key->time);
            return true;
        }
    }
    return false;
}

void X11GlobalKeys::pressed(const Grab &grab, uint8_t keycode, uint32_t time)
{
    // A repeat comes either with no release since the press (the server
    // tells repeats apart for this client) or right after a release of the
    // same moment (it does not).
    const bool repeat = (keycode == m_held && time - m_pressTime < kLongestRepeatGapMs) ||
                        (keycode == m_released && time == m_releaseTime);
    m_held = keycode;
    m_pressTime = time;
    m_released = 0;
    if (!repeat)
        trigger(grab.command);
}

} // namespace desktop
