// The exit-time advertisement: sometimes opens an advertising page when the main window closes.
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

class ExitAdvert : public QObject {
    Q_OBJECT
public:
    // Seeds the shared random generator from the time of day.
    ExitAdvert(const DeveloperSite &site, desktop::Opener &opener, files::Random &random, QObject *parent = nullptr);

public slots:
    // On about one close in eighteen opens one advertising page in the browser.
    void openSometimes();

private:
    DeveloperSite m_site;
    desktop::Opener &m_opener;
    files::Random &m_random;
};

} // namespace help
