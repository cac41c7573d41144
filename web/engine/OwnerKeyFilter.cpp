// The keys a view's owner takes from its page: caught on their way into the web view and handed over.
#include "web/engine/OwnerKeyFilter.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>

namespace web::engine {

OwnerKeyFilter::OwnerKeyFilter(QWidget *webView, QList<QKeyCombination> keys,
                               std::function<void(QKeyCombination)> onKey)
    : QObject(webView), m_webView(webView), m_keys(std::move(keys)), m_onKey(std::move(onKey))
{
    webView->installEventFilter(this);
    for (QObject *child : webView->children())
        if (child->isWidgetType())
            child->installEventFilter(this);
}

QKeyCombination OwnerKeyFilter::keyOf(const QKeyEvent &e)
{
    Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    if (e.key() == Qt::Key_Backtab)
        mods &= ~Qt::ShiftModifier;
    return QKeyCombination(mods, Qt::Key(e.key()));
}

bool OwnerKeyFilter::eventFilter(QObject *watched, QEvent *e)
{
    // The widget that takes the page's keys is the web view's child, and a
    // new one comes with each new renderer.
    if (watched == m_webView && e->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(e)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
        return false;
    }
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(e);
    const QKeyCombination k = keyOf(*key);
    if (!m_keys.contains(k))
        return false;
    // The engine takes typed text through the input method while a text field has the focus.
    const bool typing =
        watched->isWidgetType() && static_cast<QWidget *>(watched)->testAttribute(Qt::WA_InputMethodEnabled);
    const bool wayOut =
        k.key() == Qt::Key_Escape || k.key() == Qt::Key_Tab || k.key() == Qt::Key_Backtab || k.key() == Qt::Key_Menu;
    if (typing && !wayOut) {
        if (e->type() == QEvent::ShortcutOverride)
            key->accept(); // the field's, before any shortcut of the owner's window
        return false;
    }
    // Not offered to the page as an override: the owner's shortcuts, where
    // its window holds the view, answer it; the press, should it come, is handed over.
    if (e->type() == QEvent::KeyPress)
        m_onKey(k);
    return true;
}

} // namespace web::engine
