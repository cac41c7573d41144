// The FSRS-6 scheduler: a word's memory (stability, difficulty), its recall probability, and the next review after an answer.
#include "progress/Fsrs.h"

#include <algorithm>
#include <cmath>

namespace progress {

namespace {

constexpr double kMinStability = 0.001;
constexpr double kMaxStability = 36500.0;

// To eight decimals, halves up, as the reference implementation keeps its figures.
double round8(double x) { return std::floor(x * 1e8 + 0.5) / 1e8; }

// Halves up, as the reference rounds an interval.
int roundHalfUp(double x) { return int(std::floor(x + 0.5)); }

double clamp(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

} // namespace

Fsrs::Fsrs(double retention, const std::array<double, 21> &weights)
    : m_w(weights), m_retention(clamp(retention, kMinRetention, kMaxRetention))
{
    m_decay = -m_w[20];
    m_factor = round8(std::exp(std::log(0.9) / m_decay) - 1.0);
    m_intervalModifier = round8((std::pow(m_retention, 1.0 / m_decay) - 1.0) / m_factor);
}

double Fsrs::retrievability(double elapsedDays, double stability) const
{
    if (stability <= 0)
        return 0;
    return round8(std::pow(1.0 + m_factor * std::max(0.0, elapsedDays) / stability, m_decay));
}

double Fsrs::initialDifficulty(Grade g) const
{
    return round8(m_w[4] - std::exp((int(g) - 1) * m_w[5]) + 1.0);
}

double Fsrs::nextDifficulty(double d, Grade g) const
{
    const double delta = -m_w[6] * (int(g) - 3);
    const double damped = d + round8(delta * (10.0 - d) / 9.0); // the closer to 10, the smaller the step
    // A little back towards the difficulty of a first "Easy" at each answer.
    const double reverted = round8(m_w[7] * initialDifficulty(Grade::Easy) + (1.0 - m_w[7]) * damped);
    return clamp(reverted, 1.0, 10.0);
}

double Fsrs::recallStability(double d, double s, double r, Grade g) const
{
    const double hardPenalty = g == Grade::Hard ? m_w[15] : 1.0;
    const double easyBonus = g == Grade::Easy ? m_w[16] : 1.0;
    const double grown = s * (1.0 + std::exp(m_w[8]) * (11.0 - d) * std::pow(s, -m_w[9]) *
                                        (std::exp((1.0 - r) * m_w[10]) - 1.0) * hardPenalty * easyBonus);
    return round8(clamp(grown, kMinStability, kMaxStability));
}

double Fsrs::forgetStability(double d, double s, double r) const
{
    const double after = m_w[11] * std::pow(d, -m_w[12]) * (std::pow(s + 1.0, m_w[13]) - 1.0) *
                         std::exp((1.0 - r) * m_w[14]);
    return round8(clamp(after, kMinStability, kMaxStability));
}

Memory Fsrs::next(const std::optional<Memory> &memory, int elapsedDays, Grade grade) const
{
    if (!memory || (memory->stability == 0 && memory->difficulty == 0))
        return {std::max(m_w[int(grade) - 1], 0.1), clamp(initialDifficulty(grade), 1.0, 10.0)};
    const double s = std::max(memory->stability, kMinStability);
    const double d = clamp(memory->difficulty, 1.0, 10.0);
    const double r = retrievability(std::max(0, elapsedDays), s);
    Memory out;
    if (grade == Grade::Again)
        out.stability = std::min(std::max(round8(s), kMinStability), forgetStability(d, s, r)); // never above what it was
    else
        out.stability = recallStability(d, s, r, grade);
    out.difficulty = nextDifficulty(d, grade);
    return out;
}

int Fsrs::interval(double stability) const
{
    return std::min(std::max(1, roundHalfUp(stability * m_intervalModifier)), kMaximumInterval);
}

Fsrs::Review Fsrs::review(const std::optional<Memory> &memory, int elapsedDays, Grade grade) const
{
    Review answers[4];
    for (int g = 1; g <= 4; ++g) {
        answers[g - 1].memory = next(memory, elapsedDays, Grade(g));
        answers[g - 1].days = interval(answers[g - 1].memory.stability);
    }
    // Again comes back no later than Hard, and each better answer at least a day after the one below it.
    answers[0].days = std::min(answers[0].days, answers[1].days);
    answers[1].days = std::max(answers[1].days, answers[0].days + 1);
    answers[2].days = std::max(answers[2].days, answers[1].days + 1);
    answers[3].days = std::max(answers[3].days, answers[2].days + 1);
    return answers[int(grade) - 1];
}

} // namespace progress
