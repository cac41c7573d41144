// The developer site's address and the developers' e-mail, and the addresses built on the site.
#pragma once
#include <QString>

namespace help {

// The one place that knows the site: the build sets it (ZAUCH_SITE_URL,
// ZAUCH_EMAIL); tests may point the site at a server of their own.
class DeveloperSite {
public:
    // Scheme and host, e.g. "http://zauchnik.example.org".
    static QString address();
    static QString email();
    // "/zauch/dict_list.html" on the site: the list of dictionaries.
    static QString dictionaryListAddress();
    // "/zauch.html" on the site: the program's page.
    static QString programPageAddress();
    // "/adv/adv-N.html" on the site.
    static QString advertAddress(int n);

    // Tests only: replaces the built-in address until called with an empty text.
    static void setAddressForTests(const QString &address);
};

} // namespace help
