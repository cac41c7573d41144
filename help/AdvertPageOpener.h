// The advert button's page opener: opens a randomly chosen advertising page of the developer site.
#pragma once
#include "help/DeveloperSite.h"

#include <QObject>

namespace desktop {
class Opener;
}
namespace files {
class Random;
}

namespace help {

class AdvertPageOpener : public QObject {
    Q_OBJECT
public:
    // Seeds the shared random generator from the time of day.
    AdvertPageOpener(const DeveloperSite &site, desktop::Opener &opener, files::Random &random,
                     QObject *parent = nullptr);

public slots:
    // Opens "/adv/adv-N.html" of the site, N = Round(r * 99), in the browser.
    void openAdvert();

private:
    DeveloperSite m_site;
    desktop::Opener &m_opener;
    files::Random &m_random;
};

} // namespace help
