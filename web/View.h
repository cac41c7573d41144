// One page view made by the web module: a widget showing documents given as bytes, and what is asked of its page.
#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;

namespace web {

// Its widget belongs to the parent it was made with; the View goes with it.
class View {
public:
    virtual ~View() = default;
    virtual QWidget *widget() = 0;
    // The web view itself (a QWebEngineView), for whoever needs its page.
    virtual QWidget *webView() = 0;
    // Replaces the page with these bytes, in this charset, leaving no history.
    // A local document's references resolve against `place`, a dictionary's
    // folder, and files inside it may be shown; without one, none may. A
    // document from the network has the address it came from as its place:
    // its relative links and pictures lead there.
    virtual void setDocument(const QByteArray &bytes, const QByteArray &charset, const QString &place) = 0;
    virtual QUrl documentUrl() const = 0;
    // Hears the end of each load.
    virtual void setLoadFinished(std::function<void(bool ok)> loaded) = 0;
    // Runs a script in the page; done hears its value.
    virtual void evaluate(const QString &script, std::function<void(const QVariant &)> done) = 0;
    // What an item of the page's own context menu does: a QWebEnginePage::WebAction.
    virtual void triggerAction(int webAction) = 0;
    // The menu's "save link": what the link leads to is offered as a download.
    virtual void saveLink(const QUrl &link) = 0;
};

} // namespace web
