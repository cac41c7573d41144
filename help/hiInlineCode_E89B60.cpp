// The advert button's page opener: opens a randomly chosen advertising page of the developer site.
#include "help/hiInlineCode_E89B60.h"

#include "help/Adverts.h"
#include "help/DeveloperSite.h"
#include "platform/Random.h"
#include "platform/Services.h"

ThiInlineCode_E89B60::ThiInlineCode_E89B60(QObject *parent) : QObject(parent) { platform::Random::seedFromTime(); }

void ThiInlineCode_E89B60::doOpenAdvert()
{
    // The browser's answer does not matter: nothing is reported.
    platform::desktop().open(DeveloperSite::advertAddress(adverts::drawPage()));
}
