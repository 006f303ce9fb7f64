// The learner's history: storing a pass of 25 words in a history that already holds many, the
// window's share of that (handing the pass to the writing thread), reading the memory of 999
// words among 100,000 stored reviews, listing 1,000 passes of an exercise for the progress
// window, and opening a large history. Compare a pass against a plain SQLite transaction of the
// same rows, and 999 words against 99, 1,000 passes against 100.
#include "historyrecorder.h"
#include "learnerhistory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int wordsPerPass = 25;
constexpr int distinctWords = 999;
const QString exercisePath = QStringLiteral("/home/åsa/Dokument/Mirvalden filer/färger.mvx");
const QString fingerprint = QStringLiteral("fp-färger");

QString wordNumber(int number)
{
    return QStringLiteral("ord%1").arg(number % distinctWords);
}

WordMemory simpleUpdate(const std::optional<WordMemory> &before, const QDateTime &at,
                        RecallGrade grade)
{
    WordMemory after = before.value_or(WordMemory{1, 5, at, 0, 0});
    after.stability *= grade == RecallGrade::Again ? 0.5 : 2;
    after.lastReview = at;
    after.reviews += 1;
    return after;
}

RunRecord pass(int number)
{
    RunRecord run;
    run.id = QStringLiteral("pass-%1").arg(number);
    run.finishedAt = QDateTime(QDate(2027, 1, 1), QTime(8, 0), Qt::UTC).addSecs(number);
    run.startedAt = run.finishedAt.addSecs(-300);
    run.exercisePath = exercisePath;
    run.exerciseFingerprint = fingerprint;
    for (int index = 0; index < wordsPerPass; ++index) {
        WordOutcome outcome;
        outcome.recordNumber = index + 1;
        outcome.word = wordNumber(number * wordsPerPass + index);
        outcome.clue = QStringLiteral("ledtråd");
        outcome.attemptsUsed = 1;
        outcome.right = (number + index) % 4 != 0;
        run.words.append(outcome);
    }
    return run;
}

// A history file with the given number of passes of 25 words, all of one exercise, and the
// memory of every word they hold; filled once per size in one plain transaction, then copied for
// each benchmark that writes.
class StoredHistory
{
public:
    static const QString &templateWith(int passes)
    {
        static QTemporaryDir folder;
        static std::map<int, QString> made;
        auto found = made.find(passes);
        if (found != made.end())
            return found->second;
        const QString path = folder.filePath(QStringLiteral("mall-%1.sqlite").arg(passes));
        fill(path, passes);
        return made.emplace(passes, path).first->second;
    }

    explicit StoredHistory(int passes)
        : path(folder.filePath(QStringLiteral("historik.sqlite")))
    {
        QFile::copy(templateWith(passes), path);
    }

    QTemporaryDir folder;
    QString path;

private:
    static void fill(const QString &path, int passes)
    {
        {
            LearnerHistory history(path);
            history.open();
        }
        const QString name = QStringLiteral("fyllning");
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(path);
            database.open();
            QSqlQuery query(database);
            query.exec(QStringLiteral("BEGIN"));
            QSqlQuery runs(database);
            runs.prepare(QStringLiteral(
                "INSERT INTO runs VALUES (?, '', ?, ?, ?, ?, 1, 25, 3, 80, 0, 1, 1, 1, 0, 1, 1,"
                " 0, 18, 7, 0, 300)"));
            QSqlQuery words(database);
            words.prepare(QStringLiteral(
                "INSERT INTO run_words VALUES (?, ?, ?, ?, 'ledtråd', 1, 0, 0, 2000, ?)"));
            for (int number = 0; number < passes; ++number) {
                const RunRecord run = pass(number);
                runs.addBindValue(run.id);
                runs.addBindValue(run.startedAt.toString(Qt::ISODateWithMs));
                runs.addBindValue(run.finishedAt.toString(Qt::ISODateWithMs));
                runs.addBindValue(run.exercisePath);
                runs.addBindValue(run.exerciseFingerprint);
                runs.exec();
                for (int index = 0; index < run.words.size(); ++index) {
                    words.addBindValue(run.id);
                    words.addBindValue(index);
                    words.addBindValue(index + 1);
                    words.addBindValue(run.words[index].word);
                    words.addBindValue(run.words[index].right);
                    words.exec();
                }
            }
            QSqlQuery memory(database);
            memory.prepare(QStringLiteral("INSERT INTO word_memory VALUES ('', ?, 3.5, 5,"
                                          " '2027-01-01T08:00:00.000Z', 4, 1)"));
            for (int number = 0; number < distinctWords; ++number) {
                memory.addBindValue(wordNumber(number));
                memory.exec();
            }
            query.exec(QStringLiteral("COMMIT"));
        }
        QSqlDatabase::removeDatabase(name);
    }
};

