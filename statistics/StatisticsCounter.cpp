// Counts the words of a lesson into the statistics file as they are shown and their translations revealed.
#include "statistics/StatisticsCounter.h"

#include "files/Clock.h"
#include "files/FailureText.h"
#include "statistics/Log.h"

namespace statistics {

StatisticsCounter::StatisticsCounter(const QString &path, files::Clock &clock, QObject *parent)
    : QObject(parent), m_log(path), m_clock(clock)
{}

QDate StatisticsCounter::today() const { return m_clock.now().date(); }

void StatisticsCounter::countShown(const QString &dictionary) { count(dictionary, StatisticsLog::Event::Shown); }

void StatisticsCounter::countRevealed(const QString &dictionary) { count(dictionary, StatisticsLog::Event::Revealed); }

void StatisticsCounter::count(const QString &dictionary, StatisticsLog::Event event)
{
    if (dictionary.isEmpty())
        return;
    const files::Outcome<void> written = m_log.count(dictionary, event, today());
    if (written) {
        m_failure.clear();
        emit counted();
        return;
    }
    m_failure = files::statisticsNotWrittenText(written.failure());
    if (!m_failureTold) {
        m_failureTold = true;
        qCWarning(lcStatistics).noquote() << m_failure;
    }
}

} // namespace statistics
