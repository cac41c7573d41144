// The program's icon, read once and shared by every window and the tray.
#include "desktop/ProgramIcon.h"

namespace desktop {

const QIcon &programIcon()
{
    static const QIcon icon(QStringLiteral(":/icon0.png"));
    return icon;
}

} // namespace desktop
