// Global keys through the desktop portal's GlobalShortcuts interface on the session bus (KDE Plasma's portal, GNOME's from 48).
#pragma once
#include "desktop/GlobalKeys.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QSet>
#include <QVariantMap>

class QDBusServiceWatcher;

namespace desktop {

// A session of the portal holds the keys: CreateSession, then BindShortcuts
// with each key as the preferred trigger, and Activated for each press. The
// desktop may give other keys than those asked for, or none (when the user
// declines, or a key is its own already): that is told once. When the portal
// cannot be asked, goes away, or the bus itself goes, `lost` says so and
// nothing more comes from here.
class PortalGlobalKeys : public GlobalKeys {
    Q_OBJECT
public:
    explicit PortalGlobalKeys(QDBusConnection bus);
    // Closes the portal's session, and with it the keys.
    ~PortalGlobalKeys() override;

    void bind(const QList<desktop::GlobalKey> &keys) override;

signals:
    void lost();

private slots:
    // The portal's signals: a request's Response, a key pressed, the session or the bus gone.
    void sessionCreated(uint response, const QVariantMap &results);
    void shortcutsBound(uint response, const QVariantMap &results);
    void activated(const QDBusObjectPath &session, const QString &id, qulonglong timestamp, const QVariantMap &options);
    void sessionClosed(const QVariantMap &details);
    void busDisconnected();

private:
    void createSession();
    void bindShortcuts();
    void closeSession();
    // Calls a method that answers through a Request object's Response, heard by `slot`.
    void request(const QString &method, QList<QVariant> arguments, const char *slot);
    void stopListening();
    void fail(const QString &why);

    QDBusConnection m_bus;
    QDBusServiceWatcher *m_watcher;
    QList<GlobalKey> m_keys;
    QString m_session;     // the portal's session handle, while one is open
    QString m_requestPath; // the request being answered, if any
    const char *m_requestSlot = nullptr;
    int m_serial = 0;
    bool m_lost = false;
    QSet<QString> m_told; // keys the desktop did not give, told of already
    bool m_toldDeclined = false;
};

} // namespace desktop
