// Pages shown by the web engine in the program's own process: a view from the web module, made on first use.
#include "web/InProcessBackend.h"

#include "web/PageEngine.h"
#include "web/WebModule.h"

#include <QLayout>
#include <QWidget>

namespace web {

InProcessBackend::InProcessBackend(QWidget *host, PageEngine &engine, ViewOptions options)
    : PageBackend(host), m_host(host), m_engine(engine), m_options(std::move(options))
{}

InProcessBackend::~InProcessBackend()
{
    // The view may outlive this by a moment, among the host's children.
    if (m_widget)
        m_view->setLoadFinished({});
}

void InProcessBackend::start()
{
    if (m_widget)
        return;
    Module *module = m_engine.module();
    if (!module)
        return;
    m_view = module->createView(m_host, m_options);
    m_widget = m_view->widget();
    m_view->setLoadFinished([this](bool ok) { emit loaded(ok); });
    m_host->layout()->addWidget(m_widget);
}

QWidget *InProcessBackend::view() const { return m_widget ? m_view->webView() : nullptr; }

void InProcessBackend::setDocument(const QByteArray &bytes, const QByteArray &charset, const QString &place)
{
    if (m_widget)
        m_view->setDocument(bytes, charset, place);
}

QUrl InProcessBackend::documentUrl() const { return m_widget ? m_view->documentUrl() : QUrl(); }

void InProcessBackend::evaluate(const QString &script, std::function<void(const QVariant &)> done)
{
    if (m_widget)
        m_view->evaluate(script, std::move(done));
    else
        done(QVariant());
}

void InProcessBackend::triggerAction(int webAction)
{
    if (m_widget)
        m_view->triggerAction(webAction);
}

void InProcessBackend::saveLink(const QUrl &link)
{
    if (m_widget)
        m_view->saveLink(link);
}

} // namespace web
