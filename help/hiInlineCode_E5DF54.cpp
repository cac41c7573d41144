// The exit-time advertisement: sometimes opens an advertising page when the main window closes.
#include "help/hiInlineCode_E5DF54.h"

#include "help/Adverts.h"
#include "help/DeveloperSite.h"
#include "platform/Random.h"
#include "platform/Services.h"

ThiInlineCode_E5DF54::ThiInlineCode_E5DF54(QObject *parent) : QObject(parent) { platform::Random::seedFromTime(); }

void ThiInlineCode_E5DF54::doExitAdvert()
{
    if (const auto page = adverts::drawExitPage())
        platform::desktop().open(DeveloperSite::advertAddress(*page)); // a failure is not reported
}
