// The statistics' logging category, "zauchnik.statistics".
#include "statistics/Log.h"

Q_LOGGING_CATEGORY(lcStatistics, "zauchnik.statistics")
