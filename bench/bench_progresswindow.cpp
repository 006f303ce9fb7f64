// Opening "Min utveckling" on a history of 1,000 passes of one exercise of 100 words against one
// of 100 passes: the queries, the memory of every word, the charts and the table, built offscreen.
// The window must open in well under 200 ms at 1,000 passes.
#include "exercisefile.h"
#include "learnerhistory.h"
#include "memorymodel.h"
#include "progresswindow.h"
#include "windowbench.h"

#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

constexpr int exerciseWords = 100;
constexpr int wordsPerPass = 25;
const QString learner = QStringLiteral("Åsa");

QString wordNumber(int number)
{
    return QStringLiteral("ord%1å").arg(number % exerciseWords);
}

// An exercise file of 100 words and a history of the given number of passes over it, made once
// per size through the history's own writing, the memory model's step included.
class PractisedExercise
{
public:
    static PractisedExercise &withPasses(int passes)
    {
        std::unique_ptr<PractisedExercise> &found = made[passes];
        if (!found)
            found.reset(new PractisedExercise(passes));
        return *found;
    }

    // The histories close while the application still exists.
    static void forgetAll() { made.clear(); }

    QTemporaryDir folder;
    QString exercisePath;
    std::unique_ptr<LearnerHistory> history;

private:
    static inline std::map<int, std::unique_ptr<PractisedExercise>> made;

    explicit PractisedExercise(int passes)
        : exercisePath(folder.filePath(QStringLiteral("färger.mvx")))
    {
        ExerciseSettings settings = ExerciseSettings::editorDefaults(QStringLiteral("Mirv"));
        settings.wordsPerExercise = wordsPerPass;
        QList<WordRecord> records;
        for (int number = 0; number < exerciseWords; ++number)
            records.append(WordRecord(wordNumber(number), QStringLiteral("ledtråd")));
        writeExerciseFile(exercisePath, settings, records, nullptr);
        history = std::make_unique<LearnerHistory>(folder.filePath(QStringLiteral("h.sqlite")));
        history->open();
        const MemoryModel model;
        const MemoryUpdate update = [&model](const std::optional<WordMemory> &before,
                                             const QDateTime &at, RecallGrade grade) {
            return model.afterReview(before, at, grade);
        };
        const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-passes);
        for (int number = 0; number < passes; ++number) {
            RunRecord run;
            run.id = QStringLiteral("pass-%1").arg(number);
            run.learner = learner;
            run.finishedAt = start.addSecs(qint64(number) * 24 * 3600);
            run.startedAt = run.finishedAt.addSecs(-300);
            run.exercisePath = exercisePath;
            run.exerciseFingerprint = QStringLiteral("fp");
            run.settings.goalPercent = 80;
            for (int index = 0; index < wordsPerPass; ++index) {
                WordOutcome outcome;
                outcome.recordNumber = (number * wordsPerPass + index) % exerciseWords + 1;
                outcome.word = wordNumber(number * wordsPerPass + index);
                outcome.clue = QStringLiteral("ledtråd");
                outcome.attemptsUsed = 1;
                outcome.right = (number + index) % 4 != 0;
                (outcome.right ? run.rightCount : run.wrongCount)++;
                run.words.append(outcome);
            }
            history->recordRun(run, update);
        }
    }
};

void openProgressWindow(benchmark::State &state)
{
    PractisedExercise &practised = PractisedExercise::withPasses(int(state.range(0)));
    for (auto _ : state) {
        ProgressWindow window(practised.history.get(), learner, QStringLiteral("Arial"), nullptr);
        window.showExercises({practised.exercisePath, {}});
        window.show();
        // Drawn once, as the learner first sees it.
        window.grab();
        benchmark::DoNotOptimize(window.summaryShown().scores.size());
    }
    state.counters["passes"] = double(state.range(0));
}
BENCHMARK(openProgressWindow)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWindowBenchmarks(argc, argv, [] { PractisedExercise::forgetAll(); });
}
