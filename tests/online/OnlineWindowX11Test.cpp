// The online dictionaries window with its web view: the list from a local server, links, and saved dictionaries.
#include "LocalHttpServer.h"
#include "PageInput.h"
#include "files/Codec.h"
#include "help/DeveloperSite.h"
#include "online/ListDownload.h"
#include "online/OnlineDictionariesWindow.h"
#include "support/Doubles.h"
#include "support/Text.h"
#include "support/WebView.h"
#include "web/HtmlView.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWebEnginePage>
#include <csignal>
#include <gtest/gtest.h>

using testsupport::GuiTest;
using testsupport::HttpAnswer;
using testsupport::httpReply;
using testsupport::LocalHttpServer;
using testsupport::waitFor;

namespace {

QByteArray cp(const char *utf8) { return QByteArray::fromStdString(testsupport::cp(utf8)); }

class OnlineWindowX11 : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        for (const char *v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(v);
        server.answer = [this](const QByteArray &path) {
            auto it = sitePages.find(path);
            return it != sitePages.end() ? it->second : httpReply(404, "<p>no such page</p>");
        };
        w = std::make_unique<online::OnlineDictionariesWindow>(
            &owner, help::DeveloperSite(server.base()).dictionaryListAddress(), pages, network, dialogs, settingsFile,
            folders.dictionariesFolder());
    }
    void TearDown() override
    {
        w.reset();
        GuiTest::TearDown();
    }

    // The text the page renders now.
    QString text() { return js("document.documentElement ? document.documentElement.innerText : ''").toString(); }
    QString url() { return js("location.href").toString(); }
    bool waitForText(const QString &part, int ms = 15000)
    {
        return waitFor([&] { return text().contains(part); }, ms);
    }
    void check()
    {
        QTest::mouseClick(w->checkButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return !w->fetcher()->isRunning(); }, 15000));
    }
    void runJs(const QString &script)
    {
        w->pageView()->evaluate(script, [](const QVariant &) {});
    }
    QVariant js(const QString &script) { return testsupport::evaluate(w->webView(), script, 5000); }

    LocalHttpServer server;
    std::map<QByteArray, HttpAnswer> sitePages;
    QWidget owner;
    std::unique_ptr<online::OnlineDictionariesWindow> w;
};

const char *kList = "/zauch/dict_list.html";

} // namespace

TEST_F(OnlineWindowX11, ShowsTheListWithItsCyrillicText)
{
    sitePages[kList] = httpReply(200, cp("<html><body><h1>Словари на сайте</h1><p>Англо-русский словарь, ёжик</p>"
                                         "</body></html>"));
    w->showWindow();
    ASSERT_TRUE(w->isVisible());
    ASSERT_TRUE(waitFor([&] { return w->webView() && url() == "about:blank"; }));
    check();
    ASSERT_TRUE(waitForText("Англо-русский словарь, ёжик")) << text().toStdString();
    EXPECT_TRUE(text().contains("Словари на сайте"));
    // The page is shown as a document of its own, not by going to its address.
    EXPECT_NE(url(), w->pageAddress());
    EXPECT_EQ(w->pageView()->geometry(), QRect(0, 50, 424, 175));
}

