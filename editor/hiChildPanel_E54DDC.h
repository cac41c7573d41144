// The mask strip of the dictionary editor: the label "Маска:" and the field holding the dictionary's display mask.
#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;

class TClassChildPanel_E54DDC : public QWidget {
    Q_OBJECT
public:
    explicit TClassChildPanel_E54DDC(QWidget *parent);

    // Data point EditControl: the mask field itself.
    QLineEdit *EditControl() const { return maskField; }

    QLabel *label = nullptr;
    QLineEdit *maskField = nullptr;
};
