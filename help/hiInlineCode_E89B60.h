// The advert button's page opener: opens a randomly chosen advertising page of the developer site.
#pragma once
#include <QObject>

class ThiInlineCode_E89B60 : public QObject {
    Q_OBJECT
public:
    // Seeds the shared random generator from the time of day.
    explicit ThiInlineCode_E89B60(QObject *parent = nullptr);

public slots:
    // Opens "/adv/adv-N.html" of the site, N = Round(r * 99), in the browser.
    void doOpenAdvert();
};
