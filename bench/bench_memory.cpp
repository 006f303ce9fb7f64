// Choosing the words of a run from a learner's memory, for exercises of 99 and 999 words whose
// memory comes from 100,000 stored reviews: replaying the reviews through the memory model (what
// rebuilding every word's state from the history costs) and ordering the words from their states
// (what a run pays at its start, since the history keeps each word's state). "per_review" and
// "per_word" compare the sizes; the baseline sorts as many plain numbers.
#include "duewordorder.h"
#include "memorymodel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

namespace {

constexpr int storedReviews = 100000;

struct Review
{
    int word = 0;
    QDateTime at;
    RecallGrade grade = RecallGrade::Good;
};

// A learner who practises the whole exercise once a day or so, in one sitting: most words right
// at once, some after more attempts, some missed.
QList<Review> storedHistory(int words)
{
    QRandomGenerator random(2026);
    const QDateTime firstRun(QDate(2025, 1, 1), QTime(17, 0), Qt::UTC);
    QList<Review> history;
    history.reserve(storedReviews);
    for (int pass = 0; history.size() < storedReviews; ++pass) {
        const QDateTime runStart = firstRun.addDays(pass).addSecs(qint64(random.bounded(6 * 3600)));
        for (int word = 0; word < words && history.size() < storedReviews; ++word) {
            const int roll = int(random.bounded(100));
            const RecallGrade grade = roll < 15 ? RecallGrade::Again
                : roll < 30                     ? RecallGrade::Hard
                                                : RecallGrade::Good;
            history.append({word, runStart.addSecs(word * 8), grade});
        }
    }
    return history;
}

QList<std::optional<WordMemory>> replay(const MemoryModel &model, const QList<Review> &history,
                                        int words)
{
    QList<std::optional<WordMemory>> memories(words);
    for (const Review &review : history)
        memories[review.word] = model.afterReview(memories[review.word], review.at, review.grade);
    return memories;
}

void perItem(benchmark::State &state, const char *name, double items)
{
    state.counters[name] = benchmark::Counter(
        items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReplayReviews(benchmark::State &state)
{
    const int words = int(state.range(0));
    const QList<Review> history = storedHistory(words);
    const MemoryModel model;
    for (auto _ : state)
        benchmark::DoNotOptimize(replay(model, history, words));
    perItem(state, "per_review", storedReviews);
}

void BM_DueWordOrder(benchmark::State &state)
{
    const int words = int(state.range(0));
    const QList<Review> history = storedHistory(words);
    const MemoryModel model;
    const QList<std::optional<WordMemory>> memories = replay(model, history, words);
    QList<DueCandidate> candidates;
    // A tenth of the exercise was added after the history began: never practised.
    for (int word = 0; word < words; ++word)
        candidates.append({word + 1, word % 10 == 9 ? std::nullopt : memories[word]});
    const QDateTime now = history.last().at.addDays(3);
    QRandomGenerator random(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(dueWordOrder(candidates, now, model, false, random));
    perItem(state, "per_word", words);
}

// The floor: sorting as many numbers, without computing a chance of recall.
void BM_SortBaseline(benchmark::State &state)
{
    const int words = int(state.range(0));
    QRandomGenerator random(7);
    QList<double> numbers;
    for (int word = 0; word < words; ++word)
        numbers.append(random.generateDouble());
    for (auto _ : state) {
        QList<double> sorted = numbers;
        std::sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted);
    }
    perItem(state, "per_word", words);
}

} // namespace

BENCHMARK(BM_ReplayReviews)->Arg(99)->Arg(999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DueWordOrder)->Arg(99)->Arg(999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortBaseline)->Arg(99)->Arg(999)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
