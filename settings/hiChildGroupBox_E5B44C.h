// The "Настройки показа" group on the main window: how the lesson picks and presents words.
#pragma once
#include <QGroupBox>

class ThiInlineCode_E515F0;

class TClassChildGroupBox_E5B44C : public QGroupBox {
    Q_OBJECT
public:
    explicit TClassChildGroupBox_E5B44C(QWidget *mainWindow);

    // Builds and runs the controls inside the group.
    ThiInlineCode_E515F0 *logic = nullptr;
};
