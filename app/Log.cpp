// The program's own logging category, "zauchnik.app": its start, its folders and how it runs.
#include "app/Log.h"

Q_LOGGING_CATEGORY(lcApp, "zauchnik.app")
