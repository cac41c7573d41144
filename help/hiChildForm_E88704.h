// The advertising window "Реклама", and the help menu's targets: help file and about box.
#pragma once
#include <QWidget>

class TClassChildForm_E88704 : public QWidget {
    Q_OBJECT
public:
    explicit TClassChildForm_E88704(QWidget *owner);

public slots:
    void doHelp();  // opens the help file
    void doAbout(); // the about box
    void doShow();  // shows the advertising window
};
