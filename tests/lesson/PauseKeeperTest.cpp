// The pause of timed words: its end by each length, the stored end, the timer that ends it, the tooltip's note.
#include "lesson/PauseKeeper.h"
#include "app/ProgramRun.h"
#include "support/Doubles.h"
#include "support/Text.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testsupport::cp;

// A timer's tick now, as if its time had come.
void fire(QTimer *t) { ASSERT_TRUE(QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection)); }

class PauseKeeper : public testsupport::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        writeSettings(cp("[Настройки времени]\r\nПоказ=0\r\nИнтервал=5\r\n"));
        clock.time = QDateTime(QDate(2026, 12, 16), QTime(14, 20));
        QObject::connect(&pause, &lesson::PauseKeeper::changed, [this](bool on) { changes.push_back(on); });
        QObject::connect(&pause, &lesson::PauseKeeper::expired, [this] { ++expiries; });
    }

    lesson::PauseKeeper pause{settingsFile, clock};
    std::vector<bool> changes;
    int expiries = 0;
};

TEST_F(PauseKeeper, EachLengthEndsWhenTheMenuSaysAndIsStoredAtOnce)
{
    struct {
        lesson::PauseLength length;
        QTime now;
        QDateTime until;
        const char *stored;
        const char *note;
    } cases[] = {
        {lesson::PauseLength::QuarterHour, QTime(14, 20), QDateTime(QDate(2026, 12, 16), QTime(14, 35)),
         "Пауза до=2026-12-16T14:35:00", "пауза до 14:35"},
        {lesson::PauseLength::Hour, QTime(14, 20), QDateTime(QDate(2026, 12, 16), QTime(15, 20)),
         "Пауза до=2026-12-16T15:20:00", "пауза до 15:20"},
        {lesson::PauseLength::UntilTomorrow, QTime(23, 30), QDateTime(QDate(2026, 12, 17), QTime(0, 0)),
         "Пауза до=2026-12-17T00:00:00", "пауза до завтра"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.stored);
        changes.clear();
        clock.time = QDateTime(QDate(2026, 12, 16), c.now);
        pause.take(c.length);
        EXPECT_EQ(pause.until(), c.until);
        EXPECT_TRUE(pause.isOn());
        EXPECT_EQ(changes, std::vector<bool>{true});
        EXPECT_NE(settingsText().find(cp((std::string("[Дополнительно]\r\n") + c.stored).c_str())), std::string::npos)
            << settingsText();
        EXPECT_EQ(pause.noted("Мой словарь"), QString("Мой словарь — ") + c.note);
        // The timer asks the clock again within a minute, however long the pause.
        EXPECT_TRUE(pause.timer()->isActive());
        EXPECT_LE(pause.timer()->interval(), 60000);
        EXPECT_TRUE(pause.timer()->isSingleShot());
    }
}

TEST_F(PauseKeeper, ItHoldsUntilItsEndNotAtIt)
{
    EXPECT_FALSE(pause.pausedAt(clock.time));
    EXPECT_FALSE(pause.pausedIn(0));
    EXPECT_EQ(pause.noted("Мой словарь"), "Мой словарь"); // without a pause, the tooltip as it is
    pause.take(lesson::PauseLength::QuarterHour);
    const QDateTime end(QDate(2026, 12, 16), QTime(14, 35));
    EXPECT_TRUE(pause.pausedAt(end.addSecs(-1)));
    EXPECT_FALSE(pause.pausedAt(end));
    EXPECT_TRUE(pause.pausedIn(15 * 60 * 1000 - 1));
    EXPECT_FALSE(pause.pausedIn(15 * 60 * 1000));
}

