// Downloads from the "Словари" window's pages: only when the user asks, one save dialog at a time, straight to disk.
#include "LocalHttpServer.h"
#include "PageInput.h"
#include "app/ProgramRun.h"
#include "help/DeveloperSite.h"
#include "online/ListDownload.h"
#include "online/OnlineDictionariesWindow.h"
#include "support/Doubles.h"
#include "support/ResidentMemory.h"
#include "support/SmallDisk.h"
#include "web/HtmlView.h"
#include "web/PageEngine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

using testsupport::clickElement;
using testsupport::GuiTest;
using testsupport::HttpAnswer;
using testsupport::httpReply;
using testsupport::LocalHttpServer;
using testsupport::residentBytes;
using testsupport::waitFor;

namespace {

const char *kList = "/zauch/dict_list.html";

class OnlineDownloadsX11 : public GuiTest {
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

    QString text()
    {
        return testsupport::evaluate(w->webView(), "document.documentElement ? document.documentElement.innerText : ''",
                                     5000)
            .toString();
    }
    // Fetches the list and waits until the page shows this text.
    void showList(const QString &part)
    {
        w->showWindow();
        QTest::mouseClick(w->checkButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return !w->fetcher()->isRunning(); }, 15000));
        ASSERT_TRUE(waitFor([&] { return text().contains(part); }, 15000)) << text().toStdString();
    }
    size_t requestsFor(const QByteArray &path) const
    {
        return size_t(std::count_if(server.requests.begin(), server.requests.end(),
                                    [&](const QByteArray &r) { return r.startsWith("GET " + path + " "); }));
    }
    // Everything in a folder, hidden files and folders too.
    static QStringList entries(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // A file of zeros this large that takes no room, with a byte 'Z' at each mark.
    QString sparseFile(const char *name, qint64 size, std::initializer_list<qint64> marks)
    {
        const QString path = QString::fromStdString(dir.file(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(size));
        for (qint64 at : marks)
            EXPECT_TRUE(f.seek(at) && f.write("Z", 1) == 1);
        return path;
    }
    static HttpAnswer fileAnswer(const QString &path, qint64 size, const QByteArray &name)
    {
        HttpAnswer a{
            "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " + QByteArray::number(size) +
            "\r\nContent-Disposition: attachment; filename=\"" + name + "\"\r\nConnection: close\r\n\r\n"};
        a.bodyFile = path;
        return a;
    }

    LocalHttpServer server;
    std::map<QByteArray, HttpAnswer> sitePages;
    QWidget owner;
    std::unique_ptr<online::OnlineDictionariesWindow> w;
};

} // namespace

// A page that clicks its own download link again and again: its clicks
// reach the server but never a dialog; the user's click brings one, and once
// the user has said no, nothing more comes until the list is fetched again.
TEST_F(OnlineDownloadsX11, OnlyTheUsersClickOffersADownloadAndANoEndsThePagesOffers)
{
    const QByteArray dict = "cat\tкошка\r\n";
    sitePages[kList] = httpReply(200, "<p>list</p><a id=dl href=\"" + server.base().toUtf8() +
                                          "/dl/en.txt\">dictionary</a><script>setInterval(function() { "
                                          "document.getElementById('dl').click(); }, 300);</script>");
    sitePages["/dl/en.txt"] =
        httpReply(200, dict, "text/plain", "Content-Disposition: attachment; filename=\"en.txt\"\r\n");
    showList("list");
    ASSERT_TRUE(waitFor([&] { return requestsFor("/dl/en.txt") >= 5; }, 15000));
    EXPECT_TRUE(dialogs.fileRequests.empty());

    dialogs.fileAnswers = {""};
    clickElement(w->webView(), "dl");
    ASSERT_TRUE(waitFor([&] { return dialogs.fileRequests.size() == 1; }, 15000));
    EXPECT_TRUE(dialogs.fileRequests[0].othersStayFree);
    const size_t asked = requestsFor("/dl/en.txt");
    clickElement(w->webView(), "dl");
    ASSERT_TRUE(waitFor([&] { return requestsFor("/dl/en.txt") > asked + 3; }, 15000));
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);

    const QString target = QString::fromStdString(dir.file("en.txt"));
    dialogs.fileAnswers = {target};
    showList("list");
    QTest::qWait(1000);
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    clickElement(w->webView(), "dl");
    ASSERT_TRUE(waitFor([&] { return QFile::exists(target); }, 15000));
    EXPECT_EQ(QByteArray::fromStdString(testsupport::readAll(target.toStdString())), dict);
    QTest::qWait(1000);
    EXPECT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_TRUE(dialogs.messages.empty());
}

