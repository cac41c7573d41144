// The advertising window "Реклама", and the help menu's targets: help file and about box.
#pragma once
#include <QWidget>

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
    explicit AdvertWindow(QWidget *owner);

    // The elements, for the wiring and for tests.
    QLabel *heading = nullptr;
    QLabel *explanation = nullptr;
    QPushButton *siteButton = nullptr;
    QPushButton *advertButton = nullptr;
    AdvertPageOpener *advertOpener = nullptr;

    static QString helpFile();

public slots:
    void doHelp();  // opens the help file
    void doAbout(); // the about box
    void doShow();  // shows the advertising window

private:
    QWidget *m_owner;
};

} // namespace help
