// Fetching the dictionary list page: what reaches the view for each kind of server answer.
#include "online/DictListFetcher.h"
#include "LocalHttpServer.h"
#include "files/Codec.h"
#include "support/Doubles.h"
#include "support/Text.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using testsupport::HttpAnswer;
using testsupport::httpReply;
using testsupport::LocalHttpServer;
using testsupport::waitFor;

namespace {

QByteArray cp(const char *utf8) { return QByteArray::fromStdString(testsupport::cp(utf8)); }

struct Page {
    QByteArray body;
    QByteArray charset;
};

class Fetcher : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Requests to the test server must never go through a proxy.
        for (const char *v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(v);
        QObject::connect(&fetcher, &online::DictListFetcher::pageFetched,
                         [this](const QByteArray &b, const QByteArray &c) {
                             pages.push_back({b, c});
                         });
        QObject::connect(&fetcher, &online::DictListFetcher::failed,
                         [this](const QString &reason) { reasons.push_back(reason); });
    }
    QUrl listUrl() const { return QUrl(server.base() + "/zauch/dict_list.html"); }
    // Starts a download and waits until it is over.
    void fetch(const QUrl &url)
    {
        ASSERT_TRUE(fetcher.start(url));
        ASSERT_TRUE(waitFor([&] { return !fetcher.isRunning(); }, 10000));
        QCoreApplication::processEvents();
    }

    LocalHttpServer server;
    online::DictListFetcher fetcher;
    std::vector<Page> pages;
    std::vector<QString> reasons; // of downloads that gave no page
};

} // namespace

TEST_F(Fetcher, NormalPageComesByteForByteWithOurRequest)
{
    const QByteArray body = cp("<html><body><a href=\"/dl/en.txt\">Англо-русский словарь</a> ёЁ</body></html>");
    server.answer = [&](const QByteArray &path) {
        return path == "/zauch/dict_list.html" ? httpReply(200, body) : httpReply(404, "");
    };
    fetch(listUrl());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].body, body);
    EXPECT_EQ(pages[0].charset, "windows-1251");

    ASSERT_EQ(server.requests.size(), 1u);
    const QByteArray req = server.requests[0];
    EXPECT_TRUE(req.startsWith("GET /zauch/dict_list.html HTTP/1.1\r\n")) << req.toStdString();
    EXPECT_TRUE(req.contains("\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\n"))
        << req.toStdString();
    const QByteArray lower = req.toLower();
    for (const char *h : {"\r\nauthorization:", "\r\nproxy-authorization:", "\r\ncookie:", "\r\nif-modified-since:",
                          "\r\nif-none-match:"})
        EXPECT_FALSE(lower.contains(h)) << h;
}

TEST_F(Fetcher, CharsetComesFromTheReplyWhenItNamesOne)
{
    const QByteArray body = QString("<p>Словарь</p>").toUtf8();
    server.answer = [&](const QByteArray &) { return httpReply(200, body, "text/html; charset=UTF-8"); };
    fetch(listUrl());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].body, body);
    EXPECT_EQ(pages[0].charset, "utf-8");
}

TEST_F(Fetcher, ErrorStatusesAndEmptyBodiesAreShownAsTheyCame)
{
    struct Case {
        int status;
        QByteArray body;
        QByteArray extra;
    } cases[] = {
        {404, cp("<h1>Страница не найдена</h1>"), {}},
        {500, "<h1>Internal error</h1>", {}},
        {401, "<h1>Who are you?</h1>", "WWW-Authenticate: Basic realm=\"x\"\r\n"},
        {200, "", {}},
        {204, "", {}},
    };
    for (const Case &c : cases) {
        pages.clear();
        server.answer = [&](const QByteArray &) { return httpReply(c.status, c.body, "text/html", c.extra); };
        fetch(listUrl());
        ASSERT_EQ(pages.size(), 1u) << c.status;
        EXPECT_EQ(pages[0].body, c.body) << c.status;
    }
}

TEST_F(Fetcher, BodyDelimitedByTheClosingConnectionIsWhole)
{
    const QByteArray body = cp("<p>без длины</p>");
    server.answer = [&](const QByteArray &) {
        return HttpAnswer{"HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + body};
    };
    fetch(listUrl());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].body, body);
}

