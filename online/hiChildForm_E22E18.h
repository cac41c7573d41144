// The online dictionaries window: fetches the developer site's list of dictionaries and shows it.
#pragma once
#include <QWidget>

class TClassChildForm_E22E18 : public QWidget {
    Q_OBJECT
public:
    explicit TClassChildForm_E22E18(QWidget *owner);
    ~TClassChildForm_E22E18() override;

public slots:
    // Shows the window and brings it to the front.
    void doShow();
};
