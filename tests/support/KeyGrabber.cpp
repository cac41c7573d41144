// Another X client for the tests: it grabs Ctrl+Alt with the letter named on its command line on the root window, says "grabbed" (or "refused"), and holds the key until its input closes.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <xcb/xcb.h>

int main(int argc, char **argv)
{
    if (argc < 2 || argv[1][0] < 'a' || argv[1][0] > 'z')
        return 2;
    const xcb_keysym_t keysym = xcb_keysym_t(argv[1][0]);
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_setup_t *setup = xcb_get_setup(c);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    const uint8_t count = uint8_t(setup->max_keycode - setup->min_keycode + 1);
    xcb_get_keyboard_mapping_reply_t *map =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr);
    if (!map)
        return 1;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
    const int n = xcb_get_keyboard_mapping_keysyms_length(map);
    bool refused = false;
    for (int i = 0; i < n; i += map->keysyms_per_keycode) {
        if (syms[i] != keysym)
            continue;
        const xcb_keycode_t code = xcb_keycode_t(setup->min_keycode + i / map->keysyms_per_keycode);
        xcb_void_cookie_t cookie = xcb_grab_key_checked(c, 0, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, code,
                                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t *e = xcb_request_check(c, cookie)) {
            refused = true;
            std::free(e);
        }
    }
    std::free(map);
    std::printf(refused ? "refused\n" : "grabbed\n");
    std::fflush(stdout);
    char buffer[64];
    while (read(0, buffer, sizeof buffer) > 0) {}
    xcb_disconnect(c);
    return 0;
}