TEST_F(Fetcher, NoAnswerOrABrokenOneGivesNoPageButTheReason)
{
    struct Case {
        const char *what;
        QByteArray raw;
    } cases[] = {
        {"closed before answering", ""},
        {"closed in the middle of the body", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n<html>partial"},
        {"closed in the middle of the headers", "HTTP/1.1 200 OK\r\nContent-Le"},
    };
    for (const Case &c : cases) {
        reasons.clear();
        server.answer = [&](const QByteArray &) { return HttpAnswer{c.raw}; };
        fetch(listUrl());
        EXPECT_TRUE(pages.empty()) << c.what;
        ASSERT_EQ(reasons.size(), 1u) << c.what;
        EXPECT_EQ(reasons[0], "соединение с сайтом прервалось") << c.what;
    }
}

TEST_F(Fetcher, AServerThatDoesNotBeginToAnswerIsGivenUp)
{
    online::DictListFetcher quick(nullptr, 300);
    QString reason;
    QObject::connect(&quick, &online::DictListFetcher::failed, [&](const QString &r) { reason = r; });
    server.answer = [&](const QByteArray &) {
        HttpAnswer a = httpReply(200, "late");
        a.delayMs = 5000;
        return a;
    };
    ASSERT_TRUE(quick.start(listUrl()));
    ASSERT_TRUE(waitFor([&] { return !quick.isRunning(); }, 3000));
    EXPECT_EQ(reason, "сайт не ответил вовремя");
}

// Whatever a server sends back, the download ends with at most one page, and
// the next good reply still comes whole.
TEST_F(Fetcher, GarbageInsteadOfAReplyEndsTheDownload)
{
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 131 + 7) & 0xFF);
    const QByteArray cases[] = {
        binary,
        "\x00\x01\x02 not http at all\r\n\r\n",
        "HTTP/1.1 abc Nonsense\r\n\r\nbody",
        "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nbody",
        "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\nbody",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nbody\r\n",
        "HTTP/1.1 200 OK\r\n" + QByteArray(200000, 'X') + "\r\n\r\n",
    };
    for (const QByteArray &raw : cases) {
        pages.clear();
        server.answer = [&](const QByteArray &) { return HttpAnswer{raw}; };
        fetch(listUrl()); // ends: fetch() fails the test if it does not
        EXPECT_LE(pages.size(), 1u) << raw.left(40).toStdString();
    }
    // A good reply after all that still comes whole.
    pages.clear();
    server.answer = [&](const QByteArray &) { return httpReply(200, "<p>ok</p>"); };
    fetch(listUrl());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].body, "<p>ok</p>");
}

TEST_F(Fetcher, AnUnreachableServerGivesNoPageButTheReason)
{
    fetch(QUrl(QStringLiteral("http://127.0.0.1:%1/zauch/dict_list.html").arg(LocalHttpServer::closedPort())));
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(reasons, (std::vector<QString>{"сайт отказал в соединении"}));
    reasons.clear();
    fetch(QUrl(QStringLiteral("http://nowhere.invalid/zauch/dict_list.html")));
    EXPECT_TRUE(pages.empty());
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_TRUE(reasons[0].startsWith("адрес сайта не найден")) << reasons[0].toStdString();
}

TEST_F(Fetcher, SecondStartWhileOneRunsIsIgnored)
{
    int n = 0;
    server.answer = [&](const QByteArray &) {
        HttpAnswer a = httpReply(200, "reply " + QByteArray::number(++n));
        a.delayMs = 300;
        return a;
    };
    ASSERT_TRUE(fetcher.start(listUrl()));
    EXPECT_FALSE(fetcher.start(listUrl()));
    ASSERT_TRUE(waitFor([&] { return !fetcher.isRunning(); }, 10000));
    ASSERT_TRUE(waitFor([&] { return !pages.empty(); }));
    // Once it is over, a new one may start.
    fetch(listUrl());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].body, "reply 1");
    EXPECT_EQ(pages[1].body, "reply 2");
    EXPECT_EQ(server.requests.size(), 2u);
}

TEST_F(Fetcher, LargePageComesWhole)
{
    QByteArray body = "<html><body>";
    while (body.size() < 5 * 1024 * 1024)
        body += cp("<p>слово\tперевод</p>\r\n");
    body += "</body></html>";
    server.answer = [&](const QByteArray &) { return httpReply(200, body); };
    fetch(listUrl());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].body.size(), body.size());
    EXPECT_TRUE(pages[0].body == body);
}

// A page of the largest size comes whole; one byte more is given up, whether
// the size is announced or shows only as the bytes come.
TEST_F(Fetcher, APageUpToTheLimitComesWholeAndOneByteMoreIsGivenUp)
{
    int refused = 0;
    QObject::connect(&fetcher, &online::DictListFetcher::tooLarge, [&] { ++refused; });
    const qint64 limit = online::DictListFetcher::kMaxPageBytes;
    const struct {
        qint64 size;
        bool announced;
        bool comes;
    } cases[] = {{limit, true, true}, {limit, false, true}, {limit + 1, true, false}, {limit + 1, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << (c.announced ? " announced" : " unannounced"));
        pages.clear();
        refused = 0;
        const QByteArray body(c.size, 'x');
        server.answer = [&](const QByteArray &) {
            return c.announced
                       ? httpReply(200, body)
                       : HttpAnswer{"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n" + body};
        };
        fetch(listUrl());
        EXPECT_EQ(pages.size(), c.comes ? 1u : 0u);
        EXPECT_EQ(refused, c.comes ? 0 : 1);
        if (c.comes && !pages.empty())
            EXPECT_TRUE(pages[0].body == body);
    }
}
