// An HTML view that shows a whole document given as bytes with their charset, and runs its scripts.
#include "platform/HtmlView.h"

#include <QBuffer>
#include <QHash>
#include <QMutex>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace platform {

namespace {

const QByteArray kScheme = "zauch-doc";
const QByteArray kRemoteScheme = "zauch-web";

struct Doc {
    QByteArray bytes;
    QByteArray contentType;
};

// Documents waiting to be served, by id. Only the newest of each view is kept.
QHash<quint64, Doc> &store()
{
    static QHash<quint64, Doc> s;
    return s;
}
quint64 g_nextId = 1;

class DocHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        bool ok = false;
        quint64 id = job->requestUrl().path().section(u'/', -1).toULongLong(&ok);
        auto it = store().constFind(id);
        if (!ok || it == store().constEnd()) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto *buf = new QBuffer(job);
        buf->setData(it->bytes);
        buf->open(QIODevice::ReadOnly);
        job->reply(it->contentType, buf);
    }
};

void installHandler(QWebEngineProfile *profile)
{
    if (!profile->urlSchemeHandler(kScheme))
        profile->installUrlSchemeHandler(kScheme, new DocHandler(profile));
    if (!profile->urlSchemeHandler(kRemoteScheme))
        profile->installUrlSchemeHandler(kRemoteScheme, new DocHandler(profile));
}

} // namespace

void HtmlView::registerScheme()
{
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
    QWebEngineUrlScheme remote(kRemoteScheme);
    remote.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(remote);
}

HtmlView::HtmlView(QWidget *parent, QWebEngineProfile *profile) : QWidget(parent), m_profile(profile)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
}

HtmlView::~HtmlView()
{
    if (m_docId)
        store().remove(m_docId);
}

QWebEngineView *HtmlView::ensureView()
{
    if (m_view)
        return m_view;
    QWebEngineProfile *profile = m_profile ? m_profile : QWebEngineProfile::defaultProfile();
    installHandler(profile);
    m_view = new QWebEngineView(this);
    if (m_profile)
        m_view->setPage(new QWebEnginePage(m_profile, m_view));
    layout()->addWidget(m_view);
    // Each document replaces the last one without a trace: no way back.
    QWebEngineView *v = m_view;
    connect(v, &QWebEngineView::loadFinished, v, [v] { v->history()->clear(); });
    m_view->setUrl(QUrl(QStringLiteral("about:blank")));
    emit onViewCreated(m_view);
    return m_view;
}

QUrl HtmlView::documentUrl() const
{
    return QUrl(QString::fromLatin1(m_remote ? kRemoteScheme : kScheme) + QStringLiteral(":/doc/") +
                QString::number(m_docId));
}

void HtmlView::setDocument(const QByteArray &bytes, const QByteArray &charset)
{
    QWebEngineView *v = ensureView();
    if (m_docId)
        store().remove(m_docId);
    m_docId = g_nextId++;
    const QByteArray cs = charset.isEmpty() ? QByteArray("windows-1251") : charset;
    store().insert(m_docId, Doc{bytes, "text/html;charset=" + cs});
    // The page's default encoding says the same, for a document that declares none.
    v->page()->settings()->setDefaultTextEncoding(QString::fromLatin1(cs));
    v->load(documentUrl());
}

} // namespace platform
