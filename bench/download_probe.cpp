// A 2 GB download through the "Словари" window, measured: the time from the save dialog's answer to the file in place, and the peak growth of the program's and its page process's resident memory.
#include "app/ProgramRun.h"
#include "desktop/Dialogs.h"
#include "files/ModuleLoader.h"
#include "online/ListDownload.h"
#include "online/OnlineDictionariesWindow.h"
#include "process_tree.h"
#include "settings/Settings.h"
#include "web/HtmlView.h"
#include "web/PageEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr qint64 kSize = 2LL << 30;

// Answers the save dialog with one path, and prints any box it is shown.
class AnsweringDialogs : public desktop::Dialogs {
public:
    explicit AnsweringDialogs(QString target) : m_target(std::move(target)) {}
    desktop::MsgResult message(const desktop::MessageRequest &r) override
    {
        std::fprintf(stderr, "box: %s\n", qPrintable(r.text));
        failed = true;
        return desktop::MsgResult::Ok;
    }
    QString openFile(const desktop::FileDialogRequest &) override { return {}; }
    QString saveFile(const desktop::FileDialogRequest &) override
    {
        answered.start();
        return m_target;
    }
    std::optional<desktop::ImportAnswer> chooseImport(const desktop::ImportRequest &) override { return {}; }
    std::optional<desktop::QuizletAnswer> pasteQuizlet(QWidget *) override { return {}; }
    QElapsedTimer answered;
    bool failed = false;

private:
    QString m_target;
};

// Serves a short list page for every address but /big, which is the file,
// sent a megabyte at a time as the connection takes it.
class FileServer : public QTcpServer {
public:
    explicit FileServer(QString file) : m_file(std::move(file))
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
            }
        });
    }

private:
    void answer(QTcpSocket *s)
    {
        const QByteArray head = s->readAll();
        if (!head.startsWith("GET /big ")) {
            const QByteArray page = "<p>list</p>";
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                     QByteArray::number(page.size()) + "\r\n\r\n" + page);
            s->disconnectFromHost();
            return;
        }
        s->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n"
                 "Content-Disposition: attachment; filename=\"big.txt\"\r\nContent-Length: " +
                 QByteArray::number(kSize) + "\r\n\r\n");
        auto file = std::make_shared<QFile>(m_file);
        file->open(QIODevice::ReadOnly);
        auto more = [s, file] {
            while (s->bytesToWrite() < (1 << 20)) {
                const QByteArray piece = file->read(1 << 20);
                if (piece.isEmpty()) {
                    s->disconnectFromHost();
                    return;
                }
                s->write(piece);
            }
        };
        connect(s, &QTcpSocket::bytesWritten, s, more);
        more();
    }

    QString m_file;
};

bool waitUntil(const std::function<bool()> &done, int ms, const std::function<void()> &each = {})
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
        if (each)
            each();
    }
    return done();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app::ProgramRun::begin();
    QTemporaryDir dir(QStringLiteral("%1/zauch-download-XXXXXX").arg(qEnvironmentVariable("ZAUCH_BENCH_DIR", "/tmp")));
    const QString source = dir.filePath(QStringLiteral("source.bin"));
    {
        QFile f(source); // zeros that take no room
        if (!f.open(QIODevice::WriteOnly) || !f.resize(kSize))
            return 1;
    }
    const QString target = dir.filePath(QStringLiteral("big.txt"));
    FileServer server(source);
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
    AnsweringDialogs dialogs(target);
    settings::Settings settingsFile(dir.filePath(QStringLiteral("settings.ini")));
    web::PageEngine pages(QStringLiteral(ZAUCH_WEB_MODULE));
    files::ModuleLoader network(QStringLiteral(ZAUCH_NETWORK_MODULE));
    online::OnlineDictionariesWindow window(nullptr, base + QStringLiteral("/list.html"), pages, network, dialogs,
                                            settingsFile, dir.path());
    window.showWindow();
    window.fetchList();
    if (!waitUntil([&] { return window.pageView() && !window.fetcher()->isRunning(); }, 30000))
        return 1;
    waitUntil([] { return false; }, 3000); // the page process settles
    const qint64 program = QCoreApplication::applicationPid();
    const qint64 page = window.pageView()->pageProcessId();
    const long long programBefore = probe::vmRssKb(program), pageBefore = probe::vmRssKb(page);
    long long programPeak = programBefore, pagePeak = pageBefore;
    window.pageView()->saveLink(QUrl(base + QStringLiteral("/big")));
    const bool whole = waitUntil([&] { return QFileInfo(target).size() == kSize || dialogs.failed; }, 600000,
                                 [&] {
                                     programPeak = std::max(programPeak, probe::vmRssKb(program));
                                     pagePeak = std::max(pagePeak, probe::vmRssKb(page));
                                 });
    const qint64 ms = dialogs.answered.isValid() ? dialogs.answered.elapsed() : -1;
    std::printf("whole=%d download_ms=%lld program_growth_kb=%lld page_growth_kb=%lld\n", whole && !dialogs.failed,
                static_cast<long long>(ms), programPeak - programBefore, pagePeak - pageBefore);
    return whole ? 0 : 1;
}
