// The dictionary editor window, with its tool bar, word table and mask field.
#pragma once
#include <QWidget>

class TClassChildForm_E3D4FC : public QWidget {
    Q_OBJECT
public:
    explicit TClassChildForm_E3D4FC(QWidget *owner);
    ~TClassChildForm_E3D4FC() override;

public slots:
    // Shows the window and brings it to the front.
    void doShow();
};
