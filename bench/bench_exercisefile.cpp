// Writing an exercise, the player's first pass, and fetching every record, at 99 and 999 words.
// Each benchmark reports "per_record": compare the two sizes; the cost of one record at 999 words
// should stay within twice its cost at 99.
#include "benchrecords.h"
#include "exercisefile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times writing a whole exercise file, the player's reading pass over it, and fetching its records
// one at a time. The files lie in temporary folders that last as long as their benchmark. The two
// reading benchmarks write theirs through ExerciseOnDisk before the loop, which keeps that cost
// out of the result.
struct ExerciseOnDisk
{
    QTemporaryDir dir;
    // Must stay below dir, because its initialiser asks dir for the file's path.
    QString path;
    explicit ExerciseOnDisk(int count)
        : path(dir.filePath(QStringLiteral("övning.mvx")))
    {
        writeExerciseFile(path, ExerciseSettings::editorDefaults(QStringLiteral("Mirv")),
                          makeRecords(count));
    }
};

void perRecord(benchmark::State &state)
{
    state.counters["per_record"] = benchmark::Counter(double(state.range(0)),
                                                      benchmark::Counter::kIsIterationInvariantRate
                                                          | benchmark::Counter::kInvert);
}

void BM_Write(benchmark::State &state)
{
    const QList<WordRecord> records = makeRecords(int(state.range(0)));
    const ExerciseSettings settings = ExerciseSettings::editorDefaults(QStringLiteral("Mirv"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("övning.mvx"));
    // Writes to one path throughout, so iterations after the first meet an existing file.
    for (auto _ : state)
        benchmark::DoNotOptimize(writeExerciseFile(path, settings, records));
    perRecord(state);
}

void BM_FirstPass(benchmark::State &state)
{
    const ExerciseOnDisk exercise(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readPlayerExerciseFile(exercise.path, QStringLiteral("Mirv")));
    perRecord(state);
}

void BM_FetchEveryRecord(benchmark::State &state)
{
    const ExerciseOnDisk exercise(int(state.range(0)));
    // The fetches need the result of a first pass, made here once, outside the measured time.
    const PlayerExercise read = readPlayerExerciseFile(exercise.path, QStringLiteral("Mirv"));
    for (auto _ : state) {
        // Record numbers start at 1 and include fileWordCount. One iteration fetches each record
        // once, so per_record is the cost of a single fetch.
        for (int n = 1; n <= read.fileWordCount; ++n)
            benchmark::DoNotOptimize(fetchRecordFromFile(exercise.path, read, n));
    }
    perRecord(state);
}

} // namespace

BENCHMARK(BM_Write)->Arg(99)->Arg(999);
BENCHMARK(BM_FirstPass)->Arg(99)->Arg(999);
BENCHMARK(BM_FetchEveryRecord)->Arg(99)->Arg(999);

BENCHMARK_MAIN();
