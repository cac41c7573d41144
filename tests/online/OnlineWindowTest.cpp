// The online dictionaries window without its web view: controls, stored position, and fetches that show nothing.
#include "LocalHttpServer.h"
#include "app/Program.h"
#include "app/ProgramFolders.h"
#include "app/ProgramRun.h"
#include "files/Codec.h"
#include "files/IniFile.h"
#include "help/DeveloperSite.h"
#include "online/ListDownload.h"
#include "online/OnlineDictionariesWindow.h"
#include "support/Doubles.h"
#include "support/ResidentMemory.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

using testsupport::GuiTest;
using testsupport::LocalHttpServer;

namespace {

class OnlineWindow : public GuiTest {
protected:
    // The window as the program makes it, on the site given.
    std::unique_ptr<online::OnlineDictionariesWindow> window(const QString &site)
    {
        return std::make_unique<online::OnlineDictionariesWindow>(
            &owner, help::DeveloperSite(site).dictionaryListAddress(), pages, network, dialogs, settingsFile,
            folders.dictionariesFolder());
    }
    LocalHttpServer server;
    QWidget owner;
};

} // namespace

TEST_F(OnlineWindow, IsBuiltHiddenWithItsControls)
{
    auto window = this->window(server.base());
    online::OnlineDictionariesWindow &w = *window;
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Словари");
    EXPECT_FALSE(w.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.pos(), QPoint(35, 105));
    EXPECT_EQ(w.explanation()->text(), "Здесь можно посмотреть, какие словари есть на сайте, и скачать их.");
    EXPECT_EQ(w.explanation()->geometry(), QRect(5, 5, 415, 15));
    EXPECT_EQ(w.checkButton()->text(), "Проверить");
    EXPECT_EQ(w.checkButton()->geometry(), QRect(5, 25, 75, 20));
    // The web engine is not started for a window nobody has opened.
    EXPECT_EQ(w.pageView(), nullptr);
    // The program gives it the site's list and the dictionaries folder.
    app::ProgramSetup s = setup();
    s.site = help::DeveloperSite(server.base());
    app::Program program(services(), folders, s);
    EXPECT_EQ(program.onlineWindow()->pageAddress(), server.base() + "/zauch/dict_list.html");
    EXPECT_EQ(program.onlineWindow()->downloadFolder(), QDir::current().filePath("Словари"));
}

TEST_F(OnlineWindow, PositionIsReadAtStartAndWrittenAtEnd)
{
    writeSettings(files::toCp1251("[Форма]\r\ndLeft=-50\r\ndTop=550\r\n"));
    {
        auto window = this->window(server.base());
        online::OnlineDictionariesWindow &w = *window;
        EXPECT_EQ(w.pos(), QPoint(-50, 550)); // partly off the screen but within reach: as stored
        w.move(123, 45);
    }
    files::IniFile ini = settingsFile.file();
    EXPECT_EQ(ini.readInteger("Форма", "dLeft", 0), 123);
    EXPECT_EQ(ini.readInteger("Форма", "dTop", 0), 45);
}

