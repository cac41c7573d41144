// Global keys through the desktop portal's GlobalShortcuts interface on the session bus (KDE Plasma's portal, GNOME's from 48).
#include "desktop/PortalGlobalKeys.h"

#include "desktop/Log.h"
#include "desktop/PortalShortcut.h"

#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace desktop {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");

// The portal's names of the commands.
QString idOf(GlobalCommand command)
{
    switch (command) {
    case GlobalCommand::Word: return QStringLiteral("word");
    case GlobalCommand::Reveal: return QStringLiteral("reveal");
    case GlobalCommand::Close: return QStringLiteral("close");
    case GlobalCommand::Known: return QStringLiteral("known");
    case GlobalCommand::Unknown: return QStringLiteral("unknown");
    }
    return {};
}

// A handle comes as a text or as an object path, depending on the portal's version.
QString handleText(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return v.value<QDBusObjectPath>().path();
    return v.toString();
}

} // namespace

PortalGlobalKeys::PortalGlobalKeys(QDBusConnection bus)
    : m_bus(std::move(bus)),
      m_watcher(new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForUnregistration, this))
{
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<PortalShortcutList>();
    // A slot's types are found by name, so the object path's must be known before the first connect.
    qRegisterMetaType<QDBusObjectPath>();
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("Activated"), this,
                  SLOT(activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    // libdbus says so on every connection when its bus goes.
    m_bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                  QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), this,
                  SLOT(busDisconnected()));
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            [this] { fail(QStringLiteral("the portal left the bus")); });
}

PortalGlobalKeys::~PortalGlobalKeys() { closeSession(); }

void PortalGlobalKeys::bind(const QList<GlobalKey> &keys)
{
    m_keys = keys;
    if (m_lost)
        return;
    // A session binds its keys once: new keys take a new session.
    closeSession();
    if (!keys.isEmpty())
        createSession();
}

void PortalGlobalKeys::createSession()
{
    request(QStringLiteral("CreateSession"), {}, SLOT(sessionCreated(uint, QVariantMap)));
}

void PortalGlobalKeys::sessionCreated(uint response, const QVariantMap &results)
{
    stopListening();
    if (response != 0)
        return fail(QStringLiteral("CreateSession answered %1").arg(response));
    m_session = handleText(results.value(QStringLiteral("session_handle")));
    if (m_session.isEmpty())
        return fail(QStringLiteral("CreateSession gave no session"));
    m_bus.connect(kService, m_session, kSession, QStringLiteral("Closed"), this, SLOT(sessionClosed(QVariantMap)));
    bindShortcuts();
}

void PortalGlobalKeys::bindShortcuts()
{
    PortalShortcutList shortcuts;
    for (const GlobalKey &key : std::as_const(m_keys))
        shortcuts << PortalShortcut{idOf(key.command),
                                    {{QStringLiteral("description"), key.description()},
                                     {QStringLiteral("preferred_trigger"), key.portalTrigger()}}};
    // No parent window: the keys are the program's, not one window's.
    request(QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(shortcuts), QString()},
            SLOT(shortcutsBound(uint, QVariantMap)));
}

void PortalGlobalKeys::shortcutsBound(uint response, const QVariantMap &results)
{
    stopListening();
    if (response == 1) { // the user said no
        if (!m_toldDeclined)
            emit problemFound(QStringLiteral("Рабочий стол не разрешил Заучнику глобальные клавиши; слова приходят по "
                                             "таймеру и по щелчку на значке."));
        m_toldDeclined = true;
        return;
    }
    if (response != 0)
        return fail(QStringLiteral("BindShortcuts answered %1").arg(response));
    PortalShortcutList given;
    const QVariant list = results.value(QStringLiteral("shortcuts"));
    if (list.canConvert<QDBusArgument>())
        list.value<QDBusArgument>() >> given;
    for (const GlobalKey &key : std::as_const(m_keys)) {
        bool assigned = false;
        for (const PortalShortcut &s : std::as_const(given))
            assigned = assigned || (s.id == idOf(key.command) &&
                                    !s.properties.value(QStringLiteral("trigger_description")).toString().isEmpty());
        if (assigned || m_told.contains(key.text()))
            continue;
        m_told << key.text();
        emit problemFound(QStringLiteral("Рабочий стол не назначил сочетание %1 («%2»): оно может быть уже занято. "
                                         "Назначить клавишу можно в настройках рабочего стола (комбинации клавиш), "
                                         "остальные глобальные клавиши работают.")
                              .arg(key.text(), key.description()));
    }
}

void PortalGlobalKeys::activated(const QDBusObjectPath &session, const QString &id, qulonglong, const QVariantMap &)
{
    if (m_lost || m_session.isEmpty() || session.path() != m_session)
        return;
    for (const GlobalKey &key : std::as_const(m_keys))
        if (idOf(key.command) == id)
            return trigger(key.command);
}

void PortalGlobalKeys::sessionClosed(const QVariantMap &)
{
    m_session.clear();
    fail(QStringLiteral("the portal closed the session"));
}

void PortalGlobalKeys::busDisconnected() { fail(QStringLiteral("the session bus went away")); }

void PortalGlobalKeys::request(const QString &method, QList<QVariant> arguments, const char *slot)
{
    stopListening();
    // The portal answers on a Request object whose path the caller knows
    // before calling (its unique name and a token of its own), so the answer
    // is listened for before it can come.
    const QString token = QStringLiteral("zauchnik%1").arg(++m_serial);
    const QString sender = m_bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    m_requestPath = kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    m_requestSlot = slot;
    m_bus.connect(kService, m_requestPath, kRequest, QStringLiteral("Response"), this, slot);

    QVariantMap options{{QStringLiteral("handle_token"), token}};
    if (method == QLatin1String("CreateSession"))
        options.insert(QStringLiteral("session_handle_token"), token);
    arguments << options;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call.setArguments(arguments);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, path = m_requestPath, method](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *w;
                if (path != m_requestPath)
                    return; // answered already, or given up
                if (reply.isError())
                    return fail(method + QStringLiteral(": ") + reply.error().message());
                // An older portal names its own Request object.
                const QString given = reply.value().path();
                if (given != path) {
                    const char *slot = m_requestSlot;
                    stopListening();
                    m_requestPath = given;
                    m_requestSlot = slot;
                    m_bus.connect(kService, given, kRequest, QStringLiteral("Response"), this, slot);
                }
            });
}

void PortalGlobalKeys::stopListening()
{
    if (!m_requestPath.isEmpty())
        m_bus.disconnect(kService, m_requestPath, kRequest, QStringLiteral("Response"), this, m_requestSlot);
    m_requestPath.clear();
    m_requestSlot = nullptr;
}

void PortalGlobalKeys::closeSession()
{
    stopListening();
    if (m_session.isEmpty())
        return;
    m_bus.disconnect(kService, m_session, kSession, QStringLiteral("Closed"), this, SLOT(sessionClosed(QVariantMap)));
    // Nothing to wait for: the session and its keys go with it.
    m_bus.send(QDBusMessage::createMethodCall(kService, m_session, kSession, QStringLiteral("Close")));
    m_session.clear();
}

void PortalGlobalKeys::fail(const QString &why)
{
    if (m_lost)
        return;
    m_lost = true;
    qCWarning(lcDesktop) << "the desktop portal's global keys are gone:" << why;
    stopListening();
    emit lost();
}

} // namespace desktop
