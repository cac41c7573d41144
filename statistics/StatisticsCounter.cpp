// Counts the words of a lesson into the progress file as they are shown and their translations revealed, taking in the older statistics file once.
#include "statistics/StatisticsCounter.h"

#include "files/Clock.h"
#include "files/FailureText.h"
#include "progress/ProgressFile.h"
#include "statistics/Log.h"
#include "statistics/StatisticsLog.h"

#include <QFileInfo>

namespace statistics {

namespace {

// The name the older file's taking-in is remembered by in the progress file.
const QString kOldFileImport = QStringLiteral("Статистика.txt");

} // namespace

StatisticsCounter::StatisticsCounter(const QString &progressPath, const QString &oldFile, files::Clock &clock,
                                     QObject *parent, int idleCloseMs)
    : QObject(parent), m_oldFile(oldFile), m_clock(clock)
{
    // A count lost with a crash of the whole system is not worth the wait
    // for the disk at every word.
    if (!progressPath.isEmpty())
        m_file = std::make_unique<progress::ProgressFile>(progressPath, progress::ProgressFile::Durability::Relaxed,
                                                          idleCloseMs);
}

StatisticsCounter::~StatisticsCounter() = default;

QDate StatisticsCounter::today() const { return m_clock.now().date(); }

QDateTime StatisticsCounter::now() const { return m_clock.now(); }

progress::ProgressStore *StatisticsCounter::store()
{
    if (!m_file) {
        failed(QStringLiteral("Статистика не ведётся: нет папки для файла прогресса."));
        return nullptr;
    }
    progress::ProgressStore *opened = m_file->store();
    if (!opened) {
        failed(QStringLiteral("Статистика не ведётся: %1").arg(m_file->problem()));
        return nullptr;
    }
    if (!m_oldFileTaken) {
        m_oldFileTaken = true;
        takeInOldFile(*opened);
    }
    return opened;
}

void StatisticsCounter::takeInOldFile(progress::ProgressStore &store)
{
    if (m_oldFile.isEmpty() || !QFileInfo(m_oldFile).exists())
        return;
    const files::Outcome<Tally> read = StatisticsLog(m_oldFile).read();
    if (!read) {
        m_importProblem = files::statisticsNotReadText(read.failure());
        qCWarning(lcStatistics).noquote() << m_importProblem;
        return;
    }
    std::vector<progress::ProgressStore::DailyCount> rows;
    rows.reserve(read->size());
    for (const auto &[key, counts] : *read)
        rows.push_back({key.first, key.second, counts.shown, counts.revealed});
    if (store.importOnce(kOldFileImport, rows) == progress::ProgressStore::Import::Failed) {
        m_importProblem = store.problem();
        qCWarning(lcStatistics).noquote() << m_importProblem;
        return;
    }
    m_importProblem.clear();
}

Tally StatisticsCounter::tally()
{
    Tally out;
    if (progress::ProgressStore *s = store())
        for (const progress::ProgressStore::DailyCount &d : s->daily())
            out[{d.day, d.dictionary}] += Counts{d.shown, d.revealed};
    return out;
}

void StatisticsCounter::countShown(const QString &dictionary) { count(dictionary, true); }

void StatisticsCounter::countRevealed(const QString &dictionary) { count(dictionary, false); }

void StatisticsCounter::count(const QString &dictionary, bool shown)
{
    if (dictionary.isEmpty())
        return;
    progress::ProgressStore *s = store();
    if (!s)
        return;
    if (!s->count(dictionary, today(), shown ? 1 : 0, shown ? 0 : 1)) {
        failed(s->problem());
        return;
    }
    m_failure.clear();
    emit counted();
}

void StatisticsCounter::failed(const QString &why)
{
    m_failure = why;
    if (!m_failureTold) {
        m_failureTold = true;
        qCWarning(lcStatistics).noquote() << m_failure;
    }
}

} // namespace statistics
