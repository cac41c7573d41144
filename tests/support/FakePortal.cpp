// A stand-in for the desktop portal's GlobalShortcuts interface, on the session bus its environment names, driven through its standard input and reporting on its output.
//
// Options: "--taken TRIGGER" gives that trigger no key (as a desktop whose key
// it is already); "--decline" answers BindShortcuts as a user who said no;
// "--no-interface" knows no GlobalShortcuts at all (a portal without it).
// Input lines: "activate ID" presses a bound shortcut, "close-session" closes
// the session from the portal's side, "quit" leaves the bus. Output lines:
// "ready", "session PATH", "bound ID=TRIGGER ...", "closed PATH".
#include "desktop/PortalShortcut.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

class FakePortal : public QDBusVirtualObject {
public:
    QString taken;
    bool decline = false;
    bool noInterface = false;
    QString session;

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() == QLatin1String("org.freedesktop.portal.Session") &&
            message.member() == QLatin1String("Close")) {
            say(QStringLiteral("closed ") + message.path());
            if (message.path() == session)
                session.clear();
            connection.send(message.createReply());
            return true;
        }
        if (noInterface || message.interface() != kInterface)
            return false;
        const QList<QVariant> args = message.arguments();
        const QString sender = message.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
        if (message.member() == QLatin1String("CreateSession")) {
            const QVariantMap options = qdbus_cast<QVariantMap>(args.value(0));
            const QString request = requestPath(sender, options);
            session = kPath + QStringLiteral("/session/") + sender + QLatin1Char('/') +
                      options.value(QStringLiteral("session_handle_token")).toString();
            say(QStringLiteral("session ") + session);
            answer(message, connection, request, 0, {{QStringLiteral("session_handle"), session}});
            return true;
        }
        if (message.member() == QLatin1String("BindShortcuts")) {
            const desktop::PortalShortcutList asked = qdbus_cast<desktop::PortalShortcutList>(args.value(1));
            const QString request = requestPath(sender, qdbus_cast<QVariantMap>(args.value(3)));
            QStringList bound;
            desktop::PortalShortcutList given;
            for (const desktop::PortalShortcut &s : asked) {
                const QString trigger = s.properties.value(QStringLiteral("preferred_trigger")).toString();
                bound << s.id + QLatin1Char('=') + trigger;
                given << desktop::PortalShortcut{
                    s.id, {{QStringLiteral("trigger_description"), trigger == taken ? QString() : trigger}}};
            }
            say(QStringLiteral("bound ") + bound.join(QLatin1Char(' ')));
            answer(message, connection, request, decline ? 1 : 0,
                   {{QStringLiteral("shortcuts"), QVariant::fromValue(given)}});
            return true;
        }
        return false;
    }

private:
    static QString requestPath(const QString &sender, const QVariantMap &options)
    {
        return kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') +
               options.value(QStringLiteral("handle_token")).toString();
    }

    // The method's reply names the request; its Response follows.
    static void answer(const QDBusMessage &message, const QDBusConnection &connection, const QString &request,
                       uint response, const QVariantMap &results)
    {
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QDBusMessage signal = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        signal << response << results;
        QDBusConnection bus = connection;
        QTimer::singleShot(0, [bus, signal]() mutable { bus.send(signal); });
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qDBusRegisterMetaType<desktop::PortalShortcut>();
    qDBusRegisterMetaType<desktop::PortalShortcutList>();
    FakePortal portal;
    const QStringList options = app.arguments();
    for (qsizetype i = 1; i < options.size(); ++i) {
        if (options[i] == QLatin1String("--taken") && i + 1 < options.size())
            portal.taken = options[++i];
        portal.decline = portal.decline || options[i] == QLatin1String("--decline");
        portal.noInterface = portal.noInterface || options[i] == QLatin1String("--no-interface");
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerVirtualObject(kPath, &portal, QDBusConnection::SubPath) || !bus.registerService(kService))
        return 1;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer - 1);
        if (n <= 0)
            return QCoreApplication::quit();
        for (const QString &line : QString::fromUtf8(buffer, int(n)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line == QLatin1String("quit"))
                return QCoreApplication::quit();
            if (line == QLatin1String("close-session") && !portal.session.isEmpty()) {
                QDBusMessage closed = QDBusMessage::createSignal(
                    portal.session, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Closed"));
                closed << QVariantMap();
                bus.send(closed);
            } else if (line.startsWith(QLatin1String("activate "))) {
                QDBusMessage activated = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("Activated"));
                activated << QVariant::fromValue(QDBusObjectPath(portal.session)) << line.mid(9) << qulonglong(0)
                          << QVariantMap();
                bus.send(activated);
            }
        }
    });
    say(QStringLiteral("ready"));
    return app.exec();
}
