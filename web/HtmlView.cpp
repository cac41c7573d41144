// An HTML view that shows a whole document given as bytes with their charset, and runs its scripts.
#include "web/HtmlView.h"

#include "web/InProcessBackend.h"
#include "web/Log.h"
#include "web/PageBackend.h"
#include "web/PageProcessBackend.h"

#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace web {

HtmlView::HtmlView(QWidget *parent, PageEngine &engine, web::ViewOptions options)
    : QWidget(parent), m_engine(engine), m_options(std::move(options))
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &HtmlView::releaseWhenIdle);
    m_startAhead.setSingleShot(true);
    connect(&m_startAhead, &QTimer::timeout, this, [this] { ensureView(); });
    if (m_options.ownProcess && m_engine.pageProcessAvailable()) {
        auto *process = new PageProcessBackend(this, m_engine, m_options);
        connect(process, &PageProcessBackend::failed, this, &HtmlView::pageProcessFailed);
        use(process);
    } else {
        use(new InProcessBackend(this, m_engine, m_options));
    }
}

HtmlView::~HtmlView() = default;

void HtmlView::use(PageBackend *backend)
{
    m_backend = backend;
    connect(m_backend, &PageBackend::loaded, this, &HtmlView::loaded);
}

QWidget *HtmlView::view() const { return m_backend->view(); }

QWidget *HtmlView::ensureView()
{
    m_backend->start();
    if (m_backend->running() && !isVisible())
        m_idle.start(m_engine.idleReleaseMs());
    return m_backend->view();
}

void HtmlView::pageProcessFailed(const QByteArray &bytes, const QByteArray &charset, const QString &place)
{
    // The page program cannot run here: this process shows the pages after all.
    qCWarning(lcWeb).noquote() << m_engine.pageProgram() << "cannot be started; pages are shown by the program itself";
    m_idle.stop();
    m_startAhead.stop();
    m_backend->disconnect(this);
    m_backend->deleteLater();
    m_options.ownProcess = false;
    use(new InProcessBackend(this, m_engine, m_options));
    if (!bytes.isNull())
        setDocument(bytes, charset, place);
}

QUrl HtmlView::documentUrl() const { return m_backend->documentUrl(); }

void HtmlView::setDocument(const QByteArray &bytes, const QByteArray &charset, const QString &place)
{
    ensureView();
    m_backend->setDocument(bytes, charset, place);
}

void HtmlView::evaluate(const QString &script, std::function<void(const QVariant &)> done)
{
    m_backend->evaluate(script, std::move(done));
}

void HtmlView::triggerAction(int webAction) { m_backend->triggerAction(webAction); }

void HtmlView::saveLink(const QUrl &link) { m_backend->saveLink(link); }

void HtmlView::expectDocumentIn(qint64 ms)
{
    if (!m_options.ownProcess)
        return;
    if (ms < 0) {
        m_startAhead.stop();
        return;
    }
    // A page wanted about now starts its process at once, and leaves a later
    // foreseen one (the timer's next word) its own start.
    if (ms <= kStartAheadMs) {
        ensureView();
        return;
    }
    m_startAhead.start(int(std::min<qint64>(ms - kStartAheadMs, std::numeric_limits<int>::max())));
}

qint64 HtmlView::pageProcessId() const { return m_backend->processId(); }

void HtmlView::showEvent(QShowEvent *e)
{
    m_idle.stop();
    m_backend->shown();
    QWidget::showEvent(e);
}

void HtmlView::hideEvent(QHideEvent *e)
{
    if (m_backend->running())
        m_idle.start(m_engine.idleReleaseMs());
    QWidget::hideEvent(e);
}

void HtmlView::releaseWhenIdle()
{
    if (isVisible())
        return;
    // A download goes on in the page process: it stays until that ends.
    if (m_backend->downloading()) {
        m_idle.start(m_engine.idleReleaseMs());
        return;
    }
    // A page foreseen before the process would be released anyway keeps it.
    if (m_startAhead.isActive() && m_startAhead.remainingTime() <= m_engine.idleReleaseMs()) {
        m_idle.start(m_startAhead.remainingTime() + m_engine.idleReleaseMs());
        return;
    }
    m_backend->release();
}

} // namespace web
