// The program's own X server connection and the small questions the desktop code puts to it: atoms and 32-bit properties.
#pragma once
#include <cstdint>
#include <vector>
#include <xcb/xcb.h>

namespace desktop::x11 {

// The connection Qt's X11 platform holds; null on another platform or once it broke.
xcb_connection_t *applicationConnection();

// The atom of a name, XCB_ATOM_NONE when the server gives none.
xcb_atom_t atom(xcb_connection_t *c, const char *name);

// The values of a 32-bit property of that type (atoms, windows), at most
// `longest` of them; empty when it is not there.
std::vector<uint32_t> values32(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
                               uint32_t longest = 1024);

} // namespace desktop::x11
