// An HTML view that shows a whole document given as bytes with their charset, and runs its scripts.
#include "web/HtmlView.h"

#include "web/PageProcess.h"

#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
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
    if (m_process || (!m_host && m_options.ownProcess && m_engine.pageProcessAvailable())) {
        if (!m_process) {
            m_process = new PageProcess(this, m_engine.pageProgram(), m_options);
            connect(m_process, &PageProcess::loaded, this, &HtmlView::loaded);
            connect(m_process, &PageProcess::failed, this, &HtmlView::pageProcessFailed);
            connect(m_process, &PageProcess::ended, this, &HtmlView::pageProcessEnded);
        }
        m_process->start();
        if (!isVisible())
            m_idle.start(m_engine.idleReleaseMs());
        return m_process->window();
    }
    if (m_host)
        return m_view->webView();
    web::Module *m = m_engine.module();
    if (!m)
        return nullptr;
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
                 qPrintable(m_engine.pageProgram()));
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
        m_idle.start(m_engine.idleReleaseMs());
    QWidget::hideEvent(e);
}

void HtmlView::releaseWhenIdle()
{
    if (!m_process || isVisible())
        return;
    // A download goes on in the page process: it stays until that ends.
    if (m_process->downloading()) {
        m_idle.start(m_engine.idleReleaseMs());
        return;
    }
    // A page foreseen before the process would be released anyway keeps it.
    if (m_startAhead.isActive() && m_startAhead.remainingTime() <= m_engine.idleReleaseMs()) {
        m_idle.start(m_startAhead.remainingTime() + m_engine.idleReleaseMs());
        return;
    }
    m_process->end();
}

} // namespace web
