// What the progress window shows of one exercise, from the learner's history.
#include "progresssummary.h"

#include "exercisewords.h"
#include "memorymodel.h"
#include "regularfile.h"

#include <QSet>

QList<ScorePoint> scoresOfFirstPasses(const QList<RunSummary> &runs)
{
    QList<ScorePoint> scores;
    for (const RunSummary &run : runs) {
        // Skipping passes without words also keeps the division below from dividing by zero.
        if (run.pass != 0 || run.wordsAsked <= 0)
            continue;
        // The 100.0 makes this floating-point, so 7 right of 8 gives 87.5. The points keep the
        // order of runs.
        scores.append(ScorePoint{run.finishedAt, 100.0 * run.rightCount / run.wordsAsked});
    }
    return scores;
}

WordCounts countWordsByMemory(const QStringList &words, const QHash<QString, WordMemory> &memory,
                              const QDateTime &now)
{
    const MemoryModel model;
    WordCounts counts;
    QSet<QString> counted;
    for (const QString &word : words) {
        // Each distinct word lands in exactly one count, so the three add up to the number of
        // distinct non-empty words.
        if (word.isEmpty() || counted.contains(word))
            continue;
        counted.insert(word);
        const auto found = memory.constFind(word);
        if (found == memory.cend())
            ++counts.fresh;
        else if (model.recallProbability(*found, now) < MemoryModel::desiredRetention)
            ++counts.learning;
        else
            ++counts.known;
    }
    return counts;
}

QStringList wordsOfExerciseFile(const QString &path, const QString &basefont)
{
    // A FIFO or a folder by the exercise's name would block or fail the reader.
    if (!isRegularFile(path))
        return {};
    const PlayerExercise exercise = readPlayerExerciseFile(path, basefont);
    // summariseProgress takes an empty list as its cue to fall back on the practised words.
    if (!exercise.readOk)
        return {};
    return wordsOfExercise(exercise);
}

ProgressSummary summariseProgress(const LearnerHistory &history, const QString &learner,
                                  const ExerciseIdentity &exercise,
                                  const QStringList &exerciseWords, const QDateTime &now)
{
    ProgressSummary summary;
    const QList<RunSummary> runs = history.runsOf(learner, exercise);
    summary.hasHistory = !runs.isEmpty();
    // Returns the defaults; runs.last() below needs at least one run.
    if (!summary.hasHistory)
        return summary;
    summary.scores = scoresOfFirstPasses(runs);
    // Taken from the last run of any kind, so it may come from a retraining pass that has no point
    // in scores.
    summary.goalPercent = runs.last().goalPercent;
    const QStringList words =
        exerciseWords.isEmpty() ? history.wordsPractised(learner, exercise) : exerciseWords;
    // Memory is fetched for the same list that is counted, so a word missing from it counts as
    // fresh.
    summary.words = countWordsByMemory(words, history.memoryOf(learner, words), now);
    summary.mostMissed = history.mostMissed(learner, exercise, mostMissedShown);
    return summary;
}
