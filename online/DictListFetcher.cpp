// Fetches the dictionary list page in the background and hands over the whole reply body.
#include "online/DictListFetcher.h"

#include "online/DictList.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <utility>

namespace online {

namespace {

// The proxy the system is set up with, for each request.
class SystemProxies : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        return QNetworkProxyFactory::systemProxyForQuery(query);
    }
};

// Giving up on a server that sends nothing for this long.
constexpr int kIdleTimeoutMs = 60000;

// Why a download gave no page, as a user reads it.
QString reasonOf(QNetworkReply::NetworkError err, bool timedOut)
{
    if (timedOut)
        return QStringLiteral("сайт не ответил вовремя");
    switch (err) {
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("адрес сайта не найден (нет подключения к сети или адрес неверен)");
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("сайт отказал в соединении");
    case QNetworkReply::RemoteHostClosedError: return QStringLiteral("соединение с сайтом прервалось");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: return QStringLiteral("сайт перестал отвечать");
    case QNetworkReply::SslHandshakeFailedError: return QStringLiteral("не удалось установить защищённое соединение");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError: return QStringLiteral("нет подключения к сети");
    default:
        if (err >= QNetworkReply::ProxyConnectionRefusedError && err < QNetworkReply::ContentAccessDenied)
            return QStringLiteral("не удалось соединиться через прокси-сервер");
        return QStringLiteral("ошибка сети (код %1)").arg(int(err));
    }
}

} // namespace

DictListFetcher::DictListFetcher(QObject *parent, int answerTimeoutMs) : QObject(parent)
{
    m_answerTimer.setSingleShot(true);
    m_answerTimer.setInterval(answerTimeoutMs);
    connect(&m_answerTimer, &QTimer::timeout, this, &DictListFetcher::giveUpUnanswered);
}

const char *DictListFetcher::userAgent() { return "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"; }

QNetworkRequest DictListFetcher::makeRequest(const QUrl &url)
{
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(userAgent()));
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    req.setTransferTimeout(kIdleTimeoutMs);
    return req;
}

bool DictListFetcher::start(const QUrl &url)
{
    if (isRunning())
        return false;
    // Made at the first download: most runs never fetch the list, and a
    // program waiting in the tray need not hold the network stack.
    if (!m_nam) {
        m_nam = new QNetworkAccessManager(this);
        m_nam->setProxyFactory(new SystemProxies);
    }
    QNetworkReply *reply = m_nam->get(makeRequest(url));
    m_reply = reply;
    m_body.clear();
    m_timedOut = false;
    m_answerTimer.start();
    // The body is taken as it comes, so that a page too large is given up
    // before much of it is held.
    reply->setReadBufferSize(256 * 1024);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { take(reply); });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { take(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
    return true;
}

void DictListFetcher::giveUpUnanswered()
{
    if (!m_reply)
        return;
    m_timedOut = true;
    m_reply->abort(); // finishes the reply, with the reason above
}

void DictListFetcher::take(QNetworkReply *reply)
{
    if (m_reply != reply)
        return;
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        m_answerTimer.stop(); // the server answers; from here the idle limit counts
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    const bool tooLong = announced.isValid() && announced.toLongLong() > kMaxPageBytes;
    if (!tooLong)
        m_body += reply->read(kMaxPageBytes + 1 - m_body.size());
    if (!tooLong && m_body.size() <= kMaxPageBytes)
        return;
    m_reply.clear();
    m_body = QByteArray();
    reply->disconnect(this);
    m_answerTimer.stop();
    reply->abort();
    reply->deleteLater();
    emit tooLarge();
}

void DictListFetcher::finish(QNetworkReply *reply)
{
    take(reply);
    if (m_reply != reply)
        return; // given up as too large
    reply->deleteLater();
    m_reply.clear();
    m_answerTimer.stop();
    // A reply counts only when the server (or a proxy) answered with a status
    // and the body came in whole; an error status still carries its page.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError err = reply->error();
    const bool transportFailed = err != QNetworkReply::NoError && err < QNetworkReply::ProxyConnectionRefusedError;
    if (!status.isValid() || transportFailed) {
        m_body = QByteArray();
        emit failed(reasonOf(err, m_timedOut));
        return;
    }
    const QByteArray body = std::exchange(m_body, QByteArray());
    emit pageFetched(body, charsetOf(reply->rawHeader("Content-Type")), reply->url());
}

} // namespace online
