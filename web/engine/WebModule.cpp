// The web engine module: HTML views that show documents given as bytes and run their scripts.
#include "web/WebModule.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMetaEnum>
#include <QMimeDatabase>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <QUrlQuery>
#include <QWidget>
#include <algorithm>
#include <cerrno>

namespace {

using namespace web;

// Documents are served through URL schemes of our own, so one of any size
// loads (setContent gives up past 2 MB). The second scheme is for pages from
// the network: it has no local-file rights.
const QByteArray kScheme = "zauch-doc";
const QByteArray kRemoteScheme = "zauch-web";

struct Doc {
    QByteArray bytes;
    QByteArray contentType;
    QUrl url;
    QString folder; // canonical; empty when the document may show no files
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

QUrl withoutFragment(const QUrl &url) { return url.adjusted(QUrl::RemoveFragment); }

// True when `path` names a regular file whose real place (links followed) is
// inside the canonical folder.
bool isFileInside(const QString &path, const QString &folder)
{
    if (folder.isEmpty() || !path.startsWith(u'/'))
        return false;
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return !real.isEmpty() && real.startsWith(prefix) && QFileInfo(real).isFile();
}

// The file a URL of a document's own names: file: or our local scheme.
QString localPathOf(const QUrl &url)
{
    if (url.scheme() == QLatin1String("file"))
        return url.host().isEmpty() ? url.toLocalFile() : QString();
    if (url.scheme() == QLatin1String(kScheme))
        return url.path();
    return {};
}

class DocHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // The address the profile's newest page from the network came from.
    void setRemoteBase(const QUrl &base) { m_remoteBase = base; }

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QUrl url = withoutFragment(job->requestUrl());
        bool ok = false;
        const quint64 id = QUrlQuery(url).queryItemValue(QStringLiteral("doc")).toULongLong(&ok);
        auto it = store().constFind(id);
        if (ok && it != store().constEnd() && it->url == url) {
            auto *buf = new QBuffer(job);
            buf->setData(it->bytes);
            buf->open(QIODevice::ReadOnly);
            job->reply(it->contentType, buf);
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
        const QString path = url.scheme() == QLatin1String(kScheme) ? url.path() : QString();
        if (std::any_of(store().cbegin(), store().cend(), [&](const Doc &d) { return isFileInside(path, d.folder); })) {
            auto *file = new QFile(QFileInfo(path).canonicalFilePath(), job);
            if (file->open(QIODevice::ReadOnly)) {
                static const QMimeDatabase mimes;
                job->reply(mimes.mimeTypeForFile(file->fileName(), QMimeDatabase::MatchExtension).name().toLatin1(),
                           file);
                return;
            }
        }
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    }

private:
    static bool isWebAddress(const QUrl &u)
    {
        return u.isValid() && !u.host().isEmpty() &&
               (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https"));
    }

    QUrl m_remoteBase;
};

// The schemes must be known before the engine's first profile exists.
void registerSchemes()
{
    // Word documents are pages of a site of the scheme, so one renderer
    // can show word after word (each new site would start a new one).
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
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

// A page of the program's own documents, the words of a lesson. A dictionary
// is content that anyone may have written, so its page may run scripts, but
// only inside itself: it reaches no network and no file but the pictures,
// style sheets and sounds of its own folder, opens no dialog, window or other
// page, and cannot hold the program up.
class WordPage : public QWebEnginePage {
public:
    WordPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent), m_gate(this)
    {
        setUrlRequestInterceptor(&m_gate);
        QWebEngineSettings *s = settings();
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
        s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
        s->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
        s->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
        s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
        s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        // mailto: and the like would start other programs.
        s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);

        connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl &origin, Feature f) {
            setFeaturePermission(origin, f, PermissionDeniedByUser);
        });
        connect(this, &QWebEnginePage::fullScreenRequested, this, [](QWebEngineFullScreenRequest r) { r.reject(); });
        connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
                [](QWebEngineFileSystemAccessRequest r) { r.reject(); });
        connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
                [](QWebEngineRegisterProtocolHandlerRequest r) { r.reject(); });
        // printRequested is heard by nobody: a word page prints nothing.
    }

    // The document about to be loaded, and the folder whose files it may show.
    void expect(const QUrl &url, const QString &folder)
    {
        m_expected = withoutFragment(url);
        m_folder = folder;
    }

