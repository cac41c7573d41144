// The page of the program's own documents, the words of a lesson: what a word may load and do, as its policy says.
#pragma once
#include "web/WordPagePolicy.h"
#include "web/engine/RequestGate.h"

#include <QWebEnginePage>

namespace web::engine {

// A dictionary is content that anyone may have written, so its page may run
// scripts, but only inside itself: it reaches no network and no file but the
// pictures, style sheets and sounds of its own folder (WordPagePolicy
// decides each request and each navigation), opens no dialog, window or
// other page, and cannot hold the program up.
class WordPage : public QWebEnginePage {
public:
    WordPage(QWebEngineProfile *profile, QObject *parent);

    // The document about to be loaded, and the folder whose files it may show.
    void expect(const QUrl &url, const QString &folder);

protected:
    QWebEnginePage *createWindow(WebWindowType) override;

    // Dialogs are not shown: the page gets at once what the box's default
    // button would give (OK; "leave" for a page that asks before it goes).
    void javaScriptAlert(const QUrl &, const QString &) override {}
    bool javaScriptConfirm(const QUrl &, const QString &) override { return true; }
    bool javaScriptPrompt(const QUrl &, const QString &, const QString &defaultValue, QString *result) override;
    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override { return {}; }

    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    WordPagePolicy m_policy;
    RequestGate m_gate{m_policy};
};

} // namespace web::engine
