// The program's icon, read once and shared by every window and the tray.
#pragma once
#include <QIcon>

namespace desktop {

// Reading the picture costs more than all else a window does when it is made,
// so it is read once (the application must exist).
const QIcon &programIcon();

} // namespace desktop
