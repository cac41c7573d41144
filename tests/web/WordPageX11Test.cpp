// What a word page may and may not do, tried by pages in the real web engine: files, network, navigation, dialogs.
#include "support/Doubles.h"
#include "support/WebView.h"
#include "web/HtmlView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

using testsupport::GuiTest;
using testsupport::waitFor;

namespace {

QVariant js(web::HtmlView &h, const QString &script) { return testsupport::evaluate(h.view(), script); }

// Counts every connection made to it, whatever protocol it was meant for.
class Listener {
public:
    Listener()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                ++connections;
                s->close();
            }
        });
    }
    QString base() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    int connections = 0;

private:
    QTcpServer m_server;
};

// A dictionary folder with a picture and a style sheet, a secret beside the
// folder, and a link inside the folder that points at a picture outside it.
class WordPageX11 : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        root = QString::fromStdString(dir.path());
        folder = root + QStringLiteral("/Словари");
        QDir().mkpath(folder + QStringLiteral("/pics"));
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(folder + QStringLiteral("/pics/red.png")));
        ASSERT_TRUE(red.save(root + QStringLiteral("/outside.png")));
        ASSERT_TRUE(QFile::link(root + QStringLiteral("/outside.png"), folder + QStringLiteral("/link.png")));
        dir.write("Словари/style.css", "body { background: rgb(0, 128, 0) }");
        dir.write("Словари/script.js", "document.title = 'script ran';");
        dir.write("secret.txt", "secret");
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(ZAUCH_SOURCE_DIR "/resources/Звук.wav"), folder + QStringLiteral("/ding.wav")));
        view.resize(300, 200);
        view.show();
    }

    // Shows the page and waits until it has loaded and its checks have all answered.
    void show(const QString &html, int answers)
    {
        view.setDocument(html.toUtf8(), "utf-8", folder);
        ASSERT_TRUE(waitFor(
            [&] {
                return view.view() &&
                       js(view, QStringLiteral("document.readyState + ' ' + Object.keys(window.R || {}).length"))
                               .toString() == QStringLiteral("complete %1").arg(answers);
            },
            30000))
            << js(view, QStringLiteral("JSON.stringify(window.R)")).toString().toStdString();
    }
    std::string result(const char *key)
    {
        return js(view, QStringLiteral("String(R['%1'])").arg(key)).toString().toStdString();
    }
    // The width a picture loaded with (0: it was refused).
    int pictureWidth(const char *id)
    {
        const QString s = QStringLiteral("document.getElementById('%1')").arg(id);
        EXPECT_TRUE(waitFor([&] { return js(view, s + QStringLiteral(".complete")).toBool(); }));
        return js(view, s + QStringLiteral(".naturalWidth")).toInt();
    }

    QString root, folder;
    Listener net;
    web::HtmlView view{nullptr, pages};
};

TEST_F(WordPageX11, ShowsThePicturesAndStylesOfItsFolderAndReadsNothingElse)
{
    const QString f = QStringLiteral("file://") + root;
    show(QStringLiteral(
             "<link rel=stylesheet href=style.css><script src=script.js></script>"
             "<img id=rel src=pics/red.png><img id=abs src='%1/Словари/pics/red.png'>"
             "<img id=outside src='%1/outside.png'><img id=up src=../outside.png><img id=link src=link.png>"
             "<img id=net src='http://%2/x.png'>"
             "<audio src=ding.wav preload=auto onloadedmetadata=\"R.sound = 'loaded'\" onerror=\"R.sound = "
             "'refused'\"></audio>"
             "<audio src='%1/Словари/ding.wav' preload=auto onloadedmetadata=\"R.soundFile = 'loaded'\""
             " onerror=\"R.soundFile = 'refused'\"></audio>"
             "<audio src='%1/secret.txt' preload=auto onloadedmetadata=\"R.soundOut = 'loaded'\""
             " onerror=\"R.soundOut = 'refused'\"></audio>"
             "<script>var R = {};"
             "function tried(key, p) { p.then(function (t) { R[key] = 'read: ' + t; }, function () { R[key] = "
             "'refused'; }); }"
             "tried('fetch', fetch('%1/secret.txt').then(function (r) { return r.text(); }));"
             "tried('fetchNet', fetch('http://%2/f').then(function (r) { return r.text(); }));"
             "tried('xhr', new Promise(function (ok, no) { var x = new XMLHttpRequest();"
             "  x.onload = function () { ok(x.responseText); }; x.onerror = no;"
             "  try { x.open('GET', '%1/secret.txt'); x.send(); } catch (e) { no(e); } }));"
             "tried('socket', new Promise(function (ok, no) {"
             "  try { var w = new WebSocket('ws://%2/'); w.onopen = function () { ok('open'); }; w.onerror = no; }"
             "  catch (e) { no(e); } }));"
             "navigator.sendBeacon('http://%2/beacon', 'x');"
             "</script>")
             .arg(f, net.base()),
         7);

    EXPECT_EQ(pictureWidth("rel"), 8);
    EXPECT_EQ(pictureWidth("abs"), 8);
    EXPECT_EQ(js(view, QStringLiteral("getComputedStyle(document.body).backgroundColor")).toString().toStdString(),
              "rgb(0, 128, 0)");
    for (const char *id : {"outside", "up", "link", "net"})
        EXPECT_EQ(pictureWidth(id), 0) << id;
    EXPECT_EQ(result("sound"), "loaded");
    EXPECT_EQ(result("soundFile"), "loaded");
    for (const char *key : {"fetch", "fetchNet", "xhr", "socket", "soundOut"})
        EXPECT_EQ(result(key), "refused") << key;
    EXPECT_NE(js(view, QStringLiteral("document.title")).toString().toStdString(), "script ran");
    QTest::qWait(300);
    EXPECT_EQ(net.connections, 0);
}