TEST_F(OnlineWindowX11, ErrorBodyIsShownEmptyBodyEmptiesAndNoServerKeepsThePage)
{
    w->showWindow();
    sitePages[kList] = httpReply(404, cp("<h1>Нет такой страницы</h1>"));
    check();
    ASSERT_TRUE(waitForText("Нет такой страницы"));
    sitePages[kList] = httpReply(200, "");
    check();
    ASSERT_TRUE(waitFor([&] { return text().isEmpty(); }, 15000)) << text().toStdString();

    sitePages[kList] = httpReply(200, cp("<p>Список</p>"));
    check();
    ASSERT_TRUE(waitForText("Список"));
    sitePages[kList] = HttpAnswer{QByteArray()}; // the site no longer answers
    check();
    QTest::qWait(300);
    EXPECT_EQ(text(), "Список");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(OnlineWindowX11, SlowReplyLandsInTheHiddenWindowAndIsThereWhenShownAgain)
{
    sitePages[kList] = httpReply(200, cp("<p>Пришло, пока окно было закрыто</p>"));
    sitePages[kList].delayMs = 700;
    w->showWindow();
    QTest::mouseClick(w->checkButton(), Qt::LeftButton);
    w->close(); // the close box hides the window; the download goes on
    EXPECT_FALSE(w->isVisible());
    ASSERT_TRUE(waitFor([&] { return !w->fetcher()->isRunning(); }, 15000));
    ASSERT_TRUE(waitForText("Пришло, пока окно было закрыто"));
    EXPECT_FALSE(w->isVisible());
    w->showWindow();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(text().contains("Пришло, пока окно было закрыто"));
}

TEST_F(OnlineWindowX11, TwoClicksInARowShowOneWholeReply)
{
    int n = 0;
    server.answer = [&](const QByteArray &) {
        HttpAnswer a = httpReply(200, "<p>reply " + QByteArray::number(++n) + "</p>");
        a.delayMs = 400;
        return a;
    };
    w->showWindow();
    QTest::mouseClick(w->checkButton(), Qt::LeftButton);
    QTest::mouseClick(w->checkButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !w->fetcher()->isRunning(); }, 15000));
    ASSERT_TRUE(waitForText("reply 1"));
    QTest::qWait(300);
    EXPECT_EQ(text(), "reply 1");
    EXPECT_EQ(server.requests.size(), 1u);
}

TEST_F(OnlineWindowX11, FollowsLinksInsideTheView)
{
    const QString base = server.base();
    sitePages[kList] = httpReply(200, cp("<p>Список</p><a id=\"next\" href=\"") + base.toUtf8() +
                                          "/zauch/page2.html\">next</a><a id=\"blank\" target=\"_blank\" href=\"" +
                                          base.toUtf8() + "/zauch/page3.html\">blank</a>");
    sitePages["/zauch/page2.html"] =
        httpReply(200, QString("<p>Вторая страница</p>").toUtf8(), "text/html; charset=utf-8");
    sitePages["/zauch/page3.html"] = httpReply(200, cp("<p>Третья страница</p>"), "text/html; charset=windows-1251");
    w->showWindow();
    check();
    ASSERT_TRUE(waitForText("Список"));
    runJs("document.getElementById('next').click()");
    ASSERT_TRUE(waitForText("Вторая страница"));
    EXPECT_EQ(url(), base + "/zauch/page2.html");

    check();
    ASSERT_TRUE(waitForText("Список"));
    runJs("document.getElementById('blank').click()");
    ASSERT_TRUE(waitForText("Третья страница"));
}

