// The global keys this session offers: the desktop portal's where it has them, X11 key grabs elsewhere, and the grabs again should the portal go.
#include "desktop/SessionGlobalKeys.h"

#include "desktop/Log.h"
#include "desktop/PortalGlobalKeys.h"
#include "desktop/X11GlobalKeys.h"

#include <QDBusError>

namespace desktop {

SessionGlobalKeys::SessionGlobalKeys(bool usePortal, QString busAddress)
    : m_askPortal(usePortal), m_busAddress(std::move(busAddress))
{}

SessionGlobalKeys::~SessionGlobalKeys()
{
    m_current.reset();
    if (!m_connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
}

bool SessionGlobalKeys::throughPortal() const { return qobject_cast<PortalGlobalKeys *>(m_current.get()) != nullptr; }

void SessionGlobalKeys::bind(const QList<GlobalKey> &keys)
{
    m_keys = keys;
    if (!m_current)
        choose();
    if (m_current)
        m_current->bind(keys);
}

void SessionGlobalKeys::choose()
{
    if (m_askPortal) {
        m_askPortal = false; // once: a portal that went does not come back for this run
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!m_busAddress.isEmpty()) {
            m_connectionName = QStringLiteral("zauchnik-portal ") + m_busAddress;
            bus = QDBusConnection::connectToBus(m_busAddress, m_connectionName);
        }
        if (bus.isConnected()) {
            auto portal = std::make_unique<PortalGlobalKeys>(bus);
            connect(portal.get(), &PortalGlobalKeys::lost, this, &SessionGlobalKeys::fallBack);
            return use(std::move(portal));
        }
        qCInfo(lcDesktop) << "no session bus for the desktop portal:" << bus.lastError().message();
    }
    if (X11GlobalKeys::onX11())
        return use(std::make_unique<X11GlobalKeys>());
    if (!m_toldUnavailable)
        emit problemFound(QStringLiteral("Глобальные клавиши на этом рабочем столе недоступны: его портал их не даёт, "
                                         "а X-сервера нет. Слова приходят по таймеру и по щелчку на значке."));
    m_toldUnavailable = true;
}

void SessionGlobalKeys::fallBack()
{
    // Heard from the portal's own signal: it goes once that is done.
    m_current.release()->deleteLater();
    choose();
    if (m_current)
        m_current->bind(m_keys);
}

void SessionGlobalKeys::use(std::unique_ptr<GlobalKeys> keys)
{
    m_current = std::move(keys);
    GlobalKeys *k = m_current.get();
    connect(k, &GlobalKeys::wordRequested, this, &GlobalKeys::wordRequested);
    connect(k, &GlobalKeys::revealRequested, this, &GlobalKeys::revealRequested);
    connect(k, &GlobalKeys::closeRequested, this, &GlobalKeys::closeRequested);
    connect(k, &GlobalKeys::answerRequested, this, &GlobalKeys::answerRequested);
    connect(k, &GlobalKeys::problemFound, this, &GlobalKeys::problemFound);
}

std::unique_ptr<GlobalKeys> makeGlobalKeys() { return std::make_unique<SessionGlobalKeys>(true); }

} // namespace desktop
