// Pages shown by a process of the view's own (zauchnik-pages), which may be let go while the view is out of sight.
#include "web/PageProcessBackend.h"

#include "web/PageEngine.h"
#include "web/PageProcess.h"

#include <QWidget>

namespace web {

PageProcessBackend::PageProcessBackend(QWidget *host, PageEngine &engine, ViewOptions options)
    : PageBackend(host), m_host(host), m_process(new PageProcess(host, engine.pageProgram(), std::move(options)))
{
    m_process->setParent(this); // it goes with this backend; its window stays in the host
    connect(m_process, &PageProcess::loaded, this, &PageBackend::loaded);
    connect(m_process, &PageProcess::failed, this, [this] { emit failed(m_bytes, m_charset, m_place); });
    connect(m_process, &PageProcess::ended, this, &PageProcessBackend::ended);
}

void PageProcessBackend::start() { m_process->start(); }

QWidget *PageProcessBackend::view() const { return m_process->window(); }

void PageProcessBackend::setDocument(const QByteArray &bytes, const QByteArray &charset, const QString &place)
{
    m_bytes = bytes;
    m_charset = charset;
    m_place = place;
    m_shownAgain = false;
    m_process->setDocument(bytes, charset, place);
}

QUrl PageProcessBackend::documentUrl() const { return m_process->documentUrl(); }

void PageProcessBackend::evaluate(const QString &script, std::function<void(const QVariant &)> done)
{
    m_process->evaluate(script, std::move(done));
}

void PageProcessBackend::triggerAction(int webAction) { m_process->triggerAction(webAction); }

void PageProcessBackend::saveLink(const QUrl &link) { m_process->saveLink(link); }

bool PageProcessBackend::running() const { return m_process->running(); }

qint64 PageProcessBackend::processId() const { return m_process->pid(); }

bool PageProcessBackend::downloading() const { return m_process->downloading(); }

void PageProcessBackend::release() { m_process->end(); }

void PageProcessBackend::shown()
{
    // Shown again after its process was let go: the last page comes back.
    if (!m_process->running() && !m_bytes.isNull()) {
        m_shownAgain = false;
        showNewest();
    }
}

void PageProcessBackend::ended(bool unasked)
{
    // A page process that ended of itself (it crashed, or was killed) while
    // its page was on screen is started again for that page, once.
    if (!unasked || !m_host->isVisible() || m_bytes.isNull() || m_shownAgain)
        return;
    m_shownAgain = true;
    showNewest();
}

void PageProcessBackend::showNewest() { m_process->setDocument(m_bytes, m_charset, m_place); }

} // namespace web
