// A small HTTP server on 127.0.0.1 for tests: answers each request from a script and records what was asked.
#include "LocalHttpServer.h"

#include <QFile>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace testsupport {

HttpAnswer httpReply(int status, const QByteArray &body, const QByteArray &contentType, const QByteArray &extraHeaders)
{
    HttpAnswer a;
    a.raw = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n";
    if (!contentType.isEmpty())
        a.raw += "Content-Type: " + contentType + "\r\n";
    a.raw += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extraHeaders +
             "\r\n" + body;
    return a;
}

LocalHttpServer::LocalHttpServer()
{
    answer = [](const QByteArray &) { return httpReply(404, "not here"); };
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            auto head = std::make_shared<QByteArray>();
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QTcpSocket::readyRead, this, [this, s, head] {
                if (head->endsWith("\r\n\r\n"))
                    return; // already answered or answering
                *head += s->readAll();
                const qsizetype end = head->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                head->truncate(end + 4);
                requests.push_back(*head);
                const QByteArray path = head->split(' ').value(1);
                const HttpAnswer a = answer(path);
                QPointer<QTcpSocket> sock(s);
                QTimer::singleShot(a.delayMs, this, [sock, a] {
                    if (!sock)
                        return;
                    sock->write(a.raw);
                    if (!a.bodyFile.isEmpty())
                        return sendFile(sock, a);
                    if (a.close)
                        sock->disconnectFromHost();
                });
            });
        }
    });
}

LocalHttpServer::~LocalHttpServer() = default;

void LocalHttpServer::sendFile(QTcpSocket *socket, const HttpAnswer &a)
{
    auto file = std::make_shared<QFile>(a.bodyFile);
    if (!file->open(QIODevice::ReadOnly)) {
        socket->disconnectFromHost();
        return;
    }
    constexpr qint64 kPiece = 1024 * 1024;
    auto more = [socket, file, close = a.close] {
        while (socket->bytesToWrite() < kPiece) {
            const QByteArray piece = file->read(kPiece);
            if (piece.isEmpty()) {
                QObject::disconnect(socket, &QTcpSocket::bytesWritten, nullptr, nullptr);
                if (close)
                    socket->disconnectFromHost();
                return;
            }
            socket->write(piece);
        }
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

QString LocalHttpServer::base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

quint16 LocalHttpServer::closedPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

} // namespace testsupport
