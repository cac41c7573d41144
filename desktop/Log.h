// The log category of the program's dealings with the desktop: "zauchnik.desktop".
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDesktop)
