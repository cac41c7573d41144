// Counting into the progress file: days and dictionaries apart, the older statistics file taken in once and left as it was, a progress file that cannot be used.
#include "statistics/StatisticsCounter.h"
#include "files/Clock.h"
#include "progress/ProgressStore.h"
#include "statistics/StatisticsLog.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using statistics::Counts;
using statistics::StatisticsCounter;
using statistics::StatisticsLog;
using statistics::Tally;
using testsupport::TempDir;

namespace {

struct SetClock : files::Clock {
    QDateTime time{QDate(2026, 12, 14), QTime(23, 59)};
    QDateTime now() override { return time; }
};

const QDate kMon(2026, 12, 14), kTue(2026, 12, 15);
const QString kEnglish = QStringLiteral("/home/user/Словари/Английский - основы.html");
const QString kGerman = QStringLiteral("/home/user/Словари/Немецкий.html");

struct Counting : ::testing::Test {
    TempDir dir;
    SetClock clock;
    QString progressFile = QString::fromStdString(dir.file("Прогресс.sqlite"));
    QString oldFile = QString::fromStdString(dir.file("Статистика.txt"));
};

} // namespace

TEST_F(Counting, DaysAndDictionariesAreCountedApart)
{
    StatisticsCounter counter(progressFile, oldFile, clock);
    int counted = 0;
    QObject::connect(&counter, &StatisticsCounter::counted, [&] { ++counted; });
    EXPECT_TRUE(counter.tally().empty());
    counter.countShown(kEnglish);
    counter.countShown(kEnglish);
    counter.countRevealed(kEnglish);
    counter.countShown(kGerman);
    counter.countShown({}); // a word without a dictionary is not counted
    clock.time = clock.time.addSecs(120); // past midnight: the next day
    counter.countShown(kEnglish);
    EXPECT_EQ(counted, 5);
    EXPECT_TRUE(counter.failure().isEmpty());
    const Tally expected = {{{kMon, kEnglish}, {2, 1}}, {{kMon, kGerman}, {1, 0}}, {{kTue, kEnglish}, {1, 0}}};
    EXPECT_EQ(counter.tally(), expected);
    // Another start reads the same.
    EXPECT_EQ(StatisticsCounter(progressFile, oldFile, clock).tally(), expected);
}

// The counts earlier versions kept in "Статистика.txt" are added once, on
// the first start that opens the progress file; the file stays byte for
// byte, and later starts add nothing more from it.
TEST_F(Counting, TheOlderStatisticsFileIsTakenInOnceAndKept)
{
    const std::string old = StatisticsLog::line(kMon, {5, 2}, kEnglish) + StatisticsLog::line(kMon, {1, 0}, kEnglish) +
                            StatisticsLog::line(kTue, {3, 0}, kGerman) + "2026-12-1"; // a line cut short
    testsupport::writeAll(oldFile.toStdString(), old);
    {
        StatisticsCounter counter(progressFile, oldFile, clock);
        counter.countShown(kEnglish);
        EXPECT_TRUE(counter.importProblem().isEmpty());
        EXPECT_EQ(counter.tally(), (Tally{{{kMon, kEnglish}, {7, 2}}, {{kTue, kGerman}, {3, 0}}}));
    }
    for (int start = 0; start < 2; ++start) {
        StatisticsCounter counter(progressFile, oldFile, clock);
        EXPECT_EQ(counter.tally(), (Tally{{{kMon, kEnglish}, {7, 2}}, {{kTue, kGerman}, {3, 0}}}));
    }
    EXPECT_EQ(testsupport::readAll(oldFile.toStdString()), old);
}

// An older file that is no file (a folder here) is told and left; counting
// goes on all the same.
TEST_F(Counting, AnOlderFileThatCannotBeReadIsToldAndCountingGoesOn)
{
    ASSERT_TRUE(QDir().mkdir(oldFile));
    StatisticsCounter counter(progressFile, oldFile, clock);
    counter.countShown(kEnglish);
    EXPECT_TRUE(counter.importProblem().contains("не перенесена")) << counter.importProblem().toStdString();
    EXPECT_TRUE(counter.failure().isEmpty());
    EXPECT_EQ(counter.tally(), (Tally{{{kMon, kEnglish}, {1, 0}}}));
    EXPECT_TRUE(QFileInfo(oldFile).isDir());
}

// A progress file that cannot be used: nothing is counted, the reason is
// kept for the window, and once the place is free counting goes on.
TEST_F(Counting, AProgressFileThatCannotBeUsedIsToldUntilItCanBe)
{
    ASSERT_TRUE(QDir().mkdir(progressFile));
    StatisticsCounter counter(progressFile, oldFile, clock);
    int counted = 0;
    QObject::connect(&counter, &StatisticsCounter::counted, [&] { ++counted; });
    counter.countShown(kEnglish);
    EXPECT_EQ(counted, 0);
    EXPECT_TRUE(counter.failure().contains("Статистика не ведётся")) << counter.failure().toStdString();
    EXPECT_TRUE(counter.failure().contains("папка")) << counter.failure().toStdString();
    EXPECT_TRUE(counter.tally().empty());

    ASSERT_TRUE(QDir().rmdir(progressFile));
    counter.countShown(kEnglish);
    EXPECT_EQ(counted, 1);
    EXPECT_TRUE(counter.failure().isEmpty());
    EXPECT_EQ(counter.tally(), (Tally{{{kMon, kEnglish}, {1, 0}}}));
    struct stat st {};
    ASSERT_EQ(::stat(progressFile.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u); // the learner's own
}