protected:
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }

    // Dialogs are not shown: the page gets at once what the box's default
    // button would give (OK; "leave" for a page that asks before it goes).
    void javaScriptAlert(const QUrl &, const QString &) override {}
    bool javaScriptConfirm(const QUrl &, const QString &) override { return true; }
    bool javaScriptPrompt(const QUrl &, const QString &, const QString &defaultValue, QString *result) override
    {
        *result = defaultValue;
        return true;
    }
    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override { return {}; }

    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (isMainFrame)
            return withoutFragment(url) == m_expected ||
                   (type == NavigationTypeTyped && url == QUrl(QStringLiteral("about:blank")));
        // Frames of the page's own making only.
        const QString scheme = url.scheme();
        return scheme == QLatin1String("data") || scheme == QLatin1String("blob") || scheme == QLatin1String("about");
    }

private:
    // Every request the page makes passes here.
    class Gate : public QWebEngineUrlRequestInterceptor {
    public:
        explicit Gate(WordPage *page) : m_page(page) {}
        void interceptRequest(QWebEngineUrlRequestInfo &info) override { info.block(!m_page->allows(info)); }

    private:
        WordPage *m_page;
    };

    bool allows(const QWebEngineUrlRequestInfo &info) const
    {
        const QUrl url = info.requestUrl();
        const QString scheme = url.scheme();
        if (scheme == QLatin1String("data") || scheme == QLatin1String("blob"))
            return true;
        switch (info.resourceType()) {
        case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
            return withoutFragment(url) == m_expected;
        case QWebEngineUrlRequestInfo::ResourceTypeImage:
        case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
        case QWebEngineUrlRequestInfo::ResourceTypeMedia:
            return isFileInside(localPathOf(url), m_folder);
        default:
            return false; // scripts, frames, fetch and XHR, sockets, workers, fonts, pings
        }
    }

    Gate m_gate;
    QUrl m_expected;
    QString m_folder;
};

class DownloadItem final : public Download {
public:
    explicit DownloadItem(QWebEngineDownloadRequest *r) : m_r(r) {}
    quint32 id() const override { return m_r->id(); }
    QString suggestedFileName() const override { return m_r->suggestedFileName(); }
    QString downloadDirectory() const override { return m_r->downloadDirectory(); }
    void cancel() override { m_r->cancel(); }
    void accept(const QString &folder, const QString &fileName,
                std::function<void(End, const Failure &)> onEnd) override
    {
        m_r->setDownloadDirectory(folder);
        m_r->setDownloadFileName(fileName);
        QWebEngineDownloadRequest *r = m_r;
        QObject::connect(r, &QWebEngineDownloadRequest::stateChanged, r,
                         [r, onEnd = std::move(onEnd)](QWebEngineDownloadRequest::DownloadState state) {
            switch (state) {
            case QWebEngineDownloadRequest::DownloadCompleted: onEnd(End::Completed, {}); break;
            case QWebEngineDownloadRequest::DownloadInterrupted: onEnd(End::Interrupted, failureOf(r)); break;
            case QWebEngineDownloadRequest::DownloadCancelled: onEnd(End::Cancelled, {}); break;
            default: break;
            }
        });
        m_r->accept();
    }

private:
    static Failure failureOf(const QWebEngineDownloadRequest *r)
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
        if (!m_remote)
            m_view->setPage(m_wordPage = new WordPage(profile, m_view));
        else if (m_profile)
            m_view->setPage(new SameViewPage(m_profile, m_view));
        lay->addWidget(m_view);
        if (options.onContextMenu) {
            m_view->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(m_view, &QWidget::customContextMenuRequested, this,
                    [v = m_view, menu = options.onContextMenu](const QPoint &at) { menu(v->mapToGlobal(at)); });
        }
        // Each document replaces the last one without a trace: no way back.
        QWebEngineView *v = m_view;
        connect(v, &QWebEngineView::loadFinished, this, [this, v](bool ok) {
            v->history()->clear();
            v->show();
            if (m_loadFinished)
                m_loadFinished(ok);
        });
        // A word that has not replaced the last one within a moment is held
        // up by it (a page busy in a script of its own): it is shown again
        // under another site, which brings a fresh renderer and ends the old.
        m_commitWatch.setSingleShot(true);
        m_commitWatch.setInterval(kCommitWaitMs);
        connect(&m_commitWatch, &QTimer::timeout, this, [this] {
            if (withoutFragment(m_view->url()) != m_docUrl)
                moveToFreshRenderer();
        });
        connect(v, &QWebEngineView::urlChanged, this, [this](const QUrl &url) {
            if (withoutFragment(url) == m_docUrl)
                m_commitWatch.stop();
        });

