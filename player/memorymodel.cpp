// FSRS-6 as published by open-spaced-repetition: the formulas of py-fsrs 6.x (fsrs/scheduler.py,
// Scheduler: _initial_stability, _initial_difficulty, _short_term_stability, _next_difficulty,
// _next_recall_stability, _next_forget_stability, _next_interval before its rounding) and the
// default weights of py-fsrs 6.x DEFAULT_PARAMETERS, the same as FSRS6_DEFAULT_PARAMETERS of
// fsrs-rs (crate fsrs 6.x, src/inference_v6.rs) with the decay w20 = 0.1542. Only the memory state
// is modelled: learning steps, fuzz and whole-day intervals belong to a scheduler, and a run asks
// its words in an order of its own.
#include "memorymodel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::array<double, 21> defaultWeights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542,
};

constexpr qint64 millisecondsPerDay = 24 * 60 * 60 * 1000;

int gradeValue(RecallGrade grade)
{
    return static_cast<int>(grade);
}

// A stored memory may come from a damaged history: never let a bad number reach a power or a
// division.
double usableStability(double stability)
{
    return stability >= MemoryModel::minimumStability ? stability : MemoryModel::minimumStability;
}

double boundedDifficulty(double difficulty)
{
    if (std::isnan(difficulty))
        return MemoryModel::maximumDifficulty;
    return std::clamp(difficulty, MemoryModel::minimumDifficulty, MemoryModel::maximumDifficulty);
}

} // namespace

MemoryModel::MemoryModel()
    : weights(defaultWeights)
    , decay(-defaultWeights[20])
    , factor(std::pow(0.9, 1 / decay) - 1)
{ }

double MemoryModel::forgettingCurve(double elapsedDays, double stability) const
{
    return std::pow(1 + factor * std::max(elapsedDays, 0.0) / usableStability(stability), decay);
}

double MemoryModel::recallProbability(const WordMemory &memory, const QDateTime &now) const
{
    if (!memory.lastReview.isValid() || !now.isValid())
        return 0;
    const double elapsedDays = double(memory.lastReview.msecsTo(now)) / millisecondsPerDay;
    return forgettingCurve(elapsedDays, memory.stability);
}

double MemoryModel::intervalDays(double stability) const
{
    return usableStability(stability) / factor * (std::pow(desiredRetention, 1 / decay) - 1);
}

double MemoryModel::initialStability(RecallGrade grade) const
{
    return std::max(weights[gradeValue(grade) - 1], minimumStability);
}

double MemoryModel::initialDifficulty(RecallGrade grade) const
{
    return weights[4] - std::exp(weights[5] * (gradeValue(grade) - 1)) + 1;
}

double MemoryModel::nextDifficulty(double difficulty, RecallGrade grade) const
{
    const double change = -weights[6] * (gradeValue(grade) - 3);
    // Linear damping: the nearer the top, the less a hard review adds.
    const double damped = difficulty + (10 - difficulty) * change / 9;
    // Mean reversion towards the difficulty of a first Easy, unclamped as published.
    const double reverted =
        weights[7] * initialDifficulty(RecallGrade::Easy) + (1 - weights[7]) * damped;
    return boundedDifficulty(reverted);
}

double MemoryModel::shortTermStability(double stability, RecallGrade grade) const
{
    double increase = std::exp(weights[17] * (gradeValue(grade) - 3 + weights[18]))
        * std::pow(stability, -weights[19]);
    // A success on the same day never makes the memory weaker.
    if (grade == RecallGrade::Good || grade == RecallGrade::Easy)
        increase = std::max(increase, 1.0);
    return std::max(stability * increase, minimumStability);
}

double MemoryModel::stabilityAfterRecall(double difficulty, double stability, double recall,
                                         RecallGrade grade) const
{
    const double hardPenalty = grade == RecallGrade::Hard ? weights[15] : 1;
    const double easyBonus = grade == RecallGrade::Easy ? weights[16] : 1;
    return stability
        * (1
           + std::exp(weights[8]) * (11 - difficulty) * std::pow(stability, -weights[9])
               * (std::exp((1 - recall) * weights[10]) - 1) * hardPenalty * easyBonus);
}

double MemoryModel::stabilityAfterLapse(double difficulty, double stability, double recall) const
{
    const double longTerm = weights[11] * std::pow(difficulty, -weights[12])
        * (std::pow(stability + 1, weights[13]) - 1) * std::exp((1 - recall) * weights[14]);
    // A lapse never leaves the word more stable than a same-day Again would.
    const double cap = stability / std::exp(weights[17] * weights[18]);
    return std::min(longTerm, cap);
}

WordMemory MemoryModel::afterReview(const std::optional<WordMemory> &before, const QDateTime &at,
                                    RecallGrade grade) const
{
    WordMemory after;
    after.lastReview = at.toUTC();
    after.reviews = before ? before->reviews + 1 : 1;
    after.lapses = before ? before->lapses + (grade == RecallGrade::Again ? 1 : 0) : 0;
    if (!before || !before->lastReview.isValid()) {
        // A memory without its last review cannot say how much was forgotten: start afresh.
        after.stability = initialStability(grade);
        after.difficulty = boundedDifficulty(initialDifficulty(grade));
        return after;
    }

    const double stability = usableStability(before->stability);
    const double difficulty = boundedDifficulty(before->difficulty);
    // As py-fsrs counts it: the whole days of the time between the reviews, so that anything
    // under 24 hours is the same day whatever the clock says; a clock set back is the same day.
    const qint64 elapsed = before->lastReview.msecsTo(at);
    if (elapsed < millisecondsPerDay) {
        after.stability = shortTermStability(stability, grade);
    } else {
        const double recall = forgettingCurve(double(elapsed / millisecondsPerDay), stability);
        const double next = grade == RecallGrade::Again
            ? stabilityAfterLapse(difficulty, stability, recall)
            : stabilityAfterRecall(difficulty, stability, recall, grade);
        after.stability = std::max(next, minimumStability);
    }
    after.difficulty = nextDifficulty(difficulty, grade);
    return after;
}
