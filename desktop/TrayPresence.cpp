// The lesson's place on the desktop: the tray icon, or the stand-in window where there is no notification area.
#include "desktop/TrayPresence.h"

#include "desktop/ProgramIcon.h"
#include "desktop/TrayStandIn.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QTimer>

namespace desktop {

TrayPresence::TrayPresence(QWidget *owner, QMenu *menu, QAction *newWord, QAction *showProgram, QAction *exitProgram,
                           QObject *parent)
    : QObject(parent), m_owner(owner), m_menu(menu), m_newWord(newWord), m_showProgram(showProgram), m_exit(exitProgram)
{}

TrayPresence::~TrayPresence()
{
    if (m_icon)
        m_icon->hide();
    delete m_standIn;
}

namespace {

// A StatusNotifierItem host is on the session bus: Qt's icon is then one of
// its items, and the host draws the icon's menu from what the program tells
// it over the bus (as Qt decides when the first icon is made).
bool statusNotifierHost()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(watcher))
        return false;
    QDBusMessage get =
        QDBusMessage::createMethodCall(watcher, QStringLiteral("/StatusNotifierWatcher"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << watcher << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 2000);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

} // namespace

QSystemTrayIcon *TrayPresence::icon()
{
    if (m_icon)
        return m_icon;
    // A host's menus know no bold type: the default item carries the
    // program's picture there, the one the icon's click stands for.
    if (m_menu->defaultAction() && statusNotifierHost())
        m_menu->defaultAction()->setIcon(programIcon());
    m_icon = new QSystemTrayIcon(programIcon(), this);
    m_icon->hide();
    m_icon->setContextMenu(m_menu); // a right click pops it up where the mouse is
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // The right button's menu is the icon's own context menu.
        if (reason == QSystemTrayIcon::Trigger)
            emit iconClicked();
    });
    return m_icon;
}

bool TrayPresence::isShown() const { return (m_icon && m_icon->isVisible()) || (m_standIn && m_standIn->isVisible()); }

void TrayPresence::show(const QString &tip)
{
    icon()->setToolTip(tip);
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_icon->show();
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
        return;
    }
    // No notification area on this desktop: the stand-in window takes the icon's place.
    if (!m_standIn) {
        m_standIn = new TrayStandIn(m_owner, m_menu, m_newWord, m_showProgram, m_exit);
        connect(m_standIn, &TrayStandIn::iconClicked, this, &TrayPresence::iconClicked);
    }
    m_standIn->setTip(tip);
    m_standIn->showInCorner();
}

bool TrayPresence::tell(const QString &title, const QString &text)
{
    if (!m_icon || !m_icon->isVisible() || !QSystemTrayIcon::supportsMessages())
        return false;
    // An icon just shown has no place in the notification area yet, and a
    // message drawn by Qt beside it would have nowhere to go: it waits for
    // the place, a few seconds at most (a host that draws notifications
    // itself never tells one).
    auto *wait = new QTimer(this);
    wait->setInterval(250);
    connect(wait, &QTimer::timeout, this, [this, wait, title, text, tries = 0]() mutable {
        if (m_icon->geometry().isEmpty() && ++tries < 12)
            return;
        wait->deleteLater();
        wait->stop();
        if (m_icon->isVisible())
            m_icon->showMessage(title, text, QSystemTrayIcon::Information, 15000);
    });
    wait->start();
    return true;
}

void TrayPresence::hide()
{
    qApp->removeEventFilter(this);
    if (m_icon)
        m_icon->hide();
    if (m_standIn)
        m_standIn->hide();
}

void TrayPresence::setTip(const QString &tip)
{
    if (m_icon)
        m_icon->setToolTip(tip);
    if (m_standIn)
        m_standIn->setTip(tip);
}

bool TrayPresence::eventFilter(QObject *watched, QEvent *event)
{
    // The icon is drawn by Qt's own widget where the notification area takes
    // in windows; the pointer entering it is the pointer on the icon.
    if (event->type() == QEvent::Enter && watched->isWidgetType() &&
        qstrcmp(watched->metaObject()->className(), "QSystemTrayIconSys") == 0)
        emit pointerEntered();
    return false;
}

} // namespace desktop
