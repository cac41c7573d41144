// The page process's side: one window with a page, driven by the program through stdin and stdout.
#include "web/pages/PageServer.h"

#include "web/engine/OwnerKeyFilter.h"
#include "web/engine/WebModule.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <cerrno>
#include <unistd.h>

namespace web::pages {

using web::channel::Kind;
using web::channel::message;

PageServer::PageServer(int output, web::ViewOptions options)
    // Never a window of the desktop's own: it lives inside one of the
    // program's. Until the program has taken it in, it waits far off screen.
    : m_window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint), m_output(output)
{
    auto *lay = new QVBoxLayout(&m_window);
    lay->setContentsMargins(0, 0, 0, 0);
    if (options.ownProfile)
        options.onDownload = [this](web::Download &d) { offer(d); };
    // This window sits inside one of the program's and knows its own place on
    // the screen only as it was when last resized: the point goes over in the
    // window's coordinates, which the program, knowing where its window is, maps.
    if (options.onContextMenu)
        options.onContextMenu = [this](const QPoint &at) {
            send(message(Kind::ContextMenu, m_window.mapFromGlobal(at)));
        };
    if (options.onOwnerKey)
        options.onOwnerKey = [this](QKeyCombination k) { send(message(Kind::OwnerKey, qint32(k.toCombined()))); };
    options.ownProcess = false; // this is that process
    m_view = zauch_web_module()->createView(&m_window, options);
    // With the pointer over the page, X gives the keys to this window even
    // while the page inside has not the focus: the program's keys go over too.
    if (options.onOwnerKey)
        new web::engine::OwnerKeyFilter(&m_window, options.ownerKeys, options.onOwnerKey);
    lay->addWidget(m_view->widget());
    m_view->setLoadFinished([this](bool ok) {
        if (!m_given)
            return; // the empty page the view starts on
        // A page held up by the last one is shown again under another URL.
        send(message(Kind::Accepted, m_view->documentUrl()));
        send(message(Kind::Loaded, ok));
    });
    m_window.setGeometry(-32000, -32000, 400, 200);

    m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_input, &QSocketNotifier::activated, this, &PageServer::readInput);

    send(message(Kind::Window, quint64(m_window.winId())));
    m_window.show();
}

PageServer::~PageServer() = default;

void PageServer::readInput()
{
    char buf[65536];
    const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (n <= 0) {
        m_input->setEnabled(false);
        if (m_waiting)
            m_waiting->quit();
        QCoreApplication::quit();
        return;
    }
    m_reader.append(QByteArray(buf, n));
    QByteArray body;
    while (m_reader.next(body))
        handle(body);
    if (m_reader.broken()) {
        m_input->setEnabled(false);
        QCoreApplication::quit();
    }
}

void PageServer::handle(const QByteArray &body)
{
    QDataStream in(body);
    switch (web::channel::openMessage(in)) {
    case Kind::Document: {
        QByteArray bytes, charset;
        QString folder;
        in >> bytes >> charset >> folder;
        m_given = true;
        m_view->setDocument(bytes, charset, folder);
        send(message(Kind::Accepted, m_view->documentUrl()));
        break;
    }
    case Kind::Evaluate: {
        quint64 request = 0;
        QString script;
        in >> request >> script;
        m_view->evaluate(script,
                         [this, request](const QVariant &value) { send(message(Kind::Result, request, value)); });
        break;
    }
    case Kind::Command: {
        qint32 action = -1;
        QUrl link;
        in >> action >> link;
        if (action >= 0)
            m_view->triggerAction(action);
        else if (link.isValid())
            m_view->saveLink(link);
        break;
    }
    case Kind::DownloadAnswer: {
        quint32 id = 0;
        Answer a;
        in >> id >> a.accepted >> a.folder >> a.fileName;
        m_answers.insert(id, a);
        if (m_waiting)
            m_waiting->quit();
        break;
    }
    default: break; // not a message for this side
    }
}

void PageServer::offer(web::Download &download)
{
    // The engine wants its answer before this returns; the program asks the
    // user meanwhile, and this process goes on with its pages.
    using End = web::Download::End;
    const quint32 id = download.id();
    m_answers.remove(id);
    send(message(Kind::DownloadOffered, id, download.suggestedFileName(), download.downloadDirectory()));
    while (!m_answers.contains(id) && m_input->isEnabled()) {
        QEventLoop loop;
        QEventLoop *outer = std::exchange(m_waiting, &loop);
        loop.exec();
        m_waiting = outer;
        if (outer)
            outer->quit(); // an offer further out may have its answer too
    }
    const Answer a = m_answers.take(id);
    if (!a.accepted) {
        download.cancel();
        return;
    }
    download.accept(a.folder, a.fileName, [this, id](End how, const web::Download::Failure &failure) {
        send(message(Kind::DownloadEnded, id, quint8(how), qint32(failure.errorNumber), failure.engineText));
    });
}

void PageServer::send(const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_output, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            QCoreApplication::quit(); // the program is gone
            return;
        }
        done += n;
    }
}

} // namespace web::pages
