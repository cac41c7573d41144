// The "Настройки показа" group on the main window: how the lesson picks and presents words.
#pragma once
#include <QGroupBox>

namespace settings {
class DisplaySettingsLogic;
}

namespace settings {

class DisplaySettingsBox : public QGroupBox {
    Q_OBJECT
public:
    explicit DisplaySettingsBox(QWidget *mainWindow);

    // Builds and runs the controls inside the group.
    DisplaySettingsLogic *logic = nullptr;
};

} // namespace settings
