// The statistics charts told in words, for a screen reader: the days' totals and the busiest day, the forecast's total and fullest day.
#pragma once
#include "statistics/DailyCounts.h"

#include <QString>
#include <vector>

namespace statistics {

// What the chart of these days shows, in one Russian sentence.
QString chartSummary(const std::vector<DayCounts> &days);
// What the forecast of the words due on each day from `first` shows.
QString forecastSummary(QDate first, const std::vector<long long> &due);
// The retention line: the share of "Знаю" among the answers to words that were due.
QString retentionText(long long due, long long known, int days);

} // namespace statistics
