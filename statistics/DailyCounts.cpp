// The words shown and translations revealed, counted per day and dictionary, and the sums the statistics window draws.
#include "statistics/DailyCounts.h"

#include <algorithm>

namespace statistics {

namespace {

long long saturatingAdd(long long a, long long b)
{
    return std::min(a + b, kMaxCount); // two counts of at most 15 digits never overflow
}

} // namespace

Counts &Counts::operator+=(const Counts &o)
{
    shown = saturatingAdd(shown, o.shown);
    revealed = saturatingAdd(revealed, o.revealed);
    return *this;
}

std::vector<DayCounts> lastDays(const Tally &tally, QDate last, int days)
{
    std::vector<DayCounts> out;
    if (days <= 0 || !last.isValid())
        return out;
    out.resize(size_t(days));
    for (int i = 0; i < days; ++i)
        out[size_t(i)].day = last.addDays(i - (days - 1));
    const QDate first = out.front().day;
    for (auto it = tally.lower_bound({first, QString()}); it != tally.end() && it->first.first <= last; ++it)
        out[size_t(first.daysTo(it->first.first))].counts += it->second;
    return out;
}

std::vector<DictionaryCounts> totalsByDictionary(const Tally &tally)
{
    std::map<QString, Counts> sums;
    for (const auto &[key, counts] : tally)
        sums[key.second] += counts;
    std::vector<DictionaryCounts> out;
    out.reserve(sums.size());
    for (const auto &[dictionary, counts] : sums)
        out.push_back({dictionary, counts});
    std::stable_sort(out.begin(), out.end(), [](const DictionaryCounts &a, const DictionaryCounts &b) {
        return a.counts.shown > b.counts.shown;
    });
    return out;
}

} // namespace statistics
