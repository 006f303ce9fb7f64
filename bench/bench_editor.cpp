// Every editor action that grows with the exercise, on the working store at 99 and 999 words:
// write-back, "Nästa ord" (write-back and load), selecting (load), insert, delete, the duplicate
// check of the word box, save, open and a search step. Compare the two sizes: a linear action takes
// about ten times as long at 999 words as at 99 ("per_word" stays about the same). And speech for
// every word of a 100-word exercise, against writing the same files without the synthesiser.
#include "benchrecords.h"
#include "editorprompts.h"
#include "exerciseopen.h"
#include "exercisesave.h"
#include "printlayout.h"
#include "speechsynthesis.h"
#include "spokenwordfiles.h"
#include "wavwriter.h"
#include "wordsearch.h"
#include "wordstore.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Answers every question so that the save goes through.
class AgreeingPrompts : public EditorPrompts
{
public:
    void message(const QString &) override { }
    void inform(const QString &) override { }
    void warn(const QString &) override { }
    void error(const QString &) override { }
    bool confirm(const QString &) override { return true; }
    void beep() override { }
    Answer askSaveChanges(const QString &) override { return Answer::No; }
    Answer askWarningWithCancel(const QString &) override { return Answer::No; }
    bool askWarning(const QString &) override { return true; }
    EachFileAnswer askWarningForEachFile(const QString &) override { return EachFileAnswer::Yes; }
    ChangedFileAnswer askChangedFile(const QString &) override
    {
        return ChangedFileAnswer::SaveAnyway;
    }
    QString chooseSaveFile(const QString &, const QString &) override { return {}; }
    QString chooseOpenFile(const QString &) override { return {}; }
    QString chooseMediaFile(MediaKind, const QString &, const ProgramFolders &) override { return {}; }
    bool changeDuplicate(const QString &) override { return false; }
    void showBadCharacters() override { }
    bool placeMedia(SaveOptions &, bool, bool) override { return true; }
    bool editSettings(ExerciseSettings &, QString &, const SettingsView &) override { return true; }
    std::optional<PrintChoice> choosePrintout(bool, bool) override { return PrintChoice::Clue; }
    std::optional<SearchRequest> askSearch(const QString &) override { return std::nullopt; }
    QString chooseWordListFile(const QString &) override { return {}; }
    std::optional<ImportChoice> chooseImportColumns(const WordListTable &,
                                                    const QString &) override
    {
        return std::nullopt;
    }
    void showImportSummary(const ImportSummary &) override { }
};

struct StoreOnDisk
{
    QTemporaryDir dir;
    WordStore store{dir.path() + QStringLiteral("/")};
    int count;
    explicit StoreOnDisk(int count)
        : count(count)
    {
        store.reset(makeRecords(count));
    }
    int middle() const { return count / 2; }
};

void perWord(benchmark::State &state)
{
    state.counters["per_word"] = benchmark::Counter(double(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate
                                                        | benchmark::Counter::kInvert);
}

void BM_WriteBack(benchmark::State &state)
{
    StoreOnDisk s(int(state.range(0)));
    const WordRecord record{QStringLiteral("ändrat"), QStringLiteral("ny ledtråd")};
    for (auto _ : state) {
        PresenceFlags flags;
        benchmark::DoNotOptimize(s.store.storeRecord(s.middle(), record, flags));
    }
    perWord(state);
}

void BM_NextWord(benchmark::State &state)
{
    StoreOnDisk s(int(state.range(0)));
    const WordRecord record = s.store.loadRecord(s.middle());
    for (auto _ : state) {
        PresenceFlags flags;
        s.store.storeRecord(s.middle(), record, flags);
        benchmark::DoNotOptimize(s.store.loadRecord(s.middle() + 1));
    }
    perWord(state);
}

void BM_Select(benchmark::State &state)
{
    StoreOnDisk s(int(state.range(0)));
    const WordRecord record = s.store.loadRecord(0);
    for (auto _ : state) {
        PresenceFlags flags;
        s.store.storeRecord(0, record, flags);
        benchmark::DoNotOptimize(s.store.loadRecord(s.count - 1));
    }
    perWord(state);
}

void BM_InsertAndDelete(benchmark::State &state)
{
    StoreOnDisk s(int(state.range(0)));
    for (auto _ : state) {
        s.store.insertEmpty(s.middle());
        benchmark::DoNotOptimize(s.store.remove(s.middle()));
    }
    perWord(state);
}

void BM_DuplicateCheck(benchmark::State &state)
{
    StoreOnDisk s(int(state.range(0)));
    const QString word = QStringLiteral("ordet") + QString::number(s.count - 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.store.indexesOfWord(word, s.count));
        benchmark::DoNotOptimize(s.store.loadRecord(s.middle()));
    }
    perWord(state);
}

