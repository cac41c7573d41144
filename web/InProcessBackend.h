// Pages shown by the web engine in the program's own process: a view from the web module, made on first use.
#pragma once
#include "web/PageBackend.h"
#include "web/ViewOptions.h"

#include <QPointer>

namespace web {

class PageEngine;
class View;

// The engine stays in this process once loaded, so there is nothing to let
// go: running() is always false. When the module cannot be loaded there is
// no view, and each use asks again (the engine reports that once).
class InProcessBackend final : public PageBackend {
    Q_OBJECT
public:
    // host: the widget the web view is put into (and fills).
    InProcessBackend(QWidget *host, PageEngine &engine, ViewOptions options);
    ~InProcessBackend() override;

    void start() override;
    QWidget *view() const override;
    void setDocument(const QByteArray &bytes, const QByteArray &charset, const QString &place) override;
    QUrl documentUrl() const override;
    void evaluate(const QString &script, std::function<void(const QVariant &)> done) override;
    void triggerAction(int webAction) override;
    void saveLink(const QUrl &link) override;

    bool running() const override { return false; }
    qint64 processId() const override { return 0; }
    bool downloading() const override { return false; }
    void release() override {}
    void shown() override {}

private:
    QWidget *m_host;
    PageEngine &m_engine;
    ViewOptions m_options;
    QPointer<QWidget> m_widget; // the view's, in the host
    View *m_view = nullptr;     // lives as long as m_widget
};

} // namespace web
