// Fetches the dictionary list page in the background and hands over the whole reply body.
#pragma once
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace online {

// One download at a time. A reply with a status (an error status too) gives
// its whole body; a failure to reach the server, or a connection lost before
// the body is complete, gives no page but the reason (failed). A page larger
// than kMaxPageBytes is given up as soon as that shows (its Content-Length,
// or the bytes come so far): tooLarge, and nothing of it is kept.
class DictListFetcher : public QObject {
    Q_OBJECT
public:
    // No list page is anywhere near this large.
    static constexpr qint64 kMaxPageBytes = 32 * 1024 * 1024;
    // A server that has not begun to answer by then is given up.
    static constexpr int kAnswerTimeoutMs = 10000;

    explicit DictListFetcher(QObject *parent = nullptr, int answerTimeoutMs = kAnswerTimeoutMs);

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
    // The page was larger than kMaxPageBytes, and was given up.
    void tooLarge();
    // No page: the server could not be reached, did not answer within
    // kAnswerTimeoutMs, or the connection broke. The reason, in Russian.
    void failed(const QString &reason);

private:
    void take(QNetworkReply *reply);
    void finish(QNetworkReply *reply);
    void giveUpUnanswered();

    QNetworkAccessManager *m_nam = nullptr;
    QTimer m_answerTimer;
    bool m_timedOut = false;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body; // of the running reply, as it comes
};

} // namespace online
