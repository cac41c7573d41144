// The advert button's page opener: opens a randomly chosen advertising page of the developer site.
#include "help/AdvertPageOpener.h"

#include "help/Adverts.h"
#include "help/DeveloperSite.h"
#include "files/Random.h"
#include "desktop/Services.h"

namespace help {

AdvertPageOpener::AdvertPageOpener(QObject *parent) : QObject(parent) { files::Random::seedFromTime(); }

void AdvertPageOpener::openAdvert()
{
    // The browser's answer does not matter: nothing is reported.
    desktop::desktop().open(DeveloperSite::advertAddress(drawPage()));
}

} // namespace help
