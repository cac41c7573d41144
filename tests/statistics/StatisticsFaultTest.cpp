// The statistics file on a full disk: the count fails with a reason, what was counted stays, and counting goes on once there is room.
#include "files/FailureText.h"
#include "statistics/StatisticsLog.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

using statistics::Counts;
using statistics::StatisticsLog;
using statistics::Tally;

TEST(StatisticsFaults, AFullDiskLosesNoCountAlreadyMadeAndCountingGoesOnAfterwards)
{
    testsupport::TempDir d;
    testsupport::SmallDisk disk(d.path(), "64k");
    NEED_MOUNT(disk);
    const QDate day(2026, 12, 16);
    const QString dict = QStringLiteral("/home/user/Словари/Английский - основы.html");
    StatisticsLog log(QString::fromStdString(d.file("Статистика.txt")));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(log.count(dict, StatisticsLog::Event::Shown, day));
    disk.fill();

    // Until the disk is full to the last byte, a line may go in part.
    files::Outcome<void> counted;
    for (int i = 0; i < 100 && counted; ++i)
        counted = log.count(dict, StatisticsLog::Event::Revealed, day);
    ASSERT_FALSE(counted);
    EXPECT_EQ(files::statisticsNotWrittenText(counted.failure()),
              QStringLiteral("Статистика не записана в файл \"%1\": %2").arg(log.path(), files::systemReason(ENOSPC)));
    const Tally before = log.read().valueOr({});
    ASSERT_EQ(before.at({day, dict}).shown, 3);

    ASSERT_EQ(std::remove(d.file("filler").c_str()), 0);
    ASSERT_TRUE(log.count(dict, StatisticsLog::Event::Shown, day));
    Counts expected = before.at({day, dict});
    expected += Counts{1, 0};
    EXPECT_EQ(log.read().valueOr({}), (Tally{{{day, dict}, expected}}));
}
