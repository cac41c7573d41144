// One page view of the web module: a web view showing the documents it is given, words or pages from the network.
#pragma once
#include "web/View.h"
#include "web/ViewOptions.h"
#include "web/engine/RendererWatch.h"

#include <QTimer>
#include <QWidget>
#include <memory>

class QLabel;
class QWebEngineProfile;
class QWebEngineView;

namespace web::engine {

class DocHandler;
class DocumentStore;
class UserGesture;
class WordPage;

// Each document is kept in the store under a URL of its own and loaded from
// there, replacing the last without a trace. Words follow one another in one
// renderer, as pages of one site; now and then, and for a word held up by the
// last one, the site changes, so that a fresh renderer takes over. A page
// whose renderer dies is shown again once in a fresh one; should that die
// too, or had it gone past its memory (RendererWatch), a short note stands
// in its place until the next document.
class HostedView final : public QWidget, public View {
public:
    // ownProfile: the view's own profile (it goes with the view), or null for
    // the engine's default one. remoteHandler: that profile's handler of
    // pages from the network, told where each comes from.
    HostedView(QWidget *parent, const ViewOptions &options, std::unique_ptr<QWebEngineProfile> ownProfile,
               DocHandler &remoteHandler, DocumentStore &store);
    ~HostedView() override;

    QWidget *widget() override { return this; }
    QWidget *webView() override;
    QUrl documentUrl() const override { return m_docUrl; }
    void setDocument(const QByteArray &bytes, const QByteArray &charset, const QString &place) override;
    void setLoadFinished(std::function<void(bool)> loaded) override { m_loadFinished = std::move(loaded); }
    void evaluate(const QString &script, std::function<void(const QVariant &)> done) override;
    void triggerAction(int webAction) override;
    void saveLink(const QUrl &link) override;
    // The person's last press in the view, or command from the owner's menu:
    // a download the page starts without one is not offered.
    UserGesture &userGesture() { return *m_gesture; }

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    static constexpr int kWordsPerRenderer = 100;
    static constexpr int kCommitWaitMs = 1000;

    void nextSite();
    void loadCurrent();
    void moveToFreshRenderer();
    void rendererEnded(int status);
    void showNote(const QString &text);

    DocumentStore &m_store;
    DocHandler &m_remoteHandler;
    std::unique_ptr<QWebEngineProfile> m_profile;
    QWebEngineView *m_view = nullptr;
    WordPage *m_wordPage = nullptr; // the page of a local view
    UserGesture *m_gesture;
    quint64 m_docId = 0;
    QUrl m_docUrl;
    QString m_path;   // the current document's
    QString m_folder; // the folder whose files it may show
    int m_site = 1;
    int m_wordsInRenderer = 0;
    QTimer m_commitWatch;
    bool m_remote = false;
    std::function<void(bool)> m_loadFinished;
    QLabel *m_note = nullptr;
    RendererWatch m_watch;
    quint64 m_endedForMemory = 0; // the document whose renderer the watch ended
    int m_deathsInRow = 0;        // of the current document's renderers
};

} // namespace web::engine
