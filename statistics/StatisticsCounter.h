// Counts the words of a lesson into the statistics file as they are shown and their translations revealed.
#pragma once
#include "statistics/StatisticsLog.h"

#include <QDate>
#include <QObject>
#include <QString>

namespace files {
class Clock;
}

namespace statistics {

class StatisticsCounter : public QObject {
    Q_OBJECT
public:
    // path: the statistics file; clock: whose date a count falls on.
    StatisticsCounter(const QString &path, files::Clock &clock, QObject *parent = nullptr);
    StatisticsLog &log() { return m_log; }
    // The day a count falls on now: the local date.
    QDate today() const;
    // Why the last count failed (files::statisticsNotWrittenText), empty
    // when it reached the file. The lesson goes on either way: the
    // statistics window shows the reason, and the first failure of a run
    // goes to the log.
    const QString &failure() const { return m_failure; }

public slots:
    // A word of the dictionary at this path was shown; its translation was revealed.
    // Nothing is counted for a word without a dictionary.
    void countShown(const QString &dictionary);
    void countRevealed(const QString &dictionary);

signals:
    // After each count that reached the file.
    void counted();

private:
    void count(const QString &dictionary, StatisticsLog::Event event);

    StatisticsLog m_log;
    files::Clock &m_clock;
    QString m_failure;
    bool m_failureTold = false;
};

} // namespace statistics
