// The "Настройки времени" group on the main window: when the lesson shows words.
#include "settings/TimeSettingsBox.h"

#include "platform/Fonts.h"
#include "settings/TimeSettingsLogic.h"

namespace settings {

TimeSettingsBox::TimeSettingsBox(QWidget *mainWindow) : QGroupBox(mainWindow)
{
    setTitle(QStringLiteral("Настройки времени"));
    setFont(platform::msSansSerif(8));
    setGeometry(5, 35, 225, 145);
    logic = new TimeSettingsLogic(this);
    logic->GroupBox = [this] { return this; };
}

} // namespace settings
