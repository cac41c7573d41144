// The word timer: its period in each time mode, random periods drawn anew, and when the next word is announced.
#include "lesson/WordSchedule.h"
#include "app/ProgramRun.h"
#include "files/Random.h"
#include "lesson/PauseKeeper.h"
#include "support/Doubles.h"
#include "support/Text.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testsupport::cp;

class WordSchedule : public testsupport::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        QObject::connect(&schedule, &lesson::WordSchedule::nextWordAnnounced,
                         [this](qint64 ms) { announced.push_back(ms); });
        QObject::connect(&schedule, &lesson::WordSchedule::due, [this] { ++ticks; });
    }
    void settings(const char *utf8) { writeSettings(cp(utf8)); }
    QTimer *timer() const { return schedule.timer(); }

    lesson::PauseKeeper pause{settingsFile, clock};
    lesson::WordSchedule schedule{settingsFile, pause, random};
    std::vector<qint64> announced;
    int ticks = 0;
};

struct TimerCase {
    const char *name;
    const char *settings;
    bool active;
    int interval;
};

class WordScheduleModes : public WordSchedule, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(WordScheduleModes, IsArmedFromTheTimeSettings)
{
    settings(GetParam().settings);
    schedule.start();
    EXPECT_EQ(timer()->isActive(), GetParam().active);
    EXPECT_EQ(schedule.isRunning(), GetParam().active);
    if (GetParam().active) {
        EXPECT_EQ(timer()->interval(), GetParam().interval);
        EXPECT_FALSE(timer()->isSingleShot());
        EXPECT_EQ(timer()->timerType(), Qt::PreciseTimer);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WordScheduleModes,
    ::testing::Values(
        // A fresh settings file asks for 0 minutes: one minute, not a flood of words.
        TimerCase{"no_settings_file", "", true, 60000},
        TimerCase{"fixed", "[Настройки времени]\r\nПоказ=0\r\nИнтервал=5\r\n", true, 300000},
        TimerCase{"fixed_digits_then_letters", "[Настройки времени]\r\nПоказ=0\r\nИнтервал=12мин\r\n", true, 720000},
        TimerCase{"fixed_empty", "[Настройки времени]\r\nПоказ=0\r\nИнтервал=\r\n", true, 60000},
        TimerCase{"fixed_huge_does_not_wrap", "[Настройки времени]\r\nПоказ=0\r\nИнтервал=99999\r\n", true, 2147483647},
        TimerCase{"fixed_negative", "[Настройки времени]\r\nПоказ=0\r\nИнтервал=-5\r\n", true, 60000},
        // Beyond 32 bits: the longest period, not the wrapped remainder (one minute).
        TimerCase{"fixed_past_32_bits", "[Настройки времени]\r\nПоказ=0\r\nИнтервал=2147483648\r\n", true, 2147483647},
        TimerCase{"fixed_wraps_to_one", "[Настройки времени]\r\nПоказ=0\r\nИнтервал=4294967297\r\n", true, 2147483647},
        TimerCase{"fixed_forty_digits",
                  "[Настройки времени]\r\nПоказ=0\r\nИнтервал=9999999999999999999999999999999999999999\r\n", true,
                  2147483647},
        TimerCase{"random_past_32_bits", "[Настройки времени]\r\nПоказ=1\r\nОт=4294967297\r\nДо=99999999999\r\n", true,
                  2147483647},
        TimerCase{"random_equal_bounds", "[Настройки времени]\r\nПоказ=1\r\nОт=3\r\nДо=3\r\n", true, 180000},
        TimerCase{"random_empty_bounds", "[Настройки времени]\r\nПоказ=1\r\nОт=\r\nДо=\r\n", true, 60000},
        TimerCase{"manual", "[Настройки времени]\r\nПоказ=2\r\n", false, 0},
        TimerCase{"other_value_is_manual", "[Настройки времени]\r\nПоказ=-1\r\n", false, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WordSchedule, RandomPeriodIsDrawnAtStartAndAfterEveryTickFromTheStartBounds)
{
    settings("[Настройки времени]\r\nПоказ=1\r\nОт=5\r\nДо=2\r\n");
    random.seed(2024);
    std::vector<int> expected;
    for (int i = 0; i < 4; ++i)
        expected.push_back(int(files::roundHalfEven(random.draw() * (120000.0 - 300000.0) + 300000.0)));
    random.seed(2024);
    schedule.start();
    EXPECT_EQ(timer()->interval(), expected[0]);
    // The bounds are not read again: a change of "От" and "До" waits for the next lesson.
    settings("[Настройки времени]\r\nПоказ=1\r\nОт=50\r\nДо=60\r\n");
    for (int i = 1; i < 4; ++i) {
        schedule.drawNextPeriod();
        EXPECT_EQ(timer()->interval(), expected[size_t(i)]) << i;
        EXPECT_GE(timer()->interval(), 120000);
        EXPECT_LE(timer()->interval(), 300000);
    }
    // Once "Показ" says otherwise the period stays as it is.
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=1\r\n");
    schedule.drawNextPeriod();
    EXPECT_EQ(timer()->interval(), expected[3]);
    EXPECT_TRUE(timer()->isActive());

    // A stopped timer draws nothing and stays stopped.
    settings("[Настройки времени]\r\nПоказ=1\r\nОт=5\r\nДо=2\r\n");
    schedule.stop();
    const uint32_t seed = random.currentSeed();
    schedule.drawNextPeriod();
    schedule.restartPeriod();
    EXPECT_EQ(random.currentSeed(), seed);
    EXPECT_FALSE(timer()->isActive());
}

TEST_F(WordSchedule, TheNextTickIsAnnouncedWhenArmedAndMinusOneWhenItFallsInAPause)
{
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=5\r\n");
    schedule.start();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_NEAR(double(announced[0]), 300000, 100);

    // Restarted: a whole period from now, announced again.
    timer()->setInterval(120000); // as if the period were two minutes now
    schedule.restartPeriod();
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_NEAR(double(announced[1]), 120000, 100);
    EXPECT_GT(timer()->remainingTime(), 110000);

    // A tick that falls in a pause brings no word; one after its end does.
    pause.take(lesson::PauseLength::QuarterHour);
    schedule.announce();
    EXPECT_EQ(announced.back(), -1);
    clock.time = clock.time.addSecs(14 * 60);
    schedule.announce();
    EXPECT_GT(announced.back(), 0);

    // A pause ending by itself announces the next tick.
    const size_t before = announced.size();
    clock.time = clock.time.addSecs(60);
    ASSERT_TRUE(QMetaObject::invokeMethod(pause.timer(), "timeout", Qt::DirectConnection));
    EXPECT_FALSE(pause.isOn());
    ASSERT_EQ(announced.size(), before + 1);
    EXPECT_GT(announced.back(), 0);

    // Stopped (or in manual mode): nothing to announce.
    schedule.stop();
    announced.clear();
    schedule.announce();
    schedule.restartPeriod();
    settings("[Настройки времени]\r\nПоказ=2\r\n");
    schedule.start();
    EXPECT_TRUE(announced.empty());
}

TEST_F(WordSchedule, ATickIsDue)
{
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=1\r\n");
    schedule.start();
    timer()->setInterval(5); // the armed period is checked above; don't wait a minute
    ASSERT_TRUE(testsupport::waitFor([&] { return ticks >= 2; }));
    EXPECT_TRUE(schedule.isRunning()); // it goes on ticking
}

} // namespace
