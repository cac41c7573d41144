// Counting on a full disk: the count fails with a reason, what was counted stays, and counting goes on once there is room.
#include "statistics/StatisticsCounter.h"
#include "files/Clock.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>

using statistics::Counts;
using statistics::StatisticsCounter;
using statistics::Tally;

namespace {
struct FixedClock : files::Clock {
    QDateTime now() override { return QDateTime(QDate(2026, 12, 16), QTime(9, 0)); }
};
} // namespace

TEST(StatisticsFaults, AFullDiskLosesNoCountAlreadyMadeAndCountingGoesOnAfterwards)
{
    testsupport::TempDir d;
    testsupport::SmallDisk disk(d.path(), "256k");
    NEED_MOUNT(disk);
    FixedClock clock;
    const QDate day = clock.now().date();
    const QString dict = QStringLiteral("/home/user/Словари/Английский - основы.html");
    StatisticsCounter counter(QString::fromStdString(d.file("Прогресс.sqlite")), {}, clock);
    for (int i = 0; i < 3; ++i)
        counter.countShown(dict);
    ASSERT_TRUE(counter.failure().isEmpty()) << counter.failure().toStdString();
    disk.fill();

    int revealed = 0;
    for (int i = 0; i < 2000 && counter.failure().isEmpty(); ++i) {
        counter.countRevealed(dict);
        revealed += counter.failure().isEmpty();
    }
    ASSERT_FALSE(counter.failure().isEmpty());
    EXPECT_TRUE(counter.failure().contains("Статистика не записана")) << counter.failure().toStdString();
    EXPECT_TRUE(counter.failure().contains("нет места")) << counter.failure().toStdString();
    EXPECT_EQ(counter.tally(), (Tally{{{day, dict}, Counts{3, revealed}}}));

    ASSERT_EQ(std::remove(d.file("filler").c_str()), 0);
    counter.countShown(dict);
    EXPECT_TRUE(counter.failure().isEmpty()) << counter.failure().toStdString();
    EXPECT_EQ(counter.tally(), (Tally{{{day, dict}, Counts{4, revealed}}}));
}
