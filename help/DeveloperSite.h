// The developer site's address and the developers' e-mail, and the addresses built on the site.
#pragma once
#include <QString>

namespace help {

// The one place that knows the site: the build sets it (ZAUCH_SITE_URL,
// ZAUCH_EMAIL); a program can be pointed at another (a test server).
class DeveloperSite {
public:
    // The site the build gives.
    DeveloperSite() : m_address(builtInAddress()) {}
    // address: scheme and host, e.g. "http://zauchnik.example.org".
    explicit DeveloperSite(QString address) : m_address(std::move(address)) {}

    // The address the build gives.
    static QString builtInAddress();
    static QString email();

    const QString &address() const { return m_address; }
    // "/zauch/dict_list.html" on the site: the list of dictionaries.
    QString dictionaryListAddress() const;
    // "/zauch.html" on the site: the program's page.
    QString programPageAddress() const;
    // "/adv/adv-N.html" on the site.
    QString advertAddress(int n) const;

private:
    QString m_address;
};

} // namespace help
