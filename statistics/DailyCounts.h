// The words shown and translations revealed, counted per day and dictionary, and the sums the statistics window draws.
#pragma once
#include <QDate>
#include <QString>
#include <map>
#include <utility>
#include <vector>

namespace statistics {

// The most a count can be (15 digits); sums stop there.
inline constexpr long long kMaxCount = 999'999'999'999'999;

struct Counts {
    long long shown = 0;    // words shown
    long long revealed = 0; // hidden translations revealed
    Counts &operator+=(const Counts &o);
    bool operator==(const Counts &) const = default;
};

// The counts of each day and dictionary (its path).
using Tally = std::map<std::pair<QDate, QString>, Counts>;

// One day of the chart: every dictionary summed.
struct DayCounts {
    QDate day;
    Counts counts;
};
// One dictionary's counts over all its days.
struct DictionaryCounts {
    QString dictionary;
    Counts counts;
};

// The `days` days up to and including `last`, oldest first, each with every
// dictionary's counts summed (0 for a day without any).
std::vector<DayCounts> lastDays(const Tally &tally, QDate last, int days);
// Every dictionary with its counts over all days, the most shown first.
std::vector<DictionaryCounts> totalsByDictionary(const Tally &tally);

} // namespace statistics
