// The log category of the program's web pages: "zauchnik.web".
#include "web/Log.h"

Q_LOGGING_CATEGORY(lcWeb, "zauchnik.web")