// The list's own links name pages of its site: "page2.html" beside the list,
// "/dl/en.txt" from the site's root; pictures likewise, and a dictionary
// behind a relative link is still saved.
TEST_F(OnlineWindowX11, RelativeLinksLeadOnFromTheListsAddress)
{
    const QString base = server.base();
    sitePages[kList] = httpReply(
        200, cp("<p>Список</p><a id=next href=\"page2.html?n=2\">next</a>"
                "<a id=root href=\"/other/page3.html\">root</a><a id=dl href=\"../dl/en.txt\">dl</a>"
                "<img id=pic src=\"pics/dot.png\" onload=\"document.title = 'picture ' + this.naturalWidth\">"));
    sitePages["/zauch/page2.html?n=2"] =
        httpReply(200, QString("<p>Вторая страница</p>").toUtf8(), "text/html; charset=utf-8");
    sitePages["/other/page3.html"] =
        httpReply(200, QString("<p>Третья страница</p>").toUtf8(), "text/html; charset=utf-8");
    QImage dot(3, 1, QImage::Format_RGB32);
    dot.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    dot.save(&buf, "PNG");
    sitePages["/zauch/pics/dot.png"] = httpReply(200, png, "image/png");
    const QByteArray dict = cp("кот\tcat\r\n");
    sitePages["/dl/en.txt"] =
        httpReply(200, dict, "text/plain", "Content-Disposition: attachment; filename=\"en.txt\"\r\n");
    const QString target = QString::fromStdString(dir.file("en.txt"));
    dialogs.fileAnswers = {target};

    w->showWindow();
    check();
    ASSERT_TRUE(waitForText("Список"));
    EXPECT_TRUE(waitFor([&] { return js("document.title") == "picture 3"; }, 15000))
        << js("document.title").toString().toStdString();
    testsupport::clickElement(w->webView(), "dl"); // a download comes only from the user's own click
    ASSERT_TRUE(waitFor([&] { return QFile::exists(target); }, 15000));
    EXPECT_EQ(QByteArray::fromStdString(testsupport::readAll(target.toStdString())), dict);
    runJs("document.getElementById('next').click()");
    ASSERT_TRUE(waitForText("Вторая страница"));
    EXPECT_EQ(url(), base + "/zauch/page2.html?n=2");

    check();
    ASSERT_TRUE(waitForText("Список"));
    runJs("document.getElementById('root').click()");
    ASSERT_TRUE(waitForText("Третья страница"));
    EXPECT_EQ(url(), base + "/other/page3.html");
}

TEST_F(OnlineWindowX11, SavesADictionaryUnderTheBareSuggestedNameWhole)
{
    const QByteArray dict = cp("{<b>%w</b>\t%t}\r\ncat\tкошка\r\n*dog\tсобака\r\n");
    const QByteArray html = cp("<html><body>Haus\tдом<br>\r\n</body></html>\r\n");
    const QByteArray base = server.base().toUtf8();
    sitePages[kList] = httpReply(200, "<a id=\"dl\" href=\"" + base + "/dl/en.txt\">" + cp("Англо-русский</a>") +
                                          "<a id=\"blank\" target=\"_blank\" href=\"" + base + "/dl/de.html\">de</a>");
    sitePages["/dl/en.txt"] =
        httpReply(200, dict, "text/plain", "Content-Disposition: attachment; filename=\"../../англ-рус.txt\"\r\n");
    sitePages["/dl/de.html"] =
        httpReply(200, html, "text/html",
                  "Content-Disposition: attachment; filename*=UTF-8''..%2F..%2F%D0%BD%D0%B5%D0%BC.html\r\n");
    const QString folder = QString::fromStdString(dir.file("Словари"));
    QDir().mkpath(folder);
    const QString target = folder + "/англ-рус.txt";
    const QString target2 = folder + "/нем.html";
    dialogs.fileAnswers = {target, target2};
    w->showWindow();
    check();
    ASSERT_TRUE(waitForText("Англо-русский"));
    testsupport::clickElement(w->webView(), "dl");
    ASSERT_TRUE(waitFor([&] { return QFile::exists(target); }, 15000));
    testsupport::clickElement(w->webView(), "blank"); // a link that asks for a new window
    ASSERT_TRUE(waitFor([&] { return QFile::exists(target2); }, 15000));
    QTest::qWait(300);
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto &r = dialogs.fileRequests[i];
        EXPECT_TRUE(dialogs.fileRequestWasSave[i]);
        EXPECT_EQ(r.startFolder, QDir::current().filePath("Словари"));
        EXPECT_EQ(r.fileName, i == 0 ? "англ-рус.txt" : "нем.html");
    }
    EXPECT_EQ(QByteArray::fromStdString(testsupport::readAll(target.toStdString())), dict);
    EXPECT_EQ(QByteArray::fromStdString(testsupport::readAll(target2.toStdString())), html);
    EXPECT_TRUE(dialogs.messages.empty());
    // Nothing was left beside them.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"англ-рус.txt", "нем.html"}));
}

