// The dictionary editor window, with its tool bar, word table and mask field.
#include "editor/hiChildForm_E3D4FC.h"

#include "platform/Persistence.h"

static const QString kPersist = QStringLiteral("left=eLeft\r\ntop=eTop\r\nwidth=eWidth\r\nheight=eHeight");

TClassChildForm_E3D4FC::TClassChildForm_E3D4FC(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setWindowTitle(QStringLiteral("Редактор"));
    hide();
    platform::loadPersistence(this, kPersist, QStringLiteral("Форма"));
}

TClassChildForm_E3D4FC::~TClassChildForm_E3D4FC()
{
    platform::savePersistence(this, kPersist, QStringLiteral("Форма"));
}

void TClassChildForm_E3D4FC::doShow()
{
    show();
    raise();
    activateWindow();
}