void BM_Save(benchmark::State &state)
{
    StoreOnDisk s(int(state.range(0)));
    const QString archiveDir = s.dir.path() + QStringLiteral("/arkiv/");
    QDir().mkpath(archiveDir + QStringLiteral("Övningar"));
    AgreeingPrompts prompts;
    ExerciseSettings settings = ExerciseSettings::editorDefaults(QStringLiteral("Mirv"));
    SaveOptions options;
    for (auto _ : state) {
        SaveRequest request;
        request.filnamn = archiveDir + QStringLiteral("Övningar/övning.mvx");
        request.skipExistingCheck = true;
        request.records = s.store.records();
        request.archiveDir = archiveDir;
        const SaveResult result = saveExerciseWithDialogs(request, settings, options, prompts);
        benchmark::DoNotOptimize(s.store.reset(result.storeRecords));
    }
    perWord(state);
}

void BM_Open(benchmark::State &state)
{
    StoreOnDisk s(int(state.range(0)));
    const QString path = s.dir.path() + QStringLiteral("/övning.mvx");
    const ExerciseSettings start = ExerciseSettings::editorDefaults(QStringLiteral("Mirv"));
    writeExerciseFile(path, start, makeRecords(s.count));
    const MediaLookup lookup = editorMediaLookup(path, s.dir.path() + QStringLiteral("/"));
    for (auto _ : state) {
        const EditorExercise read = readExerciseFile(path, start, lookup);
        s.store.reset(read.records);
        benchmark::DoNotOptimize(s.store.loadRecord(0));
    }
    perWord(state);
}

// The sound folder of a fresh archive, with the plan of speech for every word of the store.
struct SpeechArchive
{
    QString sounds;
    QList<SpeechTask> tasks;
    explicit SpeechArchive(const StoreOnDisk &s)
        : sounds(s.dir.path() + QStringLiteral("/arkiv/Ljud"))
    {
        QDir().mkpath(sounds);
        tasks = planSpeechForWordsWithoutSound(s.store.records(), sounds);
    }
};

// "Skapa uttal för alla ord utan ljud": every word spoken, saved and given to its record.
void BM_SpeechForAllWords(benchmark::State &state)
{
    StoreOnDisk s(int(state.range(0)));
    const SpeechArchive archive(s);
    speechUnavailableReason(); // the synthesiser starts once per program, not per run
    for (auto _ : state) {
        const SpeechRun run = makeSpeechFiles(archive.tasks, ExistingSpeechFiles::Replace,
                                              QStringLiteral("sv"), [](int, int) { return true; });
        benchmark::DoNotOptimize(s.store.setSoundFiles(run.soundFiles));
    }
    perWord(state);
}

// The baseline: the same files with the same sound, written and given without speaking.
void BM_SpeechFilesWithoutSynthesis(benchmark::State &state)
{
    StoreOnDisk s(int(state.range(0)));
    const SpeechArchive archive(s);
    const PcmSound spoken = speakSwedish(archive.tasks.first().word).sound;
    for (auto _ : state) {
        QList<std::pair<int, QString>> soundFiles;
        for (const SpeechTask &task : archive.tasks) {
            saveWav(task.file, spoken);
            soundFiles.append({task.index, task.file});
        }
        benchmark::DoNotOptimize(s.store.setSoundFiles(soundFiles));
    }
    perWord(state);
}

} // namespace

// Laying out the printout of the whole exercise, clues wrapped and pages broken; the printer's
// metrics are stood in for by a fixed width per character, so that only the layout is measured.
void BM_ExercisePrintoutLayout(benchmark::State &state)
{
    ExercisePrintInput input;
    input.settings = ExerciseSettings::editorDefaults(QStringLiteral("Mirv"));
    input.filePath = QStringLiteral("/hem/Övningar/stor.mvx");
    input.records = makeRecords(int(state.range(0)));
    for (WordRecord &record : input.records)
        record.clue = record.clue.repeated(4); // two lines each
    input.basefont = QStringLiteral("Mirv");
    const PageGeometry a4{2480, 3508, 300};
    const TextWidth width = [](const QString &text, const PrintFont &font) {
        return int(text.size()) * font.pointSize * 2;
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(layOutExercisePrintout(input, a4, width));
}

// A search step that finds the last word's clue: it reads and compares the whole store.
void BM_SearchStep(benchmark::State &state)
{
    StoreOnDisk s(int(state.range(0)));
    const QString lastClue = QStringLiteral("TILL ORD ") + QString::number(s.count - 1);
    for (auto _ : state) {
        WordSearch search{lastClue, int(SearchField::Clue)};
        benchmark::DoNotOptimize(searchStep(search, s.store));
    }
    perWord(state);
}

BENCHMARK(BM_WriteBack)->Arg(99)->Arg(999);
BENCHMARK(BM_NextWord)->Arg(99)->Arg(999);
BENCHMARK(BM_Select)->Arg(99)->Arg(999);
BENCHMARK(BM_InsertAndDelete)->Arg(99)->Arg(999);
BENCHMARK(BM_DuplicateCheck)->Arg(99)->Arg(999);
BENCHMARK(BM_Save)->Arg(99)->Arg(999);
BENCHMARK(BM_Open)->Arg(99)->Arg(999);
BENCHMARK(BM_SearchStep)->Arg(99)->Arg(999);
BENCHMARK(BM_SpeechForAllWords)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpeechFilesWithoutSynthesis)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExercisePrintoutLayout)->Arg(99)->Arg(999)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
