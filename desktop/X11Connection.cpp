// The program's own X server connection, atoms and 32-bit properties.
#include "desktop/X11Connection.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace desktop::x11 {

xcb_connection_t *applicationConnection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    return c && !xcb_connection_has_error(c) ? c : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

std::vector<uint32_t> values32(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
                               uint32_t longest)
{
    std::vector<uint32_t> out;
    if (xcb_get_property_reply_t *r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, longest), nullptr)) {
        if (r->format == 32 && r->type == type) {
            const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r));
            out.assign(v, v + xcb_get_property_value_length(r) / 4);
        }
        std::free(r);
    }
    return out;
}

} // namespace desktop::x11