// Where the program shows the page itself (no page process), the same: the
// page's own clicks bring no dialog, a click sent to the view does.
TEST_F(OnlineDownloadsX11, InTheProgramsOwnEngineTooOnlyAClickOnTheViewOffersADownload)
{
    web::PageEngine ownEngine(setup().webModule, dir.file("no page program").c_str());
    const QByteArray dict = "cat\tкошка\r\n";
    sitePages[kList] = httpReply(200, "<p>list</p><a id=dl href=\"" + server.base().toUtf8() +
                                          "/dl/en.txt\">dictionary</a><script>setInterval(function() { "
                                          "document.getElementById('dl').click(); }, 300);</script>");
    sitePages["/dl/en.txt"] =
        httpReply(200, dict, "text/plain", "Content-Disposition: attachment; filename=\"en.txt\"\r\n");
    online::OnlineDictionariesWindow own(&owner, help::DeveloperSite(server.base()).dictionaryListAddress(), ownEngine,
                                         network, dialogs, settingsFile, folders.dictionariesFolder());
    own.showWindow();
    own.fetchList();
    ASSERT_TRUE(waitFor([&] { return requestsFor("/dl/en.txt") >= 5; }, 15000));
    EXPECT_EQ(own.pageView()->pageProcessId(), 0);
    EXPECT_TRUE(dialogs.fileRequests.empty());

    QWidget *view = own.webView();
    ASSERT_TRUE(view && view->focusProxy());
    const QPoint at = view->mapFromGlobal(testsupport::elementOnScreen(view, "dl"));
    const QString target = QString::fromStdString(dir.file("en.txt"));
    dialogs.fileAnswers = {target};
    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, view->focusProxy()->mapFrom(view, at));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(target); }, 15000));
    EXPECT_EQ(QByteArray::fromStdString(testsupport::readAll(target.toStdString())), dict);
    QTest::qWait(1000);
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_TRUE(dialogs.messages.empty());
}

// A dialog answered after the program was closed (its close box works while
// the dialog is up) saves nothing and says nothing.
TEST_F(OnlineDownloadsX11, ADialogAnsweredAfterTheProgramClosedSavesNothing)
{
    sitePages[kList] = httpReply(200, "<p>list</p><a id=de href=\"" + server.base().toUtf8() + "/dl/de.txt\">de</a>");
    sitePages["/dl/de.txt"] =
        httpReply(200, "words", "text/plain", "Content-Disposition: attachment; filename=\"de.txt\"\r\n");
    showList("list");
    dialogs.duringFileDialog = [] { app::ProgramRun::end(); };
    const QString de = QString::fromStdString(dir.file("de.txt"));
    dialogs.fileAnswers = {de};
    clickElement(w->webView(), "de");
    ASSERT_TRUE(waitFor([&] { return dialogs.fileRequests.size() == 1; }, 15000));
    QTest::qWait(1000);
    EXPECT_FALSE(QFile::exists(de));
    EXPECT_TRUE(entries(QString::fromStdString(dir.path())).filter(".zauch").isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
}

// A name the server gives that no file can have starts the dialog with what
// is left of it once the line breaks are gone.
TEST_F(OnlineDownloadsX11, ANameWithALineBreakIsCleanedForTheDialog)
{
    sitePages[kList] = httpReply(200, "<p>list</p>");
    sitePages["/dl/bad"] =
        httpReply(200, "x", "text/plain", "Content-Disposition: attachment; filename*=UTF-8''bad%0Aname.txt\r\n");
    showList("list");
    dialogs.fileAnswers = {""};
    w->pageView()->saveLink(QUrl(server.base() + "/dl/bad"));
    ASSERT_TRUE(waitFor([&] { return dialogs.fileRequests.size() == 1; }, 15000));
    const QString name = dialogs.fileRequests[0].fileName;
    EXPECT_TRUE(name.endsWith("name.txt")) << name.toStdString();
    EXPECT_FALSE(name.contains('\n') || name.contains(QChar(0))) << name.toStdString();
}

// Two gigabytes go to disk a piece at a time: neither the program nor its
// page process holds the file, and it lands whole over the old one.
TEST_F(OnlineDownloadsX11, TwoGigabytesGoStraightToDiskAndLandWhole)
{
    constexpr qint64 kSize = 2LL << 30;
    const std::initializer_list<qint64> marks = {0, 4096 * 1000 + 17, (1LL << 30) + 12345, kSize - 1};
    const QString source = sparseFile("source.bin", kSize, marks);
    sitePages[kList] = httpReply(200, "<p>list</p>");
    sitePages["/dl/big.txt"] = fileAnswer(source, kSize, "big.txt");
    const QString folder = QString::fromStdString(dir.file("Словари"));
    QDir().mkpath(folder);
    const QString target = folder + "/big.txt";
    testsupport::writeAll(target.toStdString(), "old dictionary\r\n");
    showList("list");

    const qint64 program = QCoreApplication::applicationPid();
    const qint64 pageProcess = w->pageView()->pageProcessId();
    const qint64 programBefore = residentBytes(program), pageBefore = residentBytes(pageProcess);
    qint64 programPeak = programBefore, pagePeak = pageBefore;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] {
        programPeak = std::max(programPeak, residentBytes(program));
        pagePeak = std::max(pagePeak, residentBytes(pageProcess));
    });
    sample.start(100);
    dialogs.fileAnswers = {target};
    QElapsedTimer took;
    took.start();
    w->pageView()->saveLink(QUrl(server.base() + "/dl/big.txt"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo(target).size() == kSize || !dialogs.messages.empty(); }, 300000));
    const qint64 ms = took.elapsed();
    sample.stop();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
    constexpr qint64 kMB = 1024 * 1024;
    std::printf("2 GB download: %lld ms; resident growth: program %lld MB, page process %lld MB\n",
                static_cast<long long>(ms), static_cast<long long>((programPeak - programBefore) / kMB),
                static_cast<long long>((pagePeak - pageBefore) / kMB));
    EXPECT_LT(programPeak - programBefore, 64 * kMB);
    EXPECT_LT(pagePeak - pageBefore, 64 * kMB);
    EXPECT_LT(ms, 180000);

    QFile got(target), want(source);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly) && want.open(QIODevice::ReadOnly));
    EXPECT_EQ(got.size(), kSize);
    for (qint64 at : {qint64(0), qint64(4096 * 1000), (1LL << 30) + 8192, (1LL << 30) + 12288, kSize - 4096}) {
        ASSERT_TRUE(got.seek(at) && want.seek(at));
        EXPECT_EQ(got.read(4096), want.read(4096)) << "at " << at;
    }
    for (qint64 at : marks) {
        ASSERT_TRUE(got.seek(at));
        EXPECT_EQ(got.read(1), "Z") << "at " << at;
    }
    EXPECT_EQ(entries(folder), QStringList({"big.txt"}));
}

