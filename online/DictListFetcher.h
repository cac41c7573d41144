// Fetches the dictionary list page in the background and hands over the whole reply body.
#pragma once
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace online {

// One download at a time. A reply with a status (an error status too) gives
// its whole body; a failure to reach the server, or a connection lost before
// the body is complete, gives nothing at all.
class DictListFetcher : public QObject {
    Q_OBJECT
public:
    explicit DictListFetcher(QObject *parent = nullptr);

    // Starts a download; while one runs, a new start is ignored (false).
    bool start(const QUrl &url);
    bool isRunning() const { return !m_reply.isNull(); }

    // The request as it is sent: our user agent, from the server and not a
    // cache, no cookies and no stored credentials.
    static QNetworkRequest makeRequest(const QUrl &url);
    static const char *userAgent();

signals:
    // The whole body, its charset (from Content-Type, else windows-1251) and
    // the address it came from in the end (after any redirection).
    void pageFetched(const QByteArray &body, const QByteArray &charset, const QUrl &address);

private:
    void finish(QNetworkReply *reply);

    QNetworkAccessManager *m_nam;
    QPointer<QNetworkReply> m_reply;
};

} // namespace online
