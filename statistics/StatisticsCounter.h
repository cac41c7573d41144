// Counts the words of a lesson into the progress file as they are shown and their translations revealed, taking in the older statistics file once.
#pragma once
#include "progress/ProgressFile.h"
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
    // left as it was); clock: whose date a count falls on. The file is let
    // go after idleCloseMs without a count, and opened again for the next.
    StatisticsCounter(const QString &progressPath, const QString &oldFile, files::Clock &clock,
                      QObject *parent = nullptr,
                      int idleCloseMs = progress::ProgressFile::kIdleCloseMs);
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

    // The progress file, opened when needed (again after a failure, and
    // after it was let go); null when it cannot be used, failure() saying
    // why. Good until control goes back to the event loop.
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
    void takeInOldFile(progress::ProgressStore &store);
    void failed(const QString &why);

    QString m_oldFile;
    files::Clock &m_clock;
    std::unique_ptr<progress::ProgressFile> m_file; // none without a path
    bool m_oldFileTaken = false;
    QString m_failure;
    QString m_importProblem;
    bool m_failureTold = false;
};

} // namespace statistics
