// One page view of the web module: a web view showing the documents it is given, words or pages from the network.
#include "web/engine/HostedView.h"

#include "web/DocumentSchemes.h"
#include "web/engine/DocHandler.h"
#include "web/engine/DocumentStore.h"
#include "web/engine/SameViewPage.h"
#include "web/engine/UserGesture.h"
#include "web/engine/WordPage.h"

#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <utility>

namespace web::engine {

namespace {

// A document this large is loaded out of sight and shown whole: the engine
// receives it in small pieces and, while the view is on screen, lays out and
// paints the page again after each one, which makes a page of a few megabytes
// take ten times as long. Smaller ones show at once, with no flicker.
constexpr qsizetype kLoadOutOfSight = 512 * 1024;

constexpr char16_t kNotShown[] = u"Эту страницу не удалось показать.";
constexpr char16_t kTooMuchMemory[] = u"Эта страница заняла слишком много памяти и была закрыта.";

QUrl withoutFragment(const QUrl &url) { return url.adjusted(QUrl::RemoveFragment); }

} // namespace

HostedView::HostedView(QWidget *parent, const ViewOptions &options, std::unique_ptr<QWebEngineProfile> ownProfile,
                       DocHandler &remoteHandler, DocumentStore &store)
    : QWidget(parent), m_store(store), m_remoteHandler(remoteHandler), m_profile(std::move(ownProfile)),
      m_remote(options.remote),
      m_watch([this] { return m_view ? m_view->page()->renderProcessPid() : 0; }, options.rendererMemoryLimit, this)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    QWebEngineProfile *profile = m_profile ? m_profile.get() : QWebEngineProfile::defaultProfile();
    m_view = new QWebEngineView(this);
    if (!m_remote)
        m_view->setPage(m_wordPage = new WordPage(profile, m_view));
    else if (m_profile)
        m_view->setPage(new SameViewPage(profile, m_view));
    lay->addWidget(m_view);
    m_gesture = new UserGesture(m_view);
    m_note = new QLabel(this);
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setWordWrap(true);
    m_note->hide();
    lay->addWidget(m_note);
    connect(m_view->page(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) { rendererEnded(status); });
    connect(&m_watch, &RendererWatch::ended, this, [this] { m_endedForMemory = m_docId; });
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

HostedView::~HostedView()
{
    if (m_docId)
        m_store.remove(m_docId);
    // The page goes before the profile it belongs to.
    delete m_view;
    m_profile.reset();
}

QWidget *HostedView::webView() { return m_view; }

void HostedView::setDocument(const QByteArray &bytes, const QByteArray &charset, const QString &place)
{
    if (m_docId)
        m_store.remove(m_docId);
    // A local document lives, as it were, in its folder, so that its
    // relative references ("pics/cat.png") name the files beside it. A
    // page from the network lives under its path on the site.
    const QString canonical = m_remote || place.isEmpty() ? QString() : QFileInfo(place).canonicalFilePath();
    QString path = canonical.isEmpty() || canonical == QLatin1String("/") ? QStringLiteral("/") : canonical + u'/';
    if (m_remote) {
        const QUrl base(place);
        if (!base.path().isEmpty())
            path = base.path();
        m_remoteHandler.setRemoteBase(base);
    }
    m_path = path;
    m_folder = canonical;
    m_deathsInRow = 0;
    m_note->hide();
    if (!m_remote && ++m_wordsInRenderer > kWordsPerRenderer)
        nextSite();
    const QByteArray cs = charset.isEmpty() ? QByteArray("windows-1251") : charset;
    m_docId = m_store.add({bytes, "text/html;charset=" + cs, QUrl(), canonical});
    // The page's default encoding says the same, for a document that declares none.
    m_view->page()->settings()->setDefaultTextEncoding(QString::fromLatin1(cs));
    m_view->setVisible(bytes.size() <= kLoadOutOfSight);
    loadCurrent();
}

void HostedView::evaluate(const QString &script, std::function<void(const QVariant &)> done)
{
    m_view->page()->runJavaScript(script, std::move(done));
}

// Both are the user's commands from the owner's menu: what they download was asked for.
void HostedView::triggerAction(int webAction)
{
    m_gesture->grant();
    m_view->page()->triggerAction(QWebEnginePage::WebAction(webAction));
}

void HostedView::saveLink(const QUrl &link)
{
    m_gesture->grant();
    m_view->page()->download(link);
}

// Words follow one another in one renderer, as pages of one site, so the
// next shows at once; now and then (and for a page that holds the next one
// up) the site changes, so that a fresh renderer takes over and what the
// old one gathered goes with it.
void HostedView::nextSite()
{
    ++m_site;
    m_wordsInRenderer = 1;
}

// Loads the current document under its URL: our scheme, the word site of
// the moment (local documents), the path and the document's number.
void HostedView::loadCurrent()
{
    m_docUrl = QUrl();
    m_docUrl.setScheme(QString::fromLatin1(m_remote ? kRemoteScheme : kDocumentScheme));
    if (!m_remote)
        m_docUrl.setHost(QStringLiteral("words%1").arg(m_site));
    m_docUrl.setPath(m_path);
    m_docUrl.setQuery(QStringLiteral("doc=") + QString::number(m_docId));
    m_store.setUrl(m_docId, m_docUrl);
    if (m_wordPage) {
        m_wordPage->expect(m_docUrl, m_folder);
        m_commitWatch.start();
    }
    m_view->load(m_docUrl);
}

void HostedView::moveToFreshRenderer()
{
    nextSite();
    loadCurrent();
}

void HostedView::showEvent(QShowEvent *e)
{
    m_watch.start();
    QWidget::showEvent(e);
}

void HostedView::hideEvent(QHideEvent *e)
{
    m_watch.stop();
    QWidget::hideEvent(e);
}

// A renderer that died of itself may have met a passing want; one that dies
// again with the same page, or was ended for its memory, is not tried again.
void HostedView::rendererEnded(int status)
{
    if (status == QWebEnginePage::NormalTerminationStatus)
        return;
    // A document given meanwhile was sent to the renderer that died, and
    // is shown again like any other.
    if (const quint64 doc = std::exchange(m_endedForMemory, 0); doc && doc == m_docId) {
        showNote(QString::fromUtf16(kTooMuchMemory));
        return;
    }
    if (++m_deathsInRow > 1) {
        showNote(QString::fromUtf16(kNotShown));
        return;
    }
    moveToFreshRenderer();
}

void HostedView::showNote(const QString &text)
{
    m_commitWatch.stop();
    m_view->hide();
    m_note->setText(text);
    m_note->show();
}

} // namespace web::engine
