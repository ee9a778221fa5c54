// A key held down as the X server repeats it, each repeat a release and a
// press at the same instant, sent to whichever window has the keyboard; but
// the press a little after the release, as a client sees them when it reads
// the release before the press has come: Qt then takes them for a key let up
// and pressed again, unless the program knows better.
//
//   keyrepeat KEYCODE COUNT
//
// The key is one the caller holds down (xdotool keydown) with the server's
// own repeat off. Each pair bears the server's time as it is sent.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Between a repeat's halves, and between repeats.
constexpr auto kHalves = 10ms;
constexpr auto kInterval = 30ms;

// The server's time now: the time it stamps on a change to a property of ours.
xcb_timestamp_t serverTime(xcb_connection_t *c, xcb_window_t own, xcb_atom_t property)
{
    xcb_change_property(c, XCB_PROP_MODE_APPEND, own, property, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c);
    while (xcb_generic_event_t *event = xcb_wait_for_event(c)) {
        const bool notify = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
        const xcb_timestamp_t time =
            notify ? reinterpret_cast<xcb_property_notify_event_t *>(event)->time : 0;
        std::free(event);
        if (notify)
            return time;
    }
    return XCB_CURRENT_TIME;
}

void sendKey(xcb_connection_t *c, const xcb_screen_t *screen, xcb_window_t to, bool press, xcb_keycode_t key,
             xcb_timestamp_t time)
{
    xcb_key_press_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    event.detail = key;
    event.time = time;
    event.root = screen->root;
    event.event = to;
    event.same_screen = 1;
    xcb_send_event(c, 0, to, press ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: keyrepeat KEYCODE COUNT\n");
        return 2;
    }
    const auto key = xcb_keycode_t(std::atoi(argv[1]));
    const int count = std::atoi(argv[2]);
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "keyrepeat: no X display\n");
        return 1;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t own = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, own, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    const char name[] = "LADEVIR_KEYREPEAT";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (!atom) {
        std::fprintf(stderr, "keyrepeat: the X server gave no atom\n");
        return 1;
    }
    const xcb_atom_t property = atom->atom;
    std::free(atom);

    for (int i = 0; i < count; ++i) {
        xcb_get_input_focus_reply_t *focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        const xcb_window_t to = focus ? focus->focus : XCB_NONE;
        std::free(focus);
        // While the keyboard is with no window, the repeat goes nowhere.
        if (to != XCB_NONE && to != XCB_INPUT_FOCUS_POINTER_ROOT && to != screen->root) {
            const xcb_timestamp_t time = serverTime(c, own, property);
            sendKey(c, screen, to, false, key, time);
            std::this_thread::sleep_for(kHalves);
            sendKey(c, screen, to, true, key, time);
        }
        std::this_thread::sleep_for(kInterval);
    }
    xcb_disconnect(c);
    return 0;
}
