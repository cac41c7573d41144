// An HTML view that shows a whole document given as bytes with their charset, and runs its scripts.
#pragma once
#include <QByteArray>
#include <QPointer>
#include <QWebEngineView>
#include <QWidget>

class QWebEngineView;
class QWebEngineProfile;

namespace platform {

// The bytes are served to the web engine through a URL scheme of our own, so
// a document of any size loads (setContent would give up past 2 MB). Each
// document replaces the previous one entirely and leaves no history.
// The web engine is costly to start, so the view inside is created on first
// use (ensureView), not with the widget.
class HtmlView : public QWidget {
    Q_OBJECT
public:
    explicit HtmlView(QWidget *parent = nullptr, QWebEngineProfile *profile = nullptr);
    ~HtmlView() override;

    // Must run before the QApplication is created.
    static void registerScheme();

    // Replaces the page with these bytes. charset: "windows-1251", "utf-8", ...
    void setDocument(const QByteArray &bytes, const QByteArray &charset);
    QWebEngineView *ensureView();
    QWebEngineView *view() const { return m_view; }
    // The URL under which the current document is served.
    QUrl documentUrl() const;
    // For documents that come from the network: they are served as a web
    // origin of their own, without the rights of local content (no local
    // files), so their links and pictures on the web work as on any site.
    void setRemoteDocuments(bool remote) { m_remote = remote; }

signals:
    void onViewCreated(QWebEngineView *view);

private:
    QWebEngineProfile *m_profile;
    QPointer<QWebEngineView> m_view;
    quint64 m_docId = 0;
    bool m_remote = false;
};

} // namespace platform
