// The statistics' logging category, "zauchnik.statistics".
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStatistics)
