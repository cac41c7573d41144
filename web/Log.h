// The log category of the program's web pages: "zauchnik.web".
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcWeb)
