// Counts the words of a lesson into the progress file as they are shown and their translations revealed, taking in the older statistics file once.
#pragma once
#include "statistics/DailyCounts.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>

namespace files {
class Clock;
}
namespace progress {
class ProgressStore;
}

namespace statistics {

class StatisticsCounter : public QObject {
    Q_OBJECT
public:
    // progressPath: the progress file the counts go to; oldFile: the
    // "Статистика.txt" earlier versions counted into, whose counts are taken
    // into the progress file the first time it is opened (the file itself is
    // left as it was); clock: whose date a count falls on.
    StatisticsCounter(const QString &progressPath, const QString &oldFile, files::Clock &clock,
                      QObject *parent = nullptr);
    ~StatisticsCounter() override;

    // The day a count falls on now: the local date.
    QDate today() const;
    QDateTime now() const;
    // Why the last count or reading failed, empty when it reached the file.
    // The lesson goes on either way: the statistics window shows the reason,
    // and the first failure of a run goes to the log.
    const QString &failure() const { return m_failure; }
    // Why the older statistics file could not be taken in; empty when it was
    // (or there is none).
    const QString &importProblem() const { return m_importProblem; }

    // The progress file, opened when first needed (again after a failure);
    // null when it cannot be used, failure() saying why.
    progress::ProgressStore *store();
    // Everything counted, by day and dictionary.
    Tally tally();

public slots:
    // A word of the dictionary at this path was shown; its translation was revealed.
    // Nothing is counted for a word without a dictionary.
    void countShown(const QString &dictionary);
    void countRevealed(const QString &dictionary);

signals:
    // After each count that reached the file.
    void counted();

private:
    void count(const QString &dictionary, bool shown);
    void takeInOldFile();
    void failed(const QString &why);

    QString m_progressPath;
    QString m_oldFile;
    files::Clock &m_clock;
    std::unique_ptr<progress::ProgressStore> m_store;
    QString m_failure;
    QString m_importProblem;
    bool m_failureTold = false;
};

} // namespace statistics
