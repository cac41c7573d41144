// The advert button's page opener: opens a randomly chosen advertising page of the developer site.
#include "help/AdvertPageOpener.h"

#include "desktop/Opener.h"
#include "files/Random.h"
#include "help/Adverts.h"
#include "help/DeveloperSite.h"

namespace help {

AdvertPageOpener::AdvertPageOpener(const DeveloperSite &site, desktop::Opener &opener, files::Random &random,
                                   QObject *parent)
    : QObject(parent), m_site(site), m_opener(opener), m_random(random)
{
    m_random.seedFromTime();
}

void AdvertPageOpener::openAdvert()
{
    // The browser's answer does not matter: nothing is reported.
    m_opener.open(m_site.advertAddress(drawPage(m_random)));
}

} // namespace help
