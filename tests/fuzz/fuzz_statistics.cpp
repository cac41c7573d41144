// Fuzz target: the statistics file read from any bytes; a fold keeps every count, and a count appended after any text adds exactly itself.
#include "statistics/StatisticsLog.h"

#include <string>

#define CHECK(c)                                                                                                       \
    do {                                                                                                               \
        if (!(c)) {                                                                                                    \
            __builtin_trap();                                                                                          \
        }                                                                                                              \
    } while (0)

using statistics::Counts;
using statistics::StatisticsLog;
using statistics::Tally;

namespace {

Tally withoutZeros(Tally t)
{
    std::erase_if(t, [](const auto &e) { return e.second == Counts{}; });
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const Tally tally = StatisticsLog::parse(text);
    for (const auto &[key, counts] : tally) {
        CHECK(key.first.isValid() && !key.second.isEmpty());
        CHECK(counts.shown >= 0 && counts.revealed >= 0);
        CHECK(counts.shown <= statistics::kMaxCount && counts.revealed <= statistics::kMaxCount);
    }
    // The fold: one line per day and dictionary, read back the same.
    CHECK(StatisticsLog::parse(StatisticsLog::format(tally)) == withoutZeros(tally));

    // What an append writes after this text (a line cut short closed first).
    const QDate day(2026, 12, 16);
    const QString path = QStringLiteral("/d/слова.txt");
    std::string appended = text;
    if (!text.empty() && text.back() != '\n')
        appended += " \r\n";
    appended += StatisticsLog::line(day, {1, 0}, path);
    Tally expected = tally;
    expected[{day, path}] += Counts{1, 0};
    CHECK(StatisticsLog::parse(appended) == expected);
    return 0;
}