// Storing the next pass, with its 25 words' memory read and written back, in one transaction.
void BM_RecordPass(benchmark::State &state)
{
    const int stored = int(state.range(0));
    StoredHistory history(stored);
    LearnerHistory learnerHistory(history.path);
    if (!learnerHistory.open()) {
        state.SkipWithError("the history does not open");
        return;
    }
    int number = stored;
    for (auto _ : state) {
        if (!learnerHistory.recordRun(pass(number++), simpleUpdate)) {
            state.SkipWithError("the pass was not stored");
            return;
        }
    }
}
BENCHMARK(BM_RecordPass)
    ->ArgName("stored_passes")
    ->Arg(0)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);

// The baseline: the same number of rows in a plain transaction, the same two synchronised writes
// of a rollback journal.
void BM_PlainTransaction(benchmark::State &state)
{
    StoredHistory history(4000);
    const QString name = QStringLiteral("grund");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(history.path);
        database.open();
        QSqlQuery query(database);
        query.exec(QStringLiteral("CREATE TABLE plain (number INTEGER, word TEXT)"));
        QSqlQuery insert(database);
        insert.prepare(QStringLiteral("INSERT INTO plain VALUES (?, ?)"));
        int number = 0;
        for (auto _ : state) {
            query.exec(QStringLiteral("BEGIN IMMEDIATE"));
            // The pass's row, its words and their memories: 51 rows.
            for (int row = 0; row < 2 * wordsPerPass + 1; ++row) {
                insert.addBindValue(number++);
                insert.addBindValue(wordNumber(number));
                insert.exec();
            }
            query.exec(QStringLiteral("COMMIT"));
        }
    }
    QSqlDatabase::removeDatabase(name);
}
BENCHMARK(BM_PlainTransaction)->Unit(benchmark::kMillisecond);

// What the window's thread spends when a pass ends: handing it to the writing thread. Each
// handing is timed alone; the write it starts is waited for outside the time.
void BM_HandPassToRecorder(benchmark::State &state)
{
    StoredHistory history(1000);
    HistoryRecorder recorder(history.path, simpleUpdate);
    int written = 0;
    QObject::connect(&recorder, &HistoryRecorder::recorded, [&written] { ++written; });
    int number = 1000;
    for (auto _ : state) {
        const RunRecord run = pass(number++);
        QElapsedTimer clock;
        clock.start();
        recorder.record(run);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        while (written < number - 1000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
BENCHMARK(BM_HandPassToRecorder)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The memory of the words of an exercise, as a run that asks due words first needs it, in a
// history of 4,000 passes (100,000 reviews).
void BM_MemoryOf(benchmark::State &state)
{
    StoredHistory history(4000);
    LearnerHistory learnerHistory(history.path);
    learnerHistory.open();
    QStringList words;
    for (int number = 0; number < state.range(0); ++number)
        words.append(wordNumber(number));
    for (auto _ : state) {
        const QHash<QString, WordMemory> memory = learnerHistory.memoryOf({}, words);
        if (memory.size() != words.size()) {
            state.SkipWithError("memory missing");
            return;
        }
    }
}
BENCHMARK(BM_MemoryOf)->ArgName("words")->Arg(99)->Arg(999)->Unit(benchmark::kMillisecond);

// The progress window's list of passes and its most missed words.
void BM_RunsOf(benchmark::State &state)
{
    StoredHistory history(int(state.range(0)));
    LearnerHistory learnerHistory(history.path);
    learnerHistory.open();
    for (auto _ : state) {
        if (learnerHistory.runsOf({}, {exercisePath, fingerprint}).size() != state.range(0)) {
            state.SkipWithError("passes missing");
            return;
        }
    }
}
BENCHMARK(BM_RunsOf)->ArgName("passes")->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_MostMissed(benchmark::State &state)
{
    StoredHistory history(int(state.range(0)));
    LearnerHistory learnerHistory(history.path);
    learnerHistory.open();
    for (auto _ : state)
        benchmark::DoNotOptimize(learnerHistory.mostMissed({}, {exercisePath, fingerprint}, 10));
}
BENCHMARK(BM_MostMissed)->ArgName("passes")->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Opening checks the whole file (quick_check): the cost of a large history at start.
void BM_Open(benchmark::State &state)
{
    StoredHistory history(int(state.range(0)));
    for (auto _ : state) {
        LearnerHistory learnerHistory(history.path);
        if (!learnerHistory.open()) {
            state.SkipWithError("the history does not open");
            return;
        }
    }
}
BENCHMARK(BM_Open)->ArgName("stored_passes")->Arg(100)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
