// Counts the words of a lesson into the statistics file as they are shown and their translations revealed.
#include "statistics/StatisticsCounter.h"

#include "files/Clock.h"

#include <cstdio>

namespace statistics {

StatisticsCounter::StatisticsCounter(const QString &path, files::Clock &clock, QObject *parent)
    : QObject(parent), m_log(path), m_clock(clock)
{
}

QDate StatisticsCounter::today() const { return m_clock.now().date(); }

void StatisticsCounter::countShown(const QString &dictionary) { count(dictionary, StatisticsLog::Event::Shown); }

void StatisticsCounter::countRevealed(const QString &dictionary)
{
    count(dictionary, StatisticsLog::Event::Revealed);
}

void StatisticsCounter::count(const QString &dictionary, StatisticsLog::Event event)
{
    if (dictionary.isEmpty())
        return;
    if (m_log.count(dictionary, event, today())) {
        emit counted();
        return;
    }
    if (!m_failureTold) {
        m_failureTold = true;
        std::fprintf(stderr, "zauchnik: %s\n", qPrintable(m_log.lastError()));
    }
}

} // namespace statistics
