// The "Настройки времени" group on the main window: when the lesson shows words.
#pragma once
#include <QGroupBox>

namespace settings {
class TimeSettingsLogic;
}

namespace settings {

class TimeSettingsBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TimeSettingsBox(QWidget *mainWindow);

    // Builds and runs the controls inside the group.
    TimeSettingsLogic *logic = nullptr;
};

} // namespace settings
