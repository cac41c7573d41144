// The pop-up window that shows one word of a lesson.
#include "lesson/hiChildForm_E6E5CC.h"

#include "platform/Persistence.h"

static const QString kPersist = QStringLiteral("left=wLeft\r\ntop=wTop\r\nwidth=wWidth\r\nheight=wHeight");

TClassChildForm_E6E5CC::TClassChildForm_E6E5CC(QWidget *owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("popup"));
    setGeometry(35, 105, 430, 220);
    hide();
    platform::loadPersistence(this, kPersist, QStringLiteral("Форма"));
}

TClassChildForm_E6E5CC::~TClassChildForm_E6E5CC()
{
    platform::savePersistence(this, kPersist, QStringLiteral("Форма"));
}

void TClassChildForm_E6E5CC::doShowWord(const QByteArray &, const QByteArray &)
{
    show();
    raise();
    activateWindow();
}
