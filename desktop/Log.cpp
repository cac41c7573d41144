// The log category of the program's dealings with the desktop: "zauchnik.desktop".
#include "desktop/Log.h"

Q_LOGGING_CATEGORY(lcDesktop, "zauchnik.desktop")
