// Counts the words of a lesson into the statistics file as they are shown and their translations revealed.
#pragma once
#include "statistics/StatisticsLog.h"

#include <QObject>
#include <QString>

namespace statistics {

class StatisticsCounter : public QObject {
    Q_OBJECT
public:
    explicit StatisticsCounter(QObject *parent = nullptr, const QString &path = StatisticsLog::defaultPath());
    StatisticsLog &log() { return m_log; }
    // Why the last count failed, empty when it reached the file. The lesson
    // goes on either way: the statistics window shows the reason, and the
    // first failure of a run goes to the error output.
    const QString &failure() const { return m_log.lastError(); }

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
    bool m_failureTold = false;
};

} // namespace statistics
