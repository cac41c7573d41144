// The advert button's page opener: opens a randomly chosen advertising page of the developer site.
#include "help/AdvertPageOpener.h"

#include "help/Adverts.h"
#include "help/DeveloperSite.h"
#include "platform/Random.h"
#include "platform/Services.h"

namespace help {

AdvertPageOpener::AdvertPageOpener(QObject *parent) : QObject(parent) { platform::Random::seedFromTime(); }

void AdvertPageOpener::openAdvert()
{
    // The browser's answer does not matter: nothing is reported.
    platform::desktop().open(DeveloperSite::advertAddress(drawPage()));
}

} // namespace help