// A download that cannot be written to the end (the disk is full) leaves the
// old file as it was, and nothing beside it.
TEST_F(OnlineDownloadsX11, AFullDiskLeavesTheOldFileWholeAndNothingBeside)
{
    const QString folder = QString::fromStdString(dir.file("disk"));
    QDir().mkpath(folder);
    testsupport::SmallDisk disk(folder.toStdString(), "2m");
    NEED_MOUNT(disk);
    const QString target = folder + "/old.txt";
    const std::string old = "old dictionary\r\n";
    testsupport::writeAll(target.toStdString(), old);
    constexpr qint64 kSize = 8 * 1024 * 1024;
    sitePages[kList] = httpReply(200, "<p>list</p>");
    sitePages["/dl/big.txt"] = fileAnswer(sparseFile("source.bin", kSize, {kSize - 1}), kSize, "big.txt");
    showList("list");
    dialogs.fileAnswers = {target};
    w->pageView()->saveLink(QUrl(server.base() + "/dl/big.txt"));
    ASSERT_TRUE(waitFor([&] { return !dialogs.messages.empty(); }, 30000));
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Не удалось скачать файл"))
        << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(testsupport::readAll(target.toStdString()), old);
    EXPECT_EQ(entries(folder), QStringList({"old.txt"}));
}

// A download the program's end breaks off leaves the old file as it was, and
// nothing beside it.
TEST_F(OnlineDownloadsX11, ADownloadBrokenOffByTheEndLeavesTheOldFileAndNothingBeside)
{
    const QString folder = QString::fromStdString(dir.file("Словари"));
    QDir().mkpath(folder);
    const QString target = folder + "/old.txt";
    const std::string old = "old dictionary\r\n";
    testsupport::writeAll(target.toStdString(), old);
    sitePages[kList] = httpReply(200, "<p>list</p>");
    sitePages["/dl/slow.txt"] = HttpAnswer{"HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                                           "Content-Length: 100000\r\n\r\nthe beginning",
                                           0, false};
    showList("list");
    dialogs.fileAnswers = {target};
    w->pageView()->saveLink(QUrl(server.base() + "/dl/slow.txt"));
    ASSERT_TRUE(waitFor([&] { return entries(folder).size() == 2; }, 15000));
    const qint64 pageProcess = w->pageView()->pageProcessId();
    w.reset();
    EXPECT_TRUE(waitFor([&] { return ::kill(pid_t(pageProcess), 0) != 0; }, 15000));
    EXPECT_EQ(testsupport::readAll(target.toStdString()), old);
    EXPECT_EQ(entries(folder), QStringList({"old.txt"}));
    EXPECT_TRUE(dialogs.messages.empty());
}
