// The advertising window "Реклама", and the help menu's targets: help file and about box.
#include "help/hiChildForm_E88704.h"

TClassChildForm_E88704::TClassChildForm_E88704(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setWindowTitle(QStringLiteral("Реклама"));
    hide();
}

void TClassChildForm_E88704::doHelp() {}
void TClassChildForm_E88704::doAbout() {}

void TClassChildForm_E88704::doShow()
{
    show();
    raise();
    activateWindow();
}
