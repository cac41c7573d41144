// A network of the word pages' process's own, with no way out: a user and network namespace, where the system allows one.
#pragma once

namespace web::pages {

// A process in a network namespace of its own sees no network at all, not
// even this machine's loopback: whatever its pages or the engine's helpers
// try, nothing leaves. The X server, the sound server and the session bus
// are reached through files, which stay where they were. It must be entered
// while the process has one thread, before anything else is started.
class OfflineNamespace {
public:
    // Enters one. False (and the process as it was) where the system
    // allows none, or where the display is reached over the network.
    static bool enter();

private:
    static bool displayIsLocal();
    static bool enterHere();
};

} // namespace web::pages
