// A small HTTP server on 127.0.0.1 for tests: answers each request from a script and records what was asked.
#pragma once
#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <functional>
#include <vector>

namespace testsupport {

struct HttpAnswer {
    QByteArray raw;    // the bytes sent back (status line, headers, body)
    int delayMs = 0;   // wait this long before answering
    bool close = true; // close the connection after the bytes
    // A file whose bytes follow `raw`, sent a piece at a time as the
    // connection takes them (a body of gigabytes held nowhere whole).
    QString bodyFile;
};

// A whole answer: status, headers, Content-Length and body.
HttpAnswer httpReply(int status, const QByteArray &body, const QByteArray &contentType = "text/html",
                     const QByteArray &extraHeaders = {});

class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    LocalHttpServer();
    ~LocalHttpServer() override;

    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:PORT"
    QString base() const;
    // The answer for a request path ("/zauch/dict_list.html"); unknown paths get 404.
    std::function<HttpAnswer(const QByteArray &path)> answer;
    // The head of every request received (request line and headers).
    std::vector<QByteArray> requests;

    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort();

private:
    static void sendFile(QTcpSocket *socket, const HttpAnswer &a);

    QTcpServer m_server;
};

} // namespace testsupport
