// The "Настройки времени" group on the main window: when the lesson shows words.
#include "settings/hiChildGroupBox_E441B8.h"

#include "platform/Fonts.h"
#include "settings/hiInlineCode_E5ACC0.h"

TClassChildGroupBox_E441B8::TClassChildGroupBox_E441B8(QWidget *mainWindow) : QGroupBox(mainWindow)
{
    setTitle(QStringLiteral("Настройки времени"));
    setFont(platform::msSansSerif(8));
    setGeometry(5, 35, 225, 145);
    logic = new ThiInlineCode_E5ACC0(this);
    logic->GroupBox = [this] { return this; };
}