TEST_F(OnlineWindowX11, SaveLinkKeepsATextDictionaryTheViewWouldShow)
{
    const QByteArray dict = cp("мама\tmother\r\n");
    sitePages["/dl/words.txt"] = httpReply(200, dict, "text/plain");
    sitePages[kList] = httpReply(200, "<p>list</p>");
    w->showWindow();
    check();
    ASSERT_TRUE(waitForText("list"));
    const QString target = QString::fromStdString(dir.file("saved.txt"));

    // Cancelled: nothing is written, nothing is said.
    dialogs.fileAnswers = {""};
    w->pageView()->saveLink(QUrl(server.base() + "/dl/words.txt"));
    ASSERT_TRUE(waitFor([&] { return dialogs.fileRequests.size() == 1; }));
    EXPECT_EQ(dialogs.fileRequests[0].fileName, "words.txt");

    // After a no, the page offers nothing until the list is fetched again.
    w->pageView()->saveLink(QUrl(server.base() + "/dl/words.txt"));
    ASSERT_TRUE(waitFor([&] { return server.requests.size() == 3; }));
    QTest::qWait(500);
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    check();
    ASSERT_TRUE(waitForText("list"));
    dialogs.fileAnswers = {target};
    w->pageView()->saveLink(QUrl(server.base() + "/dl/words.txt"));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(target); }, 15000));
    EXPECT_EQ(QByteArray::fromStdString(testsupport::readAll(target.toStdString())), dict);
    EXPECT_TRUE(dialogs.messages.empty());

    // A place that cannot be written: said so, nothing half-written anywhere.
    const QString nowhere = QString::fromStdString(dir.file("no such folder/words.txt"));
    dialogs.fileAnswers = {nowhere};
    w->pageView()->saveLink(QUrl(server.base() + "/dl/words.txt"));
    ASSERT_TRUE(waitFor([&] { return !dialogs.messages.empty(); }, 15000));
    EXPECT_EQ(dialogs.messages[0].text,
              "Не удалось сохранить файл:\n" + nowhere + "\n\nПричина: нет такого файла или папки.");
    EXPECT_EQ(dialogs.messages[0].title, "Словари");
    EXPECT_EQ(dialogs.messages[0].icon, desktop::MsgIcon::Warning);
}

TEST_F(OnlineWindowX11, BrokenDownloadLeavesTheOldFileAndSaysSo)
{
    sitePages["/dl/big.txt"] = HttpAnswer{"HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                                          "Content-Length: 100000\r\n\r\nonly the beginning"};
    sitePages[kList] = httpReply(200, "<p>list</p>");
    const QString target = QString::fromStdString(dir.write("old.txt", "old dictionary\r\n"));
    dialogs.fileAnswers = {target};
    w->showWindow();
    check();
    ASSERT_TRUE(waitForText("list"));
    w->pageView()->saveLink(QUrl(server.base() + "/dl/big.txt"));
    // The engine tries again a few times by itself before it gives up.
    ASSERT_TRUE(waitFor([&] { return !dialogs.messages.empty(); }, 30000));
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Не удалось скачать файл"))
        << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.contains(QRegularExpression("\n\nПричина: [а-я ]+\\.$")))
        << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(testsupport::readAll(target.toStdString()), "old dictionary\r\n");
    // Nothing of the broken download is left beside it.
    EXPECT_EQ(QDir(dir.path().c_str()).entryList({"*zauch*"}, QDir::AllEntries | QDir::Hidden), QStringList());
}

