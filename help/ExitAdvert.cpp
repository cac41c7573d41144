// The exit-time advertisement: sometimes opens an advertising page when the main window closes.
#include "help/ExitAdvert.h"

#include "desktop/Opener.h"
#include "files/Random.h"
#include "help/Adverts.h"
#include "help/DeveloperSite.h"

namespace help {

ExitAdvert::ExitAdvert(const DeveloperSite &site, desktop::Opener &opener, files::Random &random, QObject *parent)
    : QObject(parent), m_site(site), m_opener(opener), m_random(random)
{
    m_random.seedFromTime();
}

void ExitAdvert::openSometimes()
{
    if (const auto page = drawExitPage(m_random))
        m_opener.open(m_site.advertAddress(*page)); // a failure is not reported
}

} // namespace help
