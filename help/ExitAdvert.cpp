// The exit-time advertisement: sometimes opens an advertising page when the main window closes.
#include "help/ExitAdvert.h"

#include "help/Adverts.h"
#include "help/DeveloperSite.h"
#include "files/Random.h"
#include "desktop/Services.h"

namespace help {

ExitAdvert::ExitAdvert(QObject *parent) : QObject(parent) { files::Random::seedFromTime(); }

void ExitAdvert::openSometimes()
{
    if (const auto page = drawExitPage())
        desktop::desktop().open(DeveloperSite::advertAddress(*page)); // a failure is not reported
}

} // namespace help
