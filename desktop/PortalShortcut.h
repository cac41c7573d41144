// One shortcut as the desktop portal's GlobalShortcuts interface takes and gives it: its id and properties, "(sa{sv})" on the bus.
#pragma once
#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace desktop {

struct PortalShortcut {
    QString id;
    // "description" and "preferred_trigger" going; "trigger_description" coming back.
    QVariantMap properties;
};

using PortalShortcutList = QList<PortalShortcut>;

inline QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

inline const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

} // namespace desktop

Q_DECLARE_METATYPE(desktop::PortalShortcut)
