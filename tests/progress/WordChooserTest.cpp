// Which word comes next with spaced repetition: due words by their chance of recall, new ones within the day's allowance, the soonest when asked, and the tooltip's words.
#include "progress/WordChooser.h"

#include <gtest/gtest.h>

using progress::nextWordText;
using progress::ProgressStore;
using progress::WordChooser;

namespace {

const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0));

ProgressStore::WordProgress known(const char *identity, int daysAgo, double stability, int dueInDays)
{
    ProgressStore::WordProgress p;
    p.identity = identity;
    p.memory = {stability, 5};
    p.lastReview = kNow.addDays(-daysAgo);
    p.due = kNow.addDays(dueInDays);
    p.reviews = 1;
    return p;
}

std::optional<size_t> line(const std::optional<WordChooser::Choice> &c)
{
    return c ? std::optional<size_t>(c->line) : std::nullopt;
}

} // namespace

// Of the due words the one most likely forgotten comes first, whatever its
// place; new words wait until nothing is due.
TEST(WordChooser, TheDueWordMostLikelyForgottenComesFirst)
{
    const std::vector<QString> words = {"new one", "a", "b", "c", "not yet"};
    // "b": 10 days on a stability of 2 is further gone than "a" (3 on 1) or "c" (30 on 20).
    WordChooser chooser(words, {known("a", 3, 1, -2), known("b", 10, 2, -5), known("c", 30, 20, -1),
                                known("not yet", 1, 5, 4), known("gone from the file", 50, 1, -49)},
                        20, 0);
    EXPECT_EQ(line(chooser.next(kNow, false)), 2u);
    ProgressStore::WordProgress b = known("b", 0, 9, 9);
    chooser.answered(2, b);
    EXPECT_EQ(line(chooser.next(kNow, false)), 1u);
    chooser.answered(1, known("a", 0, 3, 3));
    chooser.answered(3, known("c", 0, 40, 40));
    // Nothing due: the first new word.
    const auto fresh = chooser.next(kNow, false);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->line, 0u);
    EXPECT_TRUE(fresh->isNew);
    EXPECT_EQ(chooser.nextDue(), kNow.addDays(3));
    const WordChooser::Counts c = chooser.counts();
    EXPECT_EQ(c.fresh, 1);
    EXPECT_EQ(c.learning, 3);
    EXPECT_EQ(c.known, 1);
}

// New words come in file order, or at random, up to the day's allowance;
// then the timer brings nothing, and a click brings the word due soonest.
TEST(WordChooser, NewWordsKeepToTheDaysAllowanceAndAClickBringsTheSoonest)
{
    const std::vector<QString> words = {"w0", "w1", "w2", "w3", "w4"};
    WordChooser chooser(words, {known("w4", 1, 5, 4)}, 3, 1);
    EXPECT_EQ(chooser.newLeftToday(), 2);
    // At random: the place among the new words left, of r.
    EXPECT_EQ(line(chooser.next(kNow, false, true, 0.0)), 0u);
    EXPECT_EQ(line(chooser.next(kNow, false, true, 0.5)), 2u);
    EXPECT_EQ(line(chooser.next(kNow, false, true, 0.999)), 3u);
    // The word on show is not given again.
    std::vector<bool> onShow(5);
    onShow[0] = true;
    EXPECT_EQ(line(chooser.next(kNow, false, false, 0, &onShow)), 1u);
    chooser.answered(0, known("w0", 0, 2, 2));
    chooser.answered(1, known("w1", 0, 2, 2));
    EXPECT_EQ(chooser.newLeftToday(), 0);
    EXPECT_FALSE(chooser.next(kNow, false)); // the timer: nothing
    const auto click = chooser.next(kNow, true);
    ASSERT_TRUE(click);
    EXPECT_EQ(click->line, 0u); // due in 2 days, before w4's 4
    EXPECT_FALSE(click->isNew);
    chooser.newDay();
    EXPECT_EQ(line(chooser.next(kNow, false)), 2u);

    WordChooser empty({}, {}, 20, 0);
    EXPECT_FALSE(empty.next(kNow, true));
    EXPECT_FALSE(empty.nextDue().isValid());
}

TEST(WordChooser, TheTooltipSaysWhenTheNextWordIsDue)
{
    EXPECT_EQ(nextWordText(kNow, QDateTime(kNow.date(), QTime(14, 5))), "Следующее слово сегодня в 14:05");
    EXPECT_EQ(nextWordText(kNow, QDateTime(kNow.date().addDays(1), QTime(9, 10))), "Следующее слово завтра в 09:10");
    EXPECT_EQ(nextWordText(kNow, QDateTime(QDate(2026, 3, 24), QTime(9, 10))), "Следующее слово 24.03 в 09:10");
    EXPECT_EQ(nextWordText(kNow, kNow.addDays(-1)), "Следующее слово сегодня в 12:00"); // overdue: now
}
