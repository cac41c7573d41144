// The handler of the document schemes: the documents in the store, the files beside them, a network page's links.
#include "web/engine/DocHandler.h"

#include "web/DocumentSchemes.h"
#include "web/engine/DocumentStore.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>

namespace web::engine {

namespace {

bool isWebAddress(const QUrl &u)
{
    return u.isValid() && !u.host().isEmpty() &&
           (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https"));
}

} // namespace

DocHandler::DocHandler(DocumentStore &store, QObject *parent) : QWebEngineUrlSchemeHandler(parent), m_store(store) {}

void DocHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl().adjusted(QUrl::RemoveFragment);
    bool ok = false;
    const quint64 id = QUrlQuery(url).queryItemValue(QStringLiteral("doc")).toULongLong(&ok);
    const DocumentStore::Document *doc = ok ? m_store.find(id) : nullptr;
    if (doc && doc->url == url) {
        auto *buf = new QBuffer(job);
        buf->setData(doc->bytes);
        buf->open(QIODevice::ReadOnly);
        job->reply(doc->contentType, buf);
        return;
    }
    // A relative link or picture of a page from the network: it is served
    // under the same path as on its site, so what it names there is found
    // by taking the path (and query) to the site.
    if (url.scheme() == QLatin1String(kRemoteScheme) && isWebAddress(m_remoteBase)) {
        QUrl there;
        there.setPath(url.path().isEmpty() ? QStringLiteral("/") : url.path());
        there.setQuery(url.query(QUrl::FullyEncoded), QUrl::StrictMode);
        job->redirect(m_remoteBase.resolved(there));
        return;
    }
    // A file beside a local document (a picture of the dictionary's).
    // Each page lets through only what it may show; this is the second
    // lock: never a file outside the folder of a document being shown.
    const QString path = url.scheme() == QLatin1String(kDocumentScheme) ? url.path() : QString();
    if (m_store.anyFolderHolds(path)) {
        auto *file = new QFile(QFileInfo(path).canonicalFilePath(), job);
        if (file->open(QIODevice::ReadOnly)) {
            static const QMimeDatabase mimes;
            job->reply(mimes.mimeTypeForFile(file->fileName(), QMimeDatabase::MatchExtension).name().toLatin1(), file);
            return;
        }
    }
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
}

} // namespace web::engine
