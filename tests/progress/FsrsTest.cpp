// The scheduler against the reference implementation's figures (fsrs/vectors.tsv, from ts-fsrs), and its bounds.
#include "progress/Fsrs.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>

using progress::Fsrs;
using progress::Grade;
using progress::Memory;

namespace {

struct Step {
    double retention;
    int step, elapsed, rating;
    double stability, difficulty;
    int days;
};

// The histories of vectors.tsv, card by card, in their order.
std::map<std::string, std::vector<Step>> histories()
{
    std::ifstream in(ZAUCH_SOURCE_DIR "/tests/progress/fsrs/vectors.tsv");
    std::map<std::string, std::vector<Step>> cards;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream f(line);
        std::string card;
        Step s{};
        f >> card >> s.retention >> s.step >> s.elapsed >> s.rating >> s.stability >> s.difficulty >> s.days;
        cards[card].push_back(s);
    }
    return cards;
}

} // namespace

// Every answer of every history, early, on time, late, the same day and
// after lapses: stability and difficulty to 1e-4, the days to the next
// review exactly.
TEST(Fsrs, AgreesWithTheReferenceOverEveryHistory)
{
    const auto cards = histories();
    ASSERT_GE(cards.size(), 70u) << "vectors.tsv is missing or short";
    size_t answers = 0;
    for (const auto &[card, steps] : cards) {
        const Fsrs fsrs(steps.front().retention);
        std::optional<Memory> memory;
        for (const Step &s : steps) {
            SCOPED_TRACE("card " + card + " step " + std::to_string(s.step));
            const Fsrs::Review r = fsrs.review(memory, s.elapsed, Grade(s.rating));
            EXPECT_NEAR(r.memory.stability, s.stability, 1e-4);
            EXPECT_NEAR(r.memory.difficulty, s.difficulty, 1e-4);
            EXPECT_EQ(r.days, s.days);
            memory = r.memory;
            ++answers;
        }
    }
    EXPECT_GE(answers, 1000u);
}

TEST(Fsrs, RetrievabilityAndRetentionKeepTheirBounds)
{
    const Fsrs fsrs;
    EXPECT_DOUBLE_EQ(fsrs.retrievability(0, 5), 1.0);
    // A memory's stability is the time its recall takes to fall to 90%.
    EXPECT_NEAR(fsrs.retrievability(5, 5), 0.9, 1e-6);
    EXPECT_LT(fsrs.retrievability(50, 5), fsrs.retrievability(10, 5));
    // A clock set back gives no negative time: recall stays whole.
    EXPECT_DOUBLE_EQ(fsrs.retrievability(-3, 5), 1.0);
    EXPECT_EQ(fsrs.interval(5), 5);
    EXPECT_EQ(fsrs.interval(0.01), 1);
    EXPECT_EQ(fsrs.interval(1e9), Fsrs::kMaximumInterval);
    EXPECT_DOUBLE_EQ(Fsrs(0.5).retention(), Fsrs::kMinRetention);
    EXPECT_DOUBLE_EQ(Fsrs(0.999).retention(), Fsrs::kMaxRetention);
    // The higher the retention asked for, the sooner the review.
    EXPECT_LT(Fsrs(0.97).interval(30), Fsrs(0.9).interval(30));
    EXPECT_GT(Fsrs(0.7).interval(30), Fsrs(0.9).interval(30));
}
