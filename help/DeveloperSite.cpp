// The developer site's address and the developers' e-mail, and the addresses built on the site.
#include "help/DeveloperSite.h"

namespace help {

QString DeveloperSite::builtInAddress() { return QStringLiteral(ZAUCH_SITE_URL); }

QString DeveloperSite::email() { return QStringLiteral(ZAUCH_EMAIL); }

QString DeveloperSite::dictionaryListAddress() const { return m_address + QStringLiteral("/zauch/dict_list.html"); }

QString DeveloperSite::programPageAddress() const { return m_address + QStringLiteral("/zauch.html"); }

QString DeveloperSite::advertAddress(int n) const
{
    return m_address + QStringLiteral("/adv/adv-") + QString::number(n) + QStringLiteral(".html");
}

} // namespace help
