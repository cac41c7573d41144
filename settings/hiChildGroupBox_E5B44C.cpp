// The "Настройки показа" group on the main window: how the lesson picks and presents words.
#include "settings/hiChildGroupBox_E5B44C.h"

#include "platform/Fonts.h"
#include "settings/hiInlineCode_E515F0.h"

TClassChildGroupBox_E5B44C::TClassChildGroupBox_E5B44C(QWidget *mainWindow) : QGroupBox(mainWindow)
{
    setTitle(QStringLiteral("Настройки показа"));
    setFont(platform::msSansSerif(8));
    setGeometry(240, 35, 175, 145);
    logic = new ThiInlineCode_E515F0(this);
    logic->GroupBox = [this] { return this; };
}
