// A lesson's spaced repetition without windows: a dictionary of a million words, and the clock set back, moved across time zones and across a change of summer time.
#include "lesson/LessonDictionary.h"
#include "lesson/SpacedRepetition.h"
#include "progress/ProgressStore.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

using progress::ProgressStore;
using testsupport::TempDir;

namespace {

// The local time zone for the length of a test.
class TimeZone {
public:
    explicit TimeZone(const char *name)
    {
        if (const char *was = std::getenv("TZ"))
            m_was = was;
        set(name);
    }
    ~TimeZone() { m_was.empty() ? (void)::unsetenv("TZ") : set(m_was.c_str()); }
    static void set(const char *name)
    {
        ::setenv("TZ", name, 1);
        ::tzset();
    }

private:
    std::string m_was;
};

struct Spaced : ::testing::Test {
    TempDir dir;
    QString progressFile = QString::fromStdString(dir.file("Прогресс.sqlite"));
    settings::Settings programSettings{QString::fromStdString(dir.file("Настройки.ini"))};

    lesson::LessonDictionary dictionary(const std::string &bytes)
    {
        const std::string path = dir.write("Слова.txt", bytes);
        return lesson::LessonDictionary(path, QFileInfo(QString::fromStdString(path)).absoluteFilePath());
    }
};

} // namespace

// A million words: the lesson starts, the first new word comes, an answer is
// written, and the next new word follows it.
TEST_F(Spaced, ADictionaryOfAMillionWords)
{
    std::string text;
    text.reserve(24'000'000);
    for (int i = 0; i < 1'000'000; ++i)
        text += "w" + std::to_string(i) + "\tt" + std::to_string(i) + "\r\n";
    const lesson::LessonDictionary words = dictionary(text);
    const QDateTime now(QDate(2026, 12, 16), QTime(9, 0));
    lesson::SpacedRepetition spaced(progressFile, words, programSettings, now);
    ASSERT_TRUE(spaced.ready()) << spaced.problem().toStdString();
    EXPECT_EQ(spaced.waiting(now), 20); // the day's new words
    const auto first = spaced.next(now, false, false, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->line, 0u);
    ASSERT_TRUE(spaced.answer(first->line, true, now));
    const auto second = spaced.next(now.addSecs(60), false, false, 0);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->line, 1u);

    lesson::SpacedRepetition again(progressFile, words, programSettings, now.addDays(5));
    ASSERT_TRUE(again.ready());
    const auto due = again.next(now.addDays(5), false, false, 0);
    ASSERT_TRUE(due);
    EXPECT_EQ(due->line, 0u); // due by now, before any new word
    EXPECT_FALSE(due->isNew);
}

// The clock set back a day, the time zone changed under a running lesson,
// and a change of summer time: no interval is negative, a word is due at
// the same hour of the day, and every answer stays in the log.
TEST_F(Spaced, ClockChangesLoseNothingAndGiveNoNegativeInterval)
{
    const lesson::LessonDictionary words = dictionary("sun\tсолнце\r\nmoon\tлуна\r\n");
    const QString path = words.path();
    {
        const TimeZone berlin("Europe/Berlin");
        // Saturday evening before the clocks go forward in the night to Sunday.
        const QDateTime evening(QDate(2026, 3, 28), QTime(21, 30));
        lesson::SpacedRepetition spaced(progressFile, words, programSettings, evening);
        ASSERT_TRUE(spaced.answer(0, true, evening));
        const ProgressStore store(progressFile, ProgressStore::Access::ReadOnly);
        const auto sun = store.word(path, "sun");
        ASSERT_TRUE(sun);
        EXPECT_EQ(sun->due.toLocalTime().time(), QTime(21, 30)); // the same hour after the change
        EXPECT_EQ(sun->due.toLocalTime().date(), QDate(2026, 3, 31));

        // The clock set back a day: the answer counts no negative days.
        ASSERT_TRUE(spaced.answer(0, false, evening.addDays(-1)));
        const auto back = ProgressStore(progressFile, ProgressStore::Access::ReadOnly).answers(path);
        ASSERT_EQ(back.size(), 2u);
        EXPECT_EQ(back[1].elapsedDays, 0);
        EXPECT_GE(back[1].due, back[1].time);
    }
    {
        // The same lesson's next answer on the other side of the world.
        const TimeZone vladivostok("Asia/Vladivostok");
        const QDateTime morning(QDate(2026, 3, 29), QTime(7, 0));
        lesson::SpacedRepetition spaced(progressFile, words, programSettings, morning);
        ASSERT_TRUE(spaced.ready());
        ASSERT_TRUE(spaced.answer(0, true, morning));
        EXPECT_FALSE(spaced.nextWordText(morning).isEmpty());
    }
    const TimeZone losAngeles("America/Los_Angeles");
    const auto log = ProgressStore(progressFile, ProgressStore::Access::ReadOnly).answers(path);
    ASSERT_EQ(log.size(), 3u);
    for (const auto &a : log) {
        EXPECT_GE(a.elapsedDays, 0);
        EXPECT_GT(a.due, a.time);
    }
    EXPECT_EQ(ProgressStore(progressFile, ProgressStore::Access::ReadOnly).word(path, "sun")->reviews, 3);
}