TEST_F(OnlineWindowX11, ListPageLoadsPicturesFromTheWebButNoLocalFiles)
{
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    const std::string local = dir.write("secret.png", png.toStdString());
    dir.write("secret.txt", "secret");
    const QByteArray base = server.base().toUtf8();
    sitePages["/pic.png"] = httpReply(200, png, "image/png");
    sitePages[kList] =
        httpReply(200, "<p>list</p><img id=\"web\" src=\"" + base + "/pic.png\"><img id=\"local\" src=\"" +
                           QUrl::fromLocalFile(QString::fromStdString(local)).toEncoded() + "\">");
    w->showWindow();
    check();
    ASSERT_TRUE(waitForText("list"));
    ASSERT_TRUE(waitFor([&] { return js("document.getElementById('web').naturalWidth").toInt() == 3; }, 10000));
    EXPECT_EQ(js("document.getElementById('local').naturalWidth").toInt(), 0);
    const QString read =
        js("(function(){ try { var x = new XMLHttpRequest(); x.open('GET', '" +
           QUrl::fromLocalFile(QString::fromStdString(dir.file("secret.txt"))).toString() +
           "', false); x.send(); return 'read:' + x.responseText; } catch (e) { return 'blocked'; } })()")
            .toString();
    EXPECT_EQ(read, "blocked");
}

TEST_F(OnlineWindowX11, SavePageKeepsTheListAsAWebArchive)
{
    sitePages[kList] = httpReply(200, cp("<html><head><title>Словари</title></head><body>кот\tcat<br></body></html>"));
    w->showWindow();
    check();
    ASSERT_TRUE(waitForText("кот"));
    const QString target = QString::fromStdString(dir.file("list.html"));
    dialogs.fileAnswers = {target};
    w->pageView()->triggerAction(QWebEnginePage::SavePage);
    ASSERT_TRUE(waitFor([&] { return QFile::exists(target); }, 15000));
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].fileName, "Словари.mhtml");
    // The engine names its file as it likes; the whole archive still lands where asked.
    const std::string saved = testsupport::readAll(target.toStdString());
    EXPECT_NE(saved.find("MultipartBoundary"), std::string::npos) << saved;
    EXPECT_NE(saved.find("cat<br></body></html>"), std::string::npos) << saved;
}

// The window's pages are shown by a process of their own, which goes a while
// after the window was closed and comes back with the page when it is opened
// again; a download still running keeps it.
TEST_F(OnlineWindowX11, ItsEngineGoesWhileTheWindowIsClosedUnlessADownloadRuns)
{
    pages.setIdleReleaseMs(1500);
    auto alive = [](qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) == 0; };
    sitePages[kList] = httpReply(200, cp("<p>Список словарей</p>"));
    // Headers and the beginning of the file, then nothing: the download goes on.
    sitePages["/dl/slow.txt"] = HttpAnswer{"HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                                           "Content-Length: 100000\r\n\r\nthe beginning",
                                           0, false};
    w->showWindow();
    check();
    ASSERT_TRUE(waitForText("Список словарей"));
    const qint64 first = w->pageView()->pageProcessId();
    ASSERT_TRUE(alive(first));

    w->close();
    ASSERT_TRUE(waitFor([&] { return w->pageView()->pageProcessId() == 0 && !alive(first); }, 10000));
    EXPECT_EQ(w->webView(), nullptr);
    w->showWindow();
    ASSERT_TRUE(waitForText("Список словарей"));
    const qint64 second = w->pageView()->pageProcessId();
    EXPECT_TRUE(alive(second));
    EXPECT_NE(second, first);

    dialogs.fileAnswers = {QString::fromStdString(dir.file("slow.txt"))};
    w->pageView()->saveLink(QUrl(server.base() + "/dl/slow.txt"));
    ASSERT_TRUE(waitFor([&] { return dialogs.fileRequests.size() == 1; }, 15000));
    w->close();
    QTest::qWait(3500);
    EXPECT_EQ(w->pageView()->pageProcessId(), second);
    EXPECT_TRUE(alive(second));
    EXPECT_TRUE(dialogs.messages.empty());
}
