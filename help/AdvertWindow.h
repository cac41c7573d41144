// The advertising window "Реклама", and the help menu's about box.
#pragma once
#include "help/DeveloperSite.h"

#include <QWidget>

namespace desktop {
class Dialogs;
class Opener;
}
namespace files {
class Random;
}

class QLabel;
class QPushButton;
namespace help {
class AdvertPageOpener;
}

namespace help {

class AdvertWindow : public QWidget {
    Q_OBJECT
public:
    // owner: the main window, which also owns the about box.
    // random: the program's generator, which picks the advertising page.
    AdvertWindow(QWidget *owner, const DeveloperSite &site, desktop::Opener &opener, desktop::Dialogs &dialogs,
                 files::Random &random);

    QLabel *heading() const { return m_heading; }
    QLabel *explanation() const { return m_explanation; }
    QPushButton *siteButton() const { return m_siteButton; }
    QPushButton *advertButton() const { return m_advertButton; }

public slots:
    void showAbout();  // the about box
    void showWindow(); // the advertising window, in front

private:
    QWidget *m_owner;
    DeveloperSite m_site;
    desktop::Opener &m_opener;
    desktop::Dialogs &m_dialogs;
    QLabel *m_heading;
    QLabel *m_explanation;
    QPushButton *m_siteButton;
    QPushButton *m_advertButton;
    AdvertPageOpener *m_advertOpener;
};

} // namespace help