TEST_F(OnlineWindow, NoServerSaysSoBesideTheButtonAndAsksNothing)
{
    auto window = this->window(QStringLiteral("http://127.0.0.1:%1").arg(LocalHttpServer::closedPort()));
    online::OnlineDictionariesWindow &w = *window;
    EXPECT_EQ(w.statusLabel()->text(), "");
    QTest::mouseClick(w.checkButton(), Qt::LeftButton);
    EXPECT_TRUE(w.fetcher()->isRunning());
    EXPECT_EQ(w.statusLabel()->text(), "Загрузка списка словарей…"); // at once
    ASSERT_TRUE(testsupport::waitFor([&] { return !w.fetcher()->isRunning(); }, 10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.statusLabel()->text(), "Не удалось загрузить список: сайт отказал в соединении.");
    EXPECT_EQ(w.pageView(), nullptr);
    EXPECT_TRUE(dialogs.messages.empty());
    // Enter on the focused button checks again.
    w.checkButton()->setFocus();
    QTest::keyClick(w.checkButton(), Qt::Key_Return);
    EXPECT_EQ(w.statusLabel()->text(), "Загрузка списка словарей…");
    ASSERT_TRUE(testsupport::waitFor([&] { return !w.fetcher()->isRunning(); }, 10000));
}

// Without its network module the window still opens; asking for the list
// says why it cannot come, and asking again says it again.
TEST_F(OnlineWindow, AMissingNetworkModuleIsToldBesideTheButton)
{
    const QString missing = QString::fromStdString(dir.file("zauchnik-network.so"));
    files::ModuleLoader none(missing);
    online::OnlineDictionariesWindow w(&owner, help::DeveloperSite(server.base()).dictionaryListAddress(), pages,
                                       none, dialogs, settingsFile, folders.dictionariesFolder());
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(w.checkButton(), Qt::LeftButton);
        EXPECT_FALSE(w.fetcher()->isRunning());
        EXPECT_TRUE(w.statusLabel()->text().startsWith("Не удалось загрузить список: модуль сети не загружен ("));
        EXPECT_TRUE(w.statusLabel()->text().contains(missing)) << w.statusLabel()->text().toStdString();
    }
    EXPECT_TRUE(server.requests.empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(OnlineWindow, PageArrivingAfterTheProgramClosedIsDropped)
{
    server.answer = [](const QByteArray &) {
        auto a = testsupport::httpReply(200, "<p>late</p>");
        a.delayMs = 200;
        return a;
    };
    auto window = this->window(server.base());
    online::OnlineDictionariesWindow &w = *window;
    QTest::mouseClick(w.checkButton(), Qt::LeftButton);
    app::ProgramRun::end();
    ASSERT_TRUE(testsupport::waitFor([&] { return !w.fetcher()->isRunning(); }, 10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.pageView(), nullptr);
}

// A list page larger than any list is given up as it comes, whether its size
// is announced or shows only as it arrives: the user is told, no page is
// shown, and the program's memory comes back to what it was.
TEST_F(OnlineWindow, APageOverThirtyTwoMegabytesIsGivenUpAsItComes)
{
    constexpr qint64 kSize = 600LL * 1024 * 1024;
    const QString body = QString::fromStdString(dir.file("page.html"));
    {
        QFile f(body); // zeros that take no room, read as they are sent
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(kSize));
    }
    const struct {
        const char *what;
        QByteArray head;
    } cases[] = {
        {"announced", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(kSize) +
                          "\r\nConnection: close\r\n\r\n"},
        {"unannounced", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"},
    };
    const qint64 self = QCoreApplication::applicationPid();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        server.answer = [&](const QByteArray &) {
            testsupport::HttpAnswer a{c.head};
            a.bodyFile = body;
            return a;
        };
        auto window = this->window(server.base());
        const qint64 before = testsupport::residentBytes(self);
        qint64 peak = before;
        QTimer sample;
        QObject::connect(&sample, &QTimer::timeout, [&] { peak = std::max(peak, testsupport::residentBytes(self)); });
        sample.start(50);
        QTest::mouseClick(window->checkButton(), Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitFor([&] { return !window->fetcher()->isRunning(); }, 60000));
        sample.stop();
        QTest::qWait(200);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, "Страница слишком велика (больше 32 МБ).");
        EXPECT_EQ(dialogs.messages[0].title, "Словари");
        EXPECT_EQ(window->pageView(), nullptr);
        constexpr qint64 kMB = 1024 * 1024;
        EXPECT_LT(peak - before, 64 * kMB);
        if (testsupport::kFreedMemoryIsReturned)
            EXPECT_LT(testsupport::residentBytes(self) - before, 16 * kMB);
    }
}
