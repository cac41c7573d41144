// The statistics chart told in words, for a screen reader: the days' totals and the busiest day.
#pragma once
#include "statistics/StatisticsLog.h"

#include <QString>
#include <vector>

namespace statistics {

// What the chart of these days shows, in one Russian sentence.
QString chartSummary(const std::vector<DayCounts> &days);

} // namespace statistics
