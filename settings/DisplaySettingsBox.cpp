// The "Настройки показа" group on the main window: how the lesson picks and presents words.
#include "settings/DisplaySettingsBox.h"

#include "platform/Fonts.h"
#include "settings/DisplaySettingsLogic.h"

namespace settings {

DisplaySettingsBox::DisplaySettingsBox(QWidget *mainWindow) : QGroupBox(mainWindow)
{
    setTitle(QStringLiteral("Настройки показа"));
    setFont(platform::msSansSerif(8));
    setGeometry(240, 35, 175, 145);
    logic = new DisplaySettingsLogic(this);
    logic->GroupBox = [this] { return this; };
}

} // namespace settings
