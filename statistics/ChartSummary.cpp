// The statistics charts told in words, for a screen reader: the days' totals and the busiest day, the forecast's total and fullest day.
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

QString forecastSummary(QDate first, const std::vector<long long> &due)
{
    long long total = 0;
    size_t fullest = 0;
    for (size_t i = 0; i < due.size(); ++i) {
        total += due[i];
        if (due[i] > due[fullest])
            fullest = i; // the earliest of equal days
    }
    const QString span = QStringLiteral("На %1 дней вперёд").arg(due.size());
    if (total == 0)
        return span + QStringLiteral(": слов к повторению нет.");
    return QStringLiteral("%1: слов к повторению — %2, из них сегодня — %3. Больше всего — %4, %5.")
        .arg(span)
        .arg(total)
        .arg(due.empty() ? 0 : due[0])
        .arg(due[fullest])
        .arg(first.addDays(qint64(fullest)).toString(QStringLiteral("dd.MM")));
}

QString retentionText(long long due, long long known, int days)
{
    if (due <= 0)
        return QStringLiteral("Доля вспомненного за %1 дней: повторений в срок ещё не было.").arg(days);
    return QStringLiteral("Доля вспомненного за %1 дней: %2 % — «Знаю» в %3 из %4 повторений в срок.")
        .arg(days)
        .arg(qRound(100.0 * double(known) / double(due)))
        .arg(known)
        .arg(due);
}

} // namespace statistics