TEST_F(WordPageX11, AWordsOwnSoundPlaysAsTheWordShows)
{
    // An imported card's sound, percent-encoded into the folder beside it, plays with no click.
    QDir().mkpath(folder + QStringLiteral("/Немецкий_files"));
    ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/ding.wav"), folder + QStringLiteral("/Немецкий_files/ding.wav")));
    show(QStringLiteral("<script>var R = {};</script>Haus"
                        "<audio autoplay hidden src=\"%D0%9D%D0%B5%D0%BC%D0%B5%D1%86%D0%BA%D0%B8%D0%B9_files/ding.wav\""
                        " onplaying=\"R.played = 'yes'\" onerror=\"R.played = 'error'\"></audio>"),
         1);
    EXPECT_EQ(result("played"), "yes");
}

TEST_F(WordPageX11, StaysOnItsWordAndOpensNoDialogOrWindow)
{
    testsupport::ModalBoxWatch watch;
    show(QStringLiteral("<form id=form action='http://%1/form' method=post><input name=a value=b></form>"
                        "<a id=link href='file://%2/secret.txt'>link</a>"
                        "<script>var R = {};"
                        "R.open = String(window.open('http://%1/w'));"
                        "alert('alert'); R.alert = 'returned';"
                        "R.confirm = confirm('confirm');"
                        "R.prompt = prompt('prompt', 'default answer');"
                        "window.print(); R.print = 'returned';"
                        "</script>")
             .arg(net.base(), root),
         5);
    EXPECT_EQ(result("open"), "null");
    EXPECT_EQ(result("alert"), "returned");
    EXPECT_EQ(result("confirm"), "true");
    EXPECT_EQ(result("prompt"), "default answer");
    EXPECT_EQ(result("print"), "returned");
    EXPECT_EQ(watch.boxes, 0);

    // Every way off the word leaves it where it is.
    const std::string url = js(view, QStringLiteral("document.URL")).toString().toStdString();
    for (const QString &away :
         {QStringLiteral("document.getElementById('form').submit()"),
          QStringLiteral("document.getElementById('link').click()"),
          QStringLiteral("location = 'http://%1/away'").arg(net.base()),
          QStringLiteral("location = 'file://%1/secret.txt'").arg(root),
          QStringLiteral("location = 'data:text/html,away'"),
          QStringLiteral("document.body.innerHTML += \"<iframe src='http://%1/frame'></iframe>\"").arg(net.base())}) {
        js(view, away + QStringLiteral("; 0"));
        QTest::qWait(300);
        EXPECT_EQ(js(view, QStringLiteral("document.URL + ' ' + typeof R")).toString().toStdString(), url + " object")
            << away.toStdString();
    }
    EXPECT_EQ(net.connections, 0);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w != &view && w->isVisible()) << "a window opened: " << w->metaObject()->className();
}

} // namespace
