// The statistics chart told in words, for a screen reader: the days' totals and the busiest day.
#include "statistics/ChartSummary.h"

namespace statistics {

QString chartSummary(const std::vector<DayCounts> &days)
{
    long long shown = 0, revealed = 0;
    int practised = 0;
    const DayCounts *busiest = nullptr;
    for (const DayCounts &d : days) {
        shown += d.counts.shown;
        revealed += d.counts.revealed;
        if (d.counts.shown > 0 || d.counts.revealed > 0)
            ++practised;
        if (d.counts.shown > 0 && (!busiest || d.counts.shown >= busiest->counts.shown))
            busiest = &d; // the latest of equal days
    }
    const QString span = QStringLiteral("За последние %1 дней").arg(days.size()); // the window's 30
    if (practised == 0)
        return span + QStringLiteral(": слова не показывались.");
    QString text = QStringLiteral("%1: показано слов — %2, открыто переводов — %3, дней с занятиями — %4.")
                       .arg(span)
                       .arg(shown)
                       .arg(revealed)
                       .arg(practised);
    if (busiest)
        text += QStringLiteral(" Больше всего слов за день — %1, %2.")
                    .arg(busiest->counts.shown)
                    .arg(busiest->day.toString(QStringLiteral("dd.MM")));
    return text;
}

} // namespace statistics
