// What shows the pages of an HtmlView: the web engine in this process, or a page process of the view's own.
#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;

namespace web {

// The view decides when (on first use, ahead of a foreseen page, after being
// out of sight a while); the backend does it in its own way. Nothing is made
// before start().
class PageBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Makes what shows the page: the web view, or the page process (started
    // again when it had ended). Harmless when it is there.
    virtual void start() = 0;
    // What shows the page: the web view (a QWebEngineView), or the page
    // process's window; null before start, while the process has not yet
    // given its window, and when the web module cannot be loaded.
    virtual QWidget *view() const = 0;
    // Replaces the page (HtmlView::setDocument says what the arguments are).
    virtual void setDocument(const QByteArray &bytes, const QByteArray &charset, const QString &place) = 0;
    // The URL the current document is served under; empty while none is known.
    virtual QUrl documentUrl() const = 0;
    // Runs a script in the page; done hears its value (an invalid one when there is no page).
    virtual void evaluate(const QString &script, std::function<void(const QVariant &)> done) = 0;
    // The page's own menu commands (see web::View).
    virtual void triggerAction(int webAction) = 0;
    virtual void saveLink(const QUrl &link) = 0;

    // A page process runs, which may be let go while the view is out of sight.
    virtual bool running() const = 0;
    // The process's id, 0 when none runs.
    virtual qint64 processId() const = 0;
    // A download goes on in the process: it is not to be let go.
    virtual bool downloading() const = 0;
    // Lets the process go; the page comes back with the next document, or
    // when the view is shown again.
    virtual void release() = 0;
    // The view has come on screen: a page that was let go comes back.
    virtual void shown() = 0;

signals:
    void loaded(bool ok);
};

} // namespace web
