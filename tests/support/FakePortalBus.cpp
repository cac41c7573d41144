// A session bus of the test's own with the fake desktop portal on it, for the tests of the portal's global keys.
#include "support/FakePortalBus.h"

#include "support/Doubles.h"

namespace testsupport {

FakePortalBus::FakePortalBus(const QStringList &portalOptions)
{
    m_bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address"});
    if (!m_bus.waitForStarted() || !waitFor([this] { return m_bus.canReadLine(); }))
        return;
    m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    m_portal.setProcessEnvironment(env);
    m_portal.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_portal.start(QStringLiteral(ZAUCH_FAKE_PORTAL), portalOptions);
    if (lineStarting(QStringLiteral("ready")).isEmpty())
        m_portal.kill();
}

FakePortalBus::~FakePortalBus()
{
    quitPortal();
    stopBus();
}

bool FakePortalBus::running() const
{
    return !m_address.isEmpty() && m_bus.state() == QProcess::Running && m_portal.state() == QProcess::Running;
}

QString FakePortalBus::lineStarting(const QString &prefix, int timeoutMs)
{
    QString found;
    waitFor(
        [&] {
            while (found.isEmpty() && m_portal.canReadLine()) {
                const QString line = QString::fromUtf8(m_portal.readLine()).trimmed();
                if (line.startsWith(prefix))
                    found = line;
            }
            return !found.isEmpty();
        },
        timeoutMs);
    return found;
}

void FakePortalBus::tell(const QString &line)
{
    m_portal.write((line + QLatin1Char('\n')).toUtf8());
    // Sent now, also for a test that waits without running the event loop.
    m_portal.waitForBytesWritten();
}

void FakePortalBus::quitPortal()
{
    if (m_portal.state() == QProcess::NotRunning)
        return;
    tell(QStringLiteral("quit"));
    if (!waitFor([this] { return m_portal.state() == QProcess::NotRunning; }))
        m_portal.kill();
    m_portal.waitForFinished();
}

void FakePortalBus::stopBus()
{
    if (m_bus.state() == QProcess::NotRunning)
        return;
    m_bus.terminate();
    if (!m_bus.waitForFinished(3000))
        m_bus.kill();
    m_bus.waitForFinished();
}

} // namespace testsupport
