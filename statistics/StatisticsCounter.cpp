// Counts the words of a lesson into the statistics file as they are shown and their translations revealed.
#include "statistics/StatisticsCounter.h"

#include <cstdio>

namespace statistics {

StatisticsCounter::StatisticsCounter(QObject *parent, const QString &path) : QObject(parent), m_log(path) {}

void StatisticsCounter::countShown(const QString &dictionary) { count(dictionary, StatisticsLog::Event::Shown); }

void StatisticsCounter::countRevealed(const QString &dictionary)
{
    count(dictionary, StatisticsLog::Event::Revealed);
}

void StatisticsCounter::count(const QString &dictionary, StatisticsLog::Event event)
{
    if (dictionary.isEmpty())
        return;
    if (m_log.count(dictionary, event, StatisticsLog::today())) {
        emit counted();
        return;
    }
    if (!m_failureTold) {
        m_failureTold = true;
        std::fprintf(stderr, "zauchnik: %s\n", qPrintable(m_log.lastError()));
    }
}

} // namespace statistics
