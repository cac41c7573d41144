// The "Настройки времени" group on the main window: when the lesson shows words.
#pragma once
#include <QGroupBox>

class ThiInlineCode_E5ACC0;

class TClassChildGroupBox_E441B8 : public QGroupBox {
    Q_OBJECT
public:
    explicit TClassChildGroupBox_E441B8(QWidget *mainWindow);

    // Builds and runs the controls inside the group.
    ThiInlineCode_E5ACC0 *logic = nullptr;
};
