// An HTML view that shows a whole document given as bytes with their charset, and runs its scripts.
#include "web/HtmlView.h"

#include "files/LoadedModule.h"
#include "web/PageProcess.h"
#include "app/ProgramFolders.h"
#include "desktop/Services.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <limits>

// Qt's context that all OpenGL contexts share; the web engine needs one.
QOpenGLContext *qt_gl_global_share_context();
void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace web {

namespace {

QString &modulePathSetting()
{
    static QString path;
    return path;
}

int g_idleReleaseMs = HtmlView::kIdleReleaseMs;

// The web engine renders through OpenGL and shares textures with Qt's
// windows, through the context Qt shares between all of them. Qt makes that
// context at start when the engine is linked; loaded later, it is made here,
// before the engine's libraries come in and look for it.
void ensureSharedContext()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || qt_gl_global_share_context())
        return;
    auto *ctx = new QOpenGLContext;
    ctx->setFormat(QSurfaceFormat::defaultFormat());
    if (!ctx->create()) {
        delete ctx; // the engine then draws without OpenGL
        return;
    }
    qt_gl_set_global_share_context(ctx);
}

} // namespace

void HtmlView::setModulePath(const QString &path) { modulePathSetting() = path; }

QString HtmlView::modulePath()
{
    return modulePathSetting().isEmpty() ? app::ProgramFolders::webModulePath() : modulePathSetting();
}

void HtmlView::setIdleRelease(int ms) { g_idleReleaseMs = ms; }

web::Module *HtmlView::module(QString *error)
{
    static const bool prepared = (ensureSharedContext(), true); // before the engine's libraries come in
    Q_UNUSED(prepared);
    return files::loadedModule<web::Module>(modulePath(), web::kEntryPoint, error);
}

HtmlView::HtmlView(QWidget *parent, web::ViewOptions options) : QWidget(parent), m_options(std::move(options))
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &HtmlView::releaseWhenIdle);
    m_startAhead.setSingleShot(true);
    connect(&m_startAhead, &QTimer::timeout, this, [this] { ensureView(); });
}

HtmlView::~HtmlView() = default;

QWidget *HtmlView::view() const
{
    if (m_process)
        return m_process->window();
    return m_host ? m_view->webView() : nullptr;
}

QWidget *HtmlView::ensureView()
{
    if (m_process || (!m_host && m_options.ownProcess && PageProcess::available())) {
        if (!m_process) {
            m_process = new PageProcess(this, m_options);
            connect(m_process, &PageProcess::loaded, this, &HtmlView::loaded);
            connect(m_process, &PageProcess::failed, this, &HtmlView::pageProcessFailed);
            connect(m_process, &PageProcess::ended, this, &HtmlView::pageProcessEnded);
        }
        m_process->start();
        if (!isVisible())
            m_idle.start(g_idleReleaseMs);
        return m_process->window();
    }
    if (m_host)
        return m_view->webView();
    QString error;
    web::Module *m = module(&error);
    if (!m) {
        static bool told = false;
        if (!told) {
            told = true;
            std::fprintf(stderr, "zauchnik: the web module cannot be loaded: %s\n", qPrintable(error));
            desktop::tell(QStringLiteral("Не удалось загрузить модуль показа страниц, слова и страницы не будут "
                                       "видны.\n") + error,
                        QStringLiteral("Заучник"), desktop::MsgIcon::Error);
        }
        return nullptr;
    }
    m_view = m->createView(this, m_options);
    m_host = m_view->widget();
    m_view->setLoadFinished([this](bool ok) { emit loaded(ok); });
    layout()->addWidget(m_host);
    return m_view->webView();
}

void HtmlView::pageProcessFailed()
{
    // The page program cannot run here: this process shows the pages after all.
    std::fprintf(stderr, "zauchnik: %s cannot be started; pages are shown by the program itself\n",
                 qPrintable(PageProcess::programPath()));
    m_idle.stop();
    m_startAhead.stop();
    m_process->deleteLater();
    m_process = nullptr;
    m_options.ownProcess = false;
    if (!m_bytes.isNull() && ensureView())
        m_view->setDocument(m_bytes, m_charset, m_place);
}

void HtmlView::pageProcessEnded(bool unasked)
{
    // A page process that ended of itself (it crashed, or was killed) while
    // its page was on screen is started again for that page, once.
    if (!unasked || !isVisible() || m_bytes.isNull() || m_shownAgain)
        return;
    m_shownAgain = true;
    m_process->setDocument(m_bytes, m_charset, m_place);
}

QUrl HtmlView::documentUrl() const
{
    if (m_process)
        return m_process->documentUrl();
    return m_host ? m_view->documentUrl() : QUrl();
}

void HtmlView::setDocument(const QByteArray &bytes, const QByteArray &charset, const QString &place)
{
    ensureView();
    if (m_process) {
        m_bytes = bytes;
        m_charset = charset;
        m_place = place;
        m_shownAgain = false;
        m_process->setDocument(bytes, charset, place);
        return;
    }
    if (m_host)
        m_view->setDocument(bytes, charset, place);
}

void HtmlView::evaluate(const QString &script, std::function<void(const QVariant &)> done)
{
    if (m_process)
        m_process->evaluate(script, std::move(done));
    else if (m_host)
        m_view->evaluate(script, std::move(done));
    else
        done(QVariant());
}

void HtmlView::triggerAction(int webAction)
{
    if (m_process)
        m_process->triggerAction(webAction);
    else if (m_host)
        m_view->triggerAction(webAction);
}

void HtmlView::saveLink(const QUrl &link)
{
    if (m_process)
        m_process->saveLink(link);
    else if (m_host)
        m_view->saveLink(link);
}

void HtmlView::expectDocumentIn(qint64 ms)
{
    if (!m_options.ownProcess)
        return;
    if (ms < 0) {
        m_startAhead.stop();
        return;
    }
    m_startAhead.start(int(std::clamp<qint64>(ms - kStartAheadMs, 0, std::numeric_limits<int>::max())));
}

qint64 HtmlView::pageProcessId() const { return m_process ? m_process->pid() : 0; }

void HtmlView::showEvent(QShowEvent *e)
{
    m_idle.stop();
    // Shown again after its process was let go: the last page comes back.
    if (m_process && !m_process->running() && !m_bytes.isNull()) {
        m_shownAgain = false;
        m_process->setDocument(m_bytes, m_charset, m_place);
    }
    QWidget::showEvent(e);
}

void HtmlView::hideEvent(QHideEvent *e)
{
    if (m_process && m_process->running())
        m_idle.start(g_idleReleaseMs);
    QWidget::hideEvent(e);
}

void HtmlView::releaseWhenIdle()
{
    if (!m_process || isVisible())
        return;
    // A download goes on in the page process: it stays until that ends.
    if (m_process->downloading()) {
        m_idle.start(g_idleReleaseMs);
        return;
    }
    // A page foreseen before the process would be released anyway keeps it.
    if (m_startAhead.isActive() && m_startAhead.remainingTime() <= g_idleReleaseMs) {
        m_idle.start(m_startAhead.remainingTime() + g_idleReleaseMs);
        return;
    }
    m_process->end();
}

} // namespace web
