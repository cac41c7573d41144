// A session bus of the test's own with the fake desktop portal on it, for the tests of the portal's global keys.
#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

// The bus and the portal end with the object (or earlier, when told).
class FakePortalBus {
public:
    // portalOptions: see tests/support/FakePortal.cpp.
    explicit FakePortalBus(const QStringList &portalOptions = {});
    ~FakePortalBus();

    // Both run; the bus's address.
    bool running() const;
    const QString &address() const { return m_address; }
    // Waits for the portal's next line that starts with `prefix` (the lines
    // before it are passed over); empty when none comes in time.
    QString lineStarting(const QString &prefix, int timeoutMs = 5000);
    // A line for the portal's input ("activate word", "quit").
    void tell(const QString &line);
    // The portal leaves the bus and ends.
    void quitPortal();
    // The bus itself ends.
    void stopBus();

private:
    QProcess m_bus;
    QProcess m_portal;
    QString m_address;
};

} // namespace testsupport
