// The advert button's page opener: opens a randomly chosen advertising page of the developer site.
#pragma once
#include <QObject>

namespace help {

class AdvertPageOpener : public QObject {
    Q_OBJECT
public:
    // Seeds the shared random generator from the time of day.
    explicit AdvertPageOpener(QObject *parent = nullptr);

public slots:
    // Opens "/adv/adv-N.html" of the site, N = Round(r * 99), in the browser.
    void openAdvert();
};

} // namespace help
