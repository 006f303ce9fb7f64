// The memory model that tells how well a learner still knows a word: FSRS-6 with its published
// default weights, aiming at a 90 % chance of recall.
#pragma once

#include "runrecord.h"
#include "wordmemory.h"

#include <QDateTime>

#include <array>
#include <optional>

class MemoryModel
{
public:
    // The chance of recall the model plans for: a word is due once its chance falls below this.
    static constexpr double desiredRetention = 0.9;
    // Stability is never below this, in days, however often a word is missed.
    static constexpr double minimumStability = 0.001;
    static constexpr double minimumDifficulty = 1;
    static constexpr double maximumDifficulty = 10;

    MemoryModel();

    // The memory after a review at `at` (UTC). Without `before` this is the word's first review.
    // A review less than 24 hours after the last one changes stability by the short-term rule;
    // a later one by the chance of recall after the whole days that have passed. lapses counts
    // every Again after the first review, same-day ones included.
    WordMemory afterReview(const std::optional<WordMemory> &before, const QDateTime &at,
                           RecallGrade grade) const;

    // The chance, 0 to 1, that the word is recalled at `now`. The time since the last review is
    // taken in fractional days, so that words reviewed on the same day still differ; a memory
    // without a valid last review counts as forgotten (0).
    double recallProbability(const WordMemory &memory, const QDateTime &now) const;

    // Days until the chance of recall falls to the desired retention; not rounded.
    double intervalDays(double stability) const;

private:
    double forgettingCurve(double elapsedDays, double stability) const;
    double initialStability(RecallGrade grade) const;
    double initialDifficulty(RecallGrade grade) const;
    double nextDifficulty(double difficulty, RecallGrade grade) const;
    double shortTermStability(double stability, RecallGrade grade) const;
    double stabilityAfterRecall(double difficulty, double stability, double recall,
                                RecallGrade grade) const;
    double stabilityAfterLapse(double difficulty, double stability, double recall) const;

    std::array<double, 21> weights;
    double decay; // negative: the forgetting curve's exponent
    double factor; // chosen so that the curve passes 0.9 at t = stability
};
