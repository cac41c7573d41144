// The keys a view's owner takes from its page: caught on their way into the web view and handed over.
#pragma once
#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace web::engine {

// Watches the web view and the widget inside it that takes the keys (made
// anew when the page changes renderer). An owner's key goes to the owner,
// and the page never sees it, unless a text field of the page has the focus:
// that keeps what is typed into it, and lets only the ways out (Esc, Tab,
// Shift+Tab, the menu key) go. Where the owner's window holds the view, its
// shortcuts answer such a key first; this hands over the rest.
class OwnerKeyFilter : public QObject {
public:
    OwnerKeyFilter(QWidget *webView, QList<QKeyCombination> keys, std::function<void(QKeyCombination)> onKey);

    // The key as the owner's shortcuts name it: keypad keys as the others, Shift+Tab as Backtab.
    static QKeyCombination keyOf(const QKeyEvent &e);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QWidget *m_webView;
    QList<QKeyCombination> m_keys;
    std::function<void(QKeyCombination)> m_onKey;
};

} // namespace web::engine
