// An HTML view that shows a whole document given as bytes with their charset, and runs its scripts.
#pragma once
#include "platform/WebModule.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

namespace platform {

// Each document replaces the previous one entirely and leaves no history.
// The web engine is costly to start, so the view inside is made on first use
// (ensureView), from the web module loaded then.
class HtmlView : public QWidget {
    Q_OBJECT
public:
    explicit HtmlView(QWidget *parent = nullptr, web::ViewOptions options = {});
    ~HtmlView() override;

    // Replaces the page with these bytes. charset: "windows-1251", "utf-8", ...
    // place: where a local document's relative references point and whose
    // pictures, style sheets and sounds it may show (a dictionary's folder);
    // for a page from the network, the address it came from.
    void setDocument(const QByteArray &bytes, const QByteArray &charset, const QString &place = {});
    // Makes the web view; null when the web module cannot be loaded (the user
    // has then been told, once).
    QWidget *ensureView();
    // The web view (a QWebEngineView), or null before the first use.
    QWidget *view() const;
    // The URL under which the current document is served.
    QUrl documentUrl() const;

    // Where the web module is looked for: beside the executable, else in the
    // installed library folder, unless set.
    static void setModulePath(const QString &path);
    // Loads the web module once; null, with the reason, when it cannot be.
    static web::Module *module(QString *error = nullptr);

signals:
    void loaded(bool ok);

private:
    web::ViewOptions m_options;
    QPointer<QWidget> m_host;
    web::View *m_view = nullptr; // lives as long as m_host
};

} // namespace platform
