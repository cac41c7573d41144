// Whether the person at the screen has just acted on a web view: a press of a mouse button or a key, or a menu command.
#include "web/engine/UserGesture.h"

#include <QChildEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace web::engine {

UserGesture::UserGesture(QWidget *view) : QObject(view) { watch(view); }

void UserGesture::watch(QObject *object)
{
    if (!object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject *child : object->children())
        watch(child);
}

void UserGesture::grant() { m_since.start(); }

bool UserGesture::take()
{
    const bool recent = m_since.isValid() && m_since.elapsed() <= kWindowMs;
    m_since.invalidate();
    return recent;
}

bool UserGesture::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
        // Only what the window system delivers arrives here; a key held down
        // repeats, but gives no more than a press does.
        if (!(event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->isAutoRepeat()))
            grant();
        break;
    case QEvent::ChildAdded:
    case QEvent::ChildPolished: watch(static_cast<QChildEvent *>(event)->child()); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace web::engine
