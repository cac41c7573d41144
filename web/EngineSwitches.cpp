// The switches the web engine starts with: what no page of the program may do, and the word pages' process cut off the network.
#include "web/EngineSwitches.h"

#include <QtGlobal>

namespace web {

namespace {

constexpr char kVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

QByteArray joined(const QByteArray &given, const char *ours) { return (given.trimmed() + ' ' + ours).trimmed(); }

} // namespace

QByteArray EngineSwitches::forEveryPage(const QByteArray &given)
{
    return joined(given, "--force-webrtc-ip-handling-policy=disable_non_proxied_udp");
}

QByteArray EngineSwitches::forWordPages(const QByteArray &given)
{
    // Port 0 takes no connection; the engine's loopback exception is taken
    // away, so that even this machine is reached only through that proxy.
    return joined(forEveryPage(given), "--proxy-server=http://127.0.0.1:0 --proxy-bypass-list=<-loopback>"
                                       " \"--host-resolver-rules=MAP * ~NOTFOUND\"");
}

void EngineSwitches::apply(const QByteArray &switches) { qputenv(kVariable, switches); }

QByteArray EngineSwitches::current() { return qgetenv(kVariable); }

} // namespace web
