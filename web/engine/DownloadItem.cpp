// A download the web engine asks for, as the program sees one: its name, its folder, and why it broke off.
#include "web/engine/DownloadItem.h"

#include <QMetaEnum>
#include <QWebEngineDownloadRequest>
#include <cerrno>

namespace web::engine {

quint32 DownloadItem::id() const { return m_r->id(); }

QString DownloadItem::suggestedFileName() const { return m_r->suggestedFileName(); }

QString DownloadItem::downloadDirectory() const { return m_r->downloadDirectory(); }

void DownloadItem::cancel() { m_r->cancel(); }

void DownloadItem::accept(const QString &folder, const QString &fileName,
                          std::function<void(End, const Failure &)> onEnd)
{
    m_r->setDownloadDirectory(folder);
    m_r->setDownloadFileName(fileName);
    QWebEngineDownloadRequest *r = m_r;
    QObject::connect(r, &QWebEngineDownloadRequest::stateChanged, r,
                     [r, onEnd = std::move(onEnd)](QWebEngineDownloadRequest::DownloadState state) {
                         switch (state) {
                         case QWebEngineDownloadRequest::DownloadCompleted: onEnd(End::Completed, {}); break;
                         case QWebEngineDownloadRequest::DownloadInterrupted:
                             onEnd(End::Interrupted, failureOf(r));
                             break;
                         case QWebEngineDownloadRequest::DownloadCancelled: onEnd(End::Cancelled, {}); break;
                         default: break;
                         }
                     });
    m_r->accept();
}

Download::Failure DownloadItem::failureOf(const QWebEngineDownloadRequest *r)
{
    using R = QWebEngineDownloadRequest;
    switch (r->interruptReason()) {
    case R::FileAccessDenied: return {EACCES, {}};
    case R::FileNoSpace: return {ENOSPC, {}};
    case R::FileTooLarge: return {EFBIG, {}};
    case R::FileNameTooLong: return {ENAMETOOLONG, {}};
    case R::NetworkFailed:
    case R::NetworkDisconnected: return {ENETUNREACH, {}};
    case R::NetworkTimeout: return {ETIMEDOUT, {}};
    case R::NetworkServerDown:
    case R::ServerUnreachable: return {EHOSTUNREACH, {}};
    // The engine says "cancelled by the user" of a download it gave up
    // after its own tries; the user's cancel ends as cancelled, not here.
    case R::UserCanceled: return {0, QStringLiteral("загрузка прервана")};
    default: break;
    }
    // The server's body shorter than it announced (a reason the engine
    // passes on without a name, and with a wrong text).
    constexpr int kContentLengthMismatch = 38;
    if (r->interruptReason() == kContentLengthMismatch)
        return {0, QStringLiteral("сервер прислал файл не целиком")};
    if (!QMetaEnum::fromType<R::DownloadInterruptReason>().valueToKey(r->interruptReason()))
        return {0, QStringLiteral("загрузка прервана")};
    return {0, r->interruptReasonString()};
}

} // namespace web::engine
