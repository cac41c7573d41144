// An HTML view that shows a whole document given as bytes with their charset, and runs its scripts.
#pragma once
#include "web/PageEngine.h"
#include "web/ViewOptions.h"

#include <QByteArray>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>

namespace web {

class PageBackend;

// Each document replaces the previous one entirely and leaves no history.
// The web engine is costly to start, so the view inside is made on first use
// (ensureView), from the web module loaded then. A view made with
// `ownProcess` shows its pages through a process of its own, which ends once
// the view has been out of sight for a while (unless a download runs), and
// starts again for the next document, or with the last one when the view is
// shown again. Where no such process can run, or its program does not start,
// the pages are shown in this process. Either way one PageBackend does it.
class HtmlView : public QWidget {
    Q_OBJECT
public:
    HtmlView(QWidget *parent, PageEngine &engine, web::ViewOptions options = {});
    ~HtmlView() override;

    // Replaces the page with these bytes. charset: "windows-1251", "utf-8", ...
    // place: where a local document's relative references point and whose
    // pictures, style sheets and sounds it may show (a dictionary's folder);
    // for a page from the network, the address it came from.
    void setDocument(const QByteArray &bytes, const QByteArray &charset, const QString &place = {});
    // Makes the web view, or starts the page process; null when the web
    // module cannot be loaded (the engine has then said so, once) or while
    // the page process has not yet given its window.
    QWidget *ensureView();
    // What shows the page: the web view (a QWebEngineView), or the page
    // process's window; null before the first use and while released.
    QWidget *view() const;
    // The URL under which the current document is served (empty while a
    // page process has not yet taken it).
    QUrl documentUrl() const;
    // Runs a script in the page; done hears its value (an invalid one when
    // there is no page).
    void evaluate(const QString &script, std::function<void(const QVariant &)> done);
    // What an item of the page's own context menu does: a QWebEnginePage::WebAction.
    void triggerAction(int webAction);
    // The menu's "save link": what the link leads to is offered as a download.
    void saveLink(const QUrl &link);

    // For a view with its own process: the page will be wanted in about `ms`
    // milliseconds (negative: not foreseen). The process is started a little
    // before, so the page shows as soon as it is given, and kept meanwhile;
    // for a page wanted within kStartAheadMs, at once.
    void expectDocumentIn(qint64 ms);
    // The page process's id, 0 when none runs (or the view has none).
    qint64 pageProcessId() const;
    // How long before a foreseen page its process is started.
    static constexpr int kStartAheadMs = 5000;

signals:
    void loaded(bool ok);

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void use(PageBackend *backend);
    void releaseWhenIdle();
    void pageProcessFailed(const QByteArray &bytes, const QByteArray &charset, const QString &place);

    PageEngine &m_engine;
    web::ViewOptions m_options;
    PageBackend *m_backend = nullptr;
    QTimer m_idle;
    QTimer m_startAhead;
};

} // namespace web
