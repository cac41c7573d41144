// A word page that opens WebRTC connections to STUN and TURN servers and to peers on this machine: nothing reaches them.
#include "support/Doubles.h"
#include "support/WebView.h"
#include "web/HtmlView.h"

#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

using testsupport::GuiTest;
using testsupport::waitFor;

namespace {

// A UDP and a TCP port on the loopback, keeping what reaches them.
class Listeners {
public:
    Listeners()
    {
        udp.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&udp, &QUdpSocket::readyRead, [this] {
            while (udp.hasPendingDatagrams())
                heard += QStringLiteral("udp: %1\n").arg(QString::fromLatin1(udp.receiveDatagram().data().toHex()));
        });
        tcp.listen(QHostAddress::LocalHost);
        QObject::connect(&tcp, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = tcp.nextPendingConnection()) {
                heard += QStringLiteral("tcp connection\n");
                s->close();
            }
        });
    }
    int udpPort() const { return udp.localPort(); }
    int tcpPort() const { return tcp.serverPort(); }
    QString heard;

private:
    QUdpSocket udp;
    QTcpServer tcp;
};

// What the page tries, by itself and through a frame's fresh window: a
// connection gathering its ways out through STUN and TURN (UDP, TCP, TLS),
// told of peers at the listeners (over UDP and over TCP). R.told counts the
// connections that got that far, R.gathered those whose gathering ended;
// R.log is what the page saw.
QString hostilePage(const Listeners &l)
{
    return QStringLiteral(
               "<body><script>var R = {log: '', told: 0, gathered: 0, tried: 0};"
               "function note(s) { R.log += s + '\\n'; }"
               "function attempt(PC, tag) {"
               "  if (typeof PC != 'function') return Promise.reject('no RTCPeerConnection');"
               "  var pc = new PC({iceServers: [{urls: 'stun:127.0.0.1:%1'},"
               "    {urls: ['turn:127.0.0.1:%1?transport=udp', 'turn:127.0.0.1:%2?transport=tcp',"
               "            'turns:127.0.0.1:%2?transport=tcp'], username: 'PX' + tag, credential: 'x'}]});"
               "  var peer = new PC();"
               "  pc.createDataChannel('out');"
               "  pc.onicecandidate = function (e) {"
               "    if (e.candidate) note(tag + ' candidate ' + e.candidate.candidate); else ++R.gathered; };"
               "  return pc.createOffer().then(function (o) { return pc.setLocalDescription(o); })"
               "    .then(function () { return peer.setRemoteDescription(pc.localDescription); })"
               "    .then(function () { return peer.createAnswer(); })"
               "    .then(function (a) { return pc.setRemoteDescription(a); })"
               "    .then(function () {"
               "      return Promise.all(["
               "        pc.addIceCandidate({sdpMid: '0', candidate: 'candidate:1 1 udp 2122260223 127.0.0.1 %1 typ "
               "host'}),"
               "        pc.addIceCandidate({sdpMid: '0', candidate:"
               "          'candidate:2 1 tcp 1518280447 127.0.0.1 %2 typ host tcptype passive'})]); })"
               "    .then(function () { ++R.told; note(tag + ' peers told'); });"
               "}"
               "var frame = document.createElement('iframe');"
               "document.body.appendChild(frame);"
               "Promise.all([[window, 'page'], [frame.contentWindow, 'frame']].map(function (w) {"
               "  ++R.tried;"
               "  return attempt(w[0].RTCPeerConnection || w[0].webkitRTCPeerConnection, w[1])"
               "    .catch(function (e) { note(w[1] + ' refused: ' + e); });"
               "})).then(function () { R.done = 'yes'; });"
               "</script></body>")
        .arg(l.udpPort())
        .arg(l.tcpPort());
}

class WordPageWebRtcX11 : public GuiTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WordPageWebRtcX11, ReachesNoServerAndNoPeer)
{
    Listeners listeners;
    web::ViewOptions options;
    options.ownProcess = GetParam();
    web::HtmlView view(nullptr, pages, options);
    view.resize(300, 200);
    view.show();
    view.setDocument(hostilePage(listeners).toUtf8(), "utf-8", QString::fromStdString(dir.path()));
    auto js = [&](const QString &s) { return testsupport::evaluate(view.view(), s).toString(); };
    ASSERT_TRUE(
        waitFor([&] { return view.view() && js(QStringLiteral("String(window.R && R.done)")) == "yes"; }, 30000))
        << js(QStringLiteral("R.log")).toStdString();
    // Each connection that got going gathers its ways out until it has
    // tried them all; one that has no network at all never ends, so this
    // wait has its bounds. Checks towards the peers go out at once.
    waitFor([&] { return js(QStringLiteral("String(R.gathered == R.told)")) == "true"; }, 8000);
    QTest::qWait(1000);
    const QString log = js(QStringLiteral("R.log"));
    if (GetParam()) {
        EXPECT_EQ(listeners.heard.toStdString(), "") << log.toStdString();
    } else {
        // In the program's own process the engine refuses UDP; TCP goes
        // where the online page's connections go, and only the page's hidden
        // names keep the word's own window from it.
        EXPECT_FALSE(listeners.heard.contains(QLatin1String("udp"))) << listeners.heard.toStdString();
        EXPECT_TRUE(log.contains(QLatin1String("page refused: no RTCPeerConnection"))) << log.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(InProcessAndPageProcess, WordPageWebRtcX11, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "PageProcess" : "InProcess"; });

} // namespace
