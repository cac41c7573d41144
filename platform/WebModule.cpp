// The web engine module: HTML views that show documents given as bytes and run their scripts.
#include "platform/WebModule.h"

#include <QBuffer>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <QWidget>

namespace {

using namespace platform::web;

// Documents are served through URL schemes of our own, so one of any size
// loads (setContent gives up past 2 MB). The second scheme is for pages from
// the network: it has no local-file rights.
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

// A document this large is loaded out of sight and shown whole: the engine
// receives it in small pieces and, while the view is on screen, lays out and
// paints the page again after each one, which makes a page of a few megabytes
// take ten times as long. Smaller ones show at once, with no flicker.
constexpr qsizetype kLoadOutOfSight = 512 * 1024;

class DocHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        bool ok = false;
        const quint64 id = job->requestUrl().path().section(u'/', -1).toULongLong(&ok);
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

// The schemes must be known before the engine's first profile exists.
void registerSchemes()
{
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
    QWebEngineUrlScheme remote(kRemoteScheme);
    remote.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(remote);
}

void installHandlers(QWebEngineProfile *profile)
{
    if (!profile->urlSchemeHandler(kScheme))
        profile->installUrlSchemeHandler(kScheme, new DocHandler(profile));
    if (!profile->urlSchemeHandler(kRemoteScheme))
        profile->installUrlSchemeHandler(kRemoteScheme, new DocHandler(profile));
}

// Links that ask for a new window open in the view itself.
class SameViewPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    QWebEnginePage *createWindow(WebWindowType) override
    {
        // A page of passage: the address it is sent to is loaded here instead.
        auto *passage = new QWebEnginePage(profile(), this);
        connect(passage, &QWebEnginePage::urlChanged, this, [this, passage](const QUrl &url) {
            if (url.isEmpty())
                return;
            passage->deleteLater();
            setUrl(url);
        });
        return passage;
    }
};

class DownloadItem final : public Download {
public:
    explicit DownloadItem(QWebEngineDownloadRequest *r) : m_r(r) {}
    quint32 id() const override { return m_r->id(); }
    QString suggestedFileName() const override { return m_r->suggestedFileName(); }
    QString downloadDirectory() const override { return m_r->downloadDirectory(); }
    void cancel() override { m_r->cancel(); }
    void accept(const QString &folder, const QString &fileName, std::function<void(End)> onEnd) override
    {
        m_r->setDownloadDirectory(folder);
        m_r->setDownloadFileName(fileName);
        QObject::connect(m_r, &QWebEngineDownloadRequest::stateChanged, m_r,
                         [onEnd = std::move(onEnd)](QWebEngineDownloadRequest::DownloadState state) {
            switch (state) {
            case QWebEngineDownloadRequest::DownloadCompleted: onEnd(End::Completed); break;
            case QWebEngineDownloadRequest::DownloadInterrupted: onEnd(End::Interrupted); break;
            case QWebEngineDownloadRequest::DownloadCancelled: onEnd(End::Cancelled); break;
            default: break;
            }
        });
        m_r->accept();
    }

private:
    QWebEngineDownloadRequest *m_r;
};

class HostedView final : public QWidget, public View {
public:
    HostedView(QWidget *parent, const ViewOptions &options) : QWidget(parent), m_remote(options.remote)
    {
        auto *lay = new QVBoxLayout(this);
        lay->setContentsMargins(0, 0, 0, 0);
        if (options.ownProfile) {
            m_profile = new QWebEngineProfile; // no name: kept in memory only
            QObject::connect(m_profile, &QWebEngineProfile::downloadRequested, m_profile,
                             [onDownload = options.onDownload](QWebEngineDownloadRequest *r) {
                DownloadItem item(r);
                if (onDownload)
                    onDownload(item);
                else
                    r->cancel();
            });
        }
        QWebEngineProfile *profile = m_profile ? m_profile : QWebEngineProfile::defaultProfile();
        installHandlers(profile);
        m_view = new QWebEngineView(this);
        if (m_profile)
            m_view->setPage(new SameViewPage(m_profile, m_view));
        lay->addWidget(m_view);
        // Each document replaces the last one without a trace: no way back.
        QWebEngineView *v = m_view;
        connect(v, &QWebEngineView::loadFinished, this, [this, v](bool ok) {
            v->history()->clear();
            v->show();
            if (m_loadFinished)
                m_loadFinished(ok);
        });
        m_view->setUrl(QUrl(QStringLiteral("about:blank")));
    }

    ~HostedView() override
    {
        if (m_docId)
            store().remove(m_docId);
        // The page goes before the profile it belongs to.
        delete m_view;
        delete m_profile;
    }

    QWidget *widget() override { return this; }
    QWidget *webView() override { return m_view; }

    QUrl documentUrl() const override
    {
        return QUrl(QString::fromLatin1(m_remote ? kRemoteScheme : kScheme) + QStringLiteral(":/doc/") +
                    QString::number(m_docId));
    }

    void setDocument(const QByteArray &bytes, const QByteArray &charset) override
    {
        if (m_docId)
            store().remove(m_docId);
        m_docId = g_nextId++;
        const QByteArray cs = charset.isEmpty() ? QByteArray("windows-1251") : charset;
        store().insert(m_docId, Doc{bytes, "text/html;charset=" + cs});
        // The page's default encoding says the same, for a document that declares none.
        m_view->page()->settings()->setDefaultTextEncoding(QString::fromLatin1(cs));
        m_view->setVisible(bytes.size() <= kLoadOutOfSight);
        m_view->load(documentUrl());
    }

    void setLoadFinished(std::function<void(bool)> onLoadFinished) override
    {
        m_loadFinished = std::move(onLoadFinished);
    }

private:
    QWebEngineProfile *m_profile = nullptr;
    QWebEngineView *m_view = nullptr;
    quint64 m_docId = 0;
    bool m_remote = false;
    std::function<void(bool)> m_loadFinished;
};

class WebModule final : public Module {
public:
    WebModule()
    {
        // The engine's report of its set-up is for those who ask (QT_LOGGING_RULES).
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
        registerSchemes();
    }
    View *createView(QWidget *parent, const ViewOptions &options) override
    {
        return new HostedView(parent, options);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT platform::web::Module *zauch_web_module()
{
    static WebModule module;
    return &module;
}
