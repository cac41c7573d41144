// The FSRS-6 scheduler: a word's memory (stability, difficulty), its recall probability, and the next review after an answer.
#pragma once
#include <array>
#include <optional>

namespace progress {

// The answers FSRS knows; the program's "Не знаю" is Again, "Знаю" Good.
enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

struct Memory {
    double stability = 0;  // days until recall falls to 90%
    double difficulty = 0; // 1 (easy) to 10 (hard)
};

// The scheduler in long-term mode: no learning steps, the same-day review
// counting as any other, and no fuzz on the intervals. Every quantity is
// rounded as the reference implementation rounds it, so that both agree.
class Fsrs {
public:
    static constexpr std::array<double, 21> kDefaultWeights = {
        0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
        1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    static constexpr double kDefaultRetention = 0.9;
    static constexpr double kMinRetention = 0.70;
    static constexpr double kMaxRetention = 0.97;
    static constexpr int kMaximumInterval = 36500;

    // retention: the recall probability reviews are scheduled at, kept within
    // [kMinRetention, kMaxRetention].
    explicit Fsrs(double retention = kDefaultRetention, const std::array<double, 21> &weights = kDefaultWeights);

    double retention() const { return m_retention; }
    // The probability of recall `elapsedDays` after the last review (days may be fractional).
    double retrievability(double elapsedDays, double stability) const;
    // The memory after an answer `elapsedDays` whole days after the last
    // review; no memory yet: the word's first answer.
    Memory next(const std::optional<Memory> &memory, int elapsedDays, Grade grade) const;
    // Whole days until a memory of this stability falls to the retention (1 at least).
    int interval(double stability) const;

    struct Review {
        Memory memory;
        int days = 0; // until the next review
    };
    // An answer: the new memory and the days to the next review, the
    // intervals of the four answers kept in their order (Again shortest).
    Review review(const std::optional<Memory> &memory, int elapsedDays, Grade grade) const;

private:
    double initialDifficulty(Grade g) const;
    double nextDifficulty(double d, Grade g) const;
    double recallStability(double d, double s, double r, Grade g) const;
    double forgetStability(double d, double s, double r) const;

    std::array<double, 21> m_w;
    double m_retention;
    double m_decay;
    double m_factor;
    double m_intervalModifier;
};

} // namespace progress
