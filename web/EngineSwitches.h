// The switches the web engine starts with: what no page of the program may do, and the word pages' process cut off the network.
#pragma once
#include <QByteArray>

namespace web {

// The engine reads its switches once, from QTWEBENGINE_CHROMIUM_FLAGS, when
// its first page is made; these go after whatever the user's environment
// gave, so that they have the last word.
class EngineSwitches {
public:
    // For any engine: WebRTC sends nothing but through the proxy, and so
    // never over UDP (no STUN, no TURN over UDP, no peer on the network).
    static QByteArray forEveryPage(const QByteArray &given);
    // For the process that shows only word pages: the above, with every
    // connection sent to a proxy that is not there (TURN over TCP or TLS,
    // peers over TCP, anything that is not a request of the page's own, which
    // the page refuses), loopback included, and no host name resolved.
    static QByteArray forWordPages(const QByteArray &given);
    // Sets the engine's switches of this process to `switches`.
    static void apply(const QByteArray &switches);
    // The switches this process's engine will start with.
    static QByteArray current();
    // The variable that has the engine build its pages' accessibility tree,
    // which it leaves off on Linux for speed. Set to "1" where a screen
    // reader listens, unless the user's environment set it.
    static constexpr char kAccessibilityVariable[] = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";
};

} // namespace web
