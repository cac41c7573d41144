// The online dictionaries window: fetches the developer site's list of dictionaries and shows it.
#include "online/hiChildForm_E22E18.h"

#include "platform/Persistence.h"

static const QString kPersist = QStringLiteral("left=dLeft\r\ntop=dTop");

TClassChildForm_E22E18::TClassChildForm_E22E18(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setWindowTitle(QStringLiteral("Словари"));
    hide();
    platform::loadPersistence(this, kPersist, QStringLiteral("Форма"));
}

TClassChildForm_E22E18::~TClassChildForm_E22E18()
{
    platform::savePersistence(this, kPersist, QStringLiteral("Форма"));
}

void TClassChildForm_E22E18::doShow()
{
    show();
    raise();
    activateWindow();
}