        // A view of words starts on an empty page of the word site, so its
        // renderer is ready for the first word; any other on a blank page.
        if (m_wordPage)
            setDocument(QByteArray(), "utf-8", QString());
        else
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

    QUrl documentUrl() const override { return m_docUrl; }

    void setDocument(const QByteArray &bytes, const QByteArray &charset, const QString &place) override
    {
        if (m_docId)
            store().remove(m_docId);
        m_docId = g_nextId++;
        // A local document lives, as it were, in its folder, so that its
        // relative references ("pics/cat.png") name the files beside it. A
        // page from the network lives under its path on the site.
        const QString canonical = m_remote || place.isEmpty() ? QString() : QFileInfo(place).canonicalFilePath();
        QString path = canonical.isEmpty() || canonical == QLatin1String("/") ? QStringLiteral("/") : canonical + u'/';
        if (m_remote) {
            const QUrl base(place);
            if (!base.path().isEmpty())
                path = base.path();
            // The profile hands out its handlers as const; this one is ours.
            const auto *handler = dynamic_cast<const DocHandler *>(m_view->page()->profile()->urlSchemeHandler(kRemoteScheme));
            if (handler)
                const_cast<DocHandler *>(handler)->setRemoteBase(base);
        }
        m_path = path;
        m_folder = canonical;
        if (!m_remote && ++m_wordsInRenderer > kWordsPerRenderer)
            nextSite();
        const QByteArray cs = charset.isEmpty() ? QByteArray("windows-1251") : charset;
        store().insert(m_docId, Doc{bytes, "text/html;charset=" + cs, QUrl(), canonical});
        // The page's default encoding says the same, for a document that declares none.
        m_view->page()->settings()->setDefaultTextEncoding(QString::fromLatin1(cs));
        m_view->setVisible(bytes.size() <= kLoadOutOfSight);
        loadCurrent();
    }

    void setLoadFinished(std::function<void(bool)> loaded) override
    {
        m_loadFinished = std::move(loaded);
    }

    void evaluate(const QString &script, std::function<void(const QVariant &)> done) override
    {
        m_view->page()->runJavaScript(script, std::move(done));
    }

    void triggerAction(int webAction) override { m_view->page()->triggerAction(QWebEnginePage::WebAction(webAction)); }

    void saveLink(const QUrl &link) override { m_view->page()->download(link); }

private:
    // Words follow one another in one renderer, as pages of one site, so
    // the next shows at once; now and then (and for a page that holds the
    // next one up) the site changes, so that a fresh renderer takes over
    // and what the old one gathered goes with it.
    static constexpr int kWordsPerRenderer = 100;
    static constexpr int kCommitWaitMs = 1000;

    void nextSite()
    {
        ++m_site;
        m_wordsInRenderer = 1;
    }

    // Loads the current document under its URL: our scheme, the word site
    // of the moment (local documents), the path and the document's number.
    void loadCurrent()
    {
        m_docUrl = QUrl();
        m_docUrl.setScheme(QString::fromLatin1(m_remote ? kRemoteScheme : kScheme));
        if (!m_remote)
            m_docUrl.setHost(QStringLiteral("words%1").arg(m_site));
        m_docUrl.setPath(m_path);
        m_docUrl.setQuery(QStringLiteral("doc=") + QString::number(m_docId));
        store()[m_docId].url = m_docUrl;
        if (m_wordPage) {
            m_wordPage->expect(m_docUrl, m_folder);
            m_commitWatch.start();
        }
        m_view->load(m_docUrl);
    }

    void moveToFreshRenderer()
    {
        nextSite();
        loadCurrent();
    }

    QWebEngineProfile *m_profile = nullptr;
    QWebEngineView *m_view = nullptr;
    WordPage *m_wordPage = nullptr; // the page of a local view
    quint64 m_docId = 0;
    QUrl m_docUrl;
    QString m_path;   // the current document's
    QString m_folder; // the folder whose files it may show
    int m_site = 1;
    int m_wordsInRenderer = 0;
    QTimer m_commitWatch;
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

extern "C" Q_DECL_EXPORT web::Module *zauch_web_module()
{
    static WebModule module;
    return &module;
}
