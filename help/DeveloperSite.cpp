// The developer site's address and the developers' e-mail, and the addresses built on the site.
#include "help/DeveloperSite.h"

namespace help {

namespace {
QString &overrideAddress()
{
    static QString a;
    return a;
}
} // namespace

QString DeveloperSite::address()
{
    const QString &o = overrideAddress();
    return o.isEmpty() ? QStringLiteral(ZAUCH_SITE_URL) : o;
}

QString DeveloperSite::email() { return QStringLiteral(ZAUCH_EMAIL); }

QString DeveloperSite::dictionaryListAddress() { return address() + QStringLiteral("/zauch/dict_list.html"); }

QString DeveloperSite::programPageAddress() { return address() + QStringLiteral("/zauch.html"); }

QString DeveloperSite::advertAddress(int n)
{
    return address() + QStringLiteral("/adv/adv-") + QString::number(n) + QStringLiteral(".html");
}

void DeveloperSite::setAddressForTests(const QString &address) { overrideAddress() = address; }

} // namespace help