TEST_F(PauseKeeper, ContinueEndsItAndEmptiesTheStoredEnd)
{
    EXPECT_FALSE(pause.resume()); // nothing to go on from
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(settingsText(), cp("[Настройки времени]\r\nПоказ=0\r\nИнтервал=5\r\n"));

    pause.take(lesson::PauseLength::Hour);
    EXPECT_TRUE(pause.resume());
    EXPECT_FALSE(pause.until().isValid());
    EXPECT_FALSE(pause.timer()->isActive());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(pause.noted("Мой словарь"), "Мой словарь");
    EXPECT_EQ(settingsText(), cp("[Настройки времени]\r\nПоказ=0\r\nИнтервал=5\r\n[Дополнительно]\r\nПауза до=\r\n"));
    EXPECT_EQ(expiries, 0); // not by itself
}

TEST_F(PauseKeeper, ItEndsByItselfWhenTheClockSaysSoWithoutWriting)
{
    clock.time = QDateTime(QDate(2026, 12, 16), QTime(23, 30));
    pause.take(lesson::PauseLength::UntilTomorrow);
    const std::string stored = settingsText();
    clock.time = QDateTime(QDate(2026, 12, 16), QTime(23, 59));
    fire(pause.timer());
    EXPECT_TRUE(pause.isOn());
    EXPECT_TRUE(pause.timer()->isActive());
    EXPECT_LE(pause.timer()->interval(), 60000);
    EXPECT_EQ(expiries, 0);
    clock.time = QDateTime(QDate(2026, 12, 17), QTime(0, 0, 1));
    fire(pause.timer());
    EXPECT_FALSE(pause.isOn());
    EXPECT_FALSE(pause.timer()->isActive());
    EXPECT_EQ(expiries, 1);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(settingsText(), stored); // the stored end is past: no pause after a restart either
    fire(pause.timer());               // no pause: nothing
    EXPECT_EQ(expiries, 1);

    // Its end found by a word's tick instead (a machine waking up): it ends the same way, quietly.
    pause.take(lesson::PauseLength::Hour);
    clock.time = clock.time.addSecs(3601);
    pause.end();
    EXPECT_FALSE(pause.isOn());
    EXPECT_FALSE(pause.timer()->isActive());
    EXPECT_EQ(expiries, 1);
    changes.clear();
    pause.end(); // none on: nothing
    EXPECT_TRUE(changes.empty());

    // While the program closes the timer is not heeded.
    pause.take(lesson::PauseLength::QuarterHour);
    clock.time = clock.time.addSecs(3600);
    app::ProgramRun::end();
    fire(pause.timer());
    EXPECT_TRUE(pause.isOn());
    EXPECT_EQ(expiries, 1);
}

TEST_F(PauseKeeper, AStoredPauseComesBackWhileItStillRuns)
{
    pause.take(lesson::PauseLength::Hour);
    // The lesson ends: put aside, kept in the settings.
    changes.clear();
    const std::string stored = settingsText();
    pause.forget();
    EXPECT_FALSE(pause.isOn());
    EXPECT_FALSE(pause.timer()->isActive());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(settingsText(), stored);

    // Ten minutes later, a new start (a new program, too).
    lesson::PauseKeeper again(settingsFile, clock);
    clock.time = clock.time.addSecs(600);
    again.restore();
    EXPECT_EQ(again.until(), QDateTime(QDate(2026, 12, 16), QTime(15, 20)));
    EXPECT_EQ(again.noted("Мой словарь"), "Мой словарь — пауза до 15:20");
    EXPECT_TRUE(again.timer()->isActive());
    pause.restore();
    EXPECT_EQ(changes, std::vector<bool>{true});

    // After its end, or with a value that is no pause, there is none.
    clock.time = QDateTime(QDate(2026, 12, 16), QTime(15, 21));
    pause.restore();
    EXPECT_FALSE(pause.isOn());
    EXPECT_FALSE(pause.timer()->isActive());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    writeSettings(cp("[Настройки времени]\r\nПоказ=0\r\nИнтервал=5\r\n[Дополнительно]\r\nПауза до=когда-нибудь\r\n"));
    pause.restore();
    EXPECT_FALSE(pause.isOn());
    EXPECT_EQ(settingsText(),
              cp("[Настройки времени]\r\nПоказ=0\r\nИнтервал=5\r\n[Дополнительно]\r\nПауза до=когда-нибудь\r\n"));
}

} // namespace
