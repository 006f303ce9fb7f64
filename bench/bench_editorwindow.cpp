// The editor's actions through its main window, at 99 and 999 words: what a teacher waits for
// after each click, list box work included. "per_word" should stay about the same at both sizes
// (a linear action takes about ten times as long at 999 words as at 99).
#include "editorprompts.h"
#include "editorwindow.h"
#include "exercisefile.h"
#include "exercisefilecommands.h"
#include "pace.h"
#include "windowbench.h"
#include "wordform.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times single editor actions on a real EditorWindow that has a temporary exercise open. Each
// benchmark builds its own OpenEditor before its timed loop; that writes an exercise of count
// words, opens it through the window's file commands, and leaves the benchmark to drive the word
// form or those commands. The prompts answer at once instead of showing a dialog, so a measurement
// does not wait for a person. perWord finally turns the measured time into a cost per word.
class AgreeingPrompts : public EditorPrompts
{
public:
    QString openFile;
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
    // Returns the same path at each call, which lets BM_FormOpen open one file over and over.
    QString chooseOpenFile(const QString &) override { return openFile; }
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

// An editor with an exercise of count words open, in a home of its own.
struct OpenEditor
{
    QTemporaryDir home;
    // Declared before window because members are destroyed in reverse order: the window holds a
    // pointer to these prompts and must go first. The temporary home outlives both.
    AgreeingPrompts prompts;
    std::unique_ptr<EditorWindow> window;
    int count;

    explicit OpenEditor(int count)
        : count(count)
    {
        // HOME and TEMP are set before the window is constructed, so that its start-up already
        // sees the temporary folder. They belong to the whole process, so each new OpenEditor
        // replaces the values of the one before.
        qputenv("HOME", home.path().toUtf8());
        QDir().mkpath(home.path() + QStringLiteral("/arbete"));
        qputenv("TEMP", (home.path() + QStringLiteral("/arbete/")).toUtf8());
        window = std::make_unique<EditorWindow>();
        window->setPrompts(&prompts);
        QList<WordRecord> records;
        // The words are ordet0, ordet1 and so on, without duplicates; BM_FormLeaveWordBox relies
        // on ordet0 being the first.
        for (int i = 0; i < count; ++i)
            records.append(WordRecord{QStringLiteral("ordet") + QString::number(i),
                                      QStringLiteral("En ledtråd med å, ä och ö"),
                                      QStringLiteral("Extra information"), QStringLiteral("Tips")});
        prompts.openFile = home.path() + QStringLiteral("/övning.mvx");
        writeExerciseFile(prompts.openFile,
                          ExerciseSettings::editorDefaults(QStringLiteral("Mirv")), records);
        // Gets its path from chooseOpenFile, so openFile must be set and the file written before
        // this call.
        window->fileCommands()->openExercise();
    }
    ~OpenEditor() { window->close(); }

    // Rows count from 0 to count - 1. The list's row is set first, since the form then goes to
    // whichever word is selected.
    void select(int row)
    {
        window->wordForm()->wordList->setCurrentRow(row);
        window->wordForm()->goToSelectedWord(0);
    }
};

void perWord(benchmark::State &state)
{
    // The rate is words times iterations divided by time, and kInvert turns it into seconds per
    // word: 99 words and 1000 iterations in 0.99 s give 10 microseconds.
    state.counters["per_word"] = benchmark::Counter(double(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate
                                                        | benchmark::Counter::kInvert);
}

void BM_FormNextWord(benchmark::State &state)
{
    OpenEditor editor(int(state.range(0)));
    for (auto _ : state) {
        // Starts each step from the same middle row, 49 of 99 or 499 of 999, so nextWord never
        // runs off the end. The selection is part of the measured time.
        editor.select(editor.count / 2);
        editor.window->wordForm()->nextWord();
    }
    perWord(state);
}

void BM_FormSelect(benchmark::State &state)
{
    OpenEditor editor(int(state.range(0)));
    int row = 0;
    for (auto _ : state) {
        editor.select(row);
        // Alternates between the first and the last row, 0 and 98 for 99 words, so that each
        // iteration really changes the selection.
        row = row == 0 ? editor.count - 1 : 0;
    }
    perWord(state);
}

void BM_FormInsertAndDelete(benchmark::State &state)
{
    OpenEditor editor(int(state.range(0)));
    editor.select(editor.count / 2);
    for (auto _ : state) {
        // Timed as a pair, so that the list does not grow with the number of iterations.
        editor.window->wordForm()->insertWord();
        editor.window->wordForm()->deleteWord();
    }
    perWord(state);
}

void BM_FormLeaveWordBox(benchmark::State &state)
{
    OpenEditor editor(int(state.range(0)));
    editor.select(editor.count - 1);
    WordForm *form = editor.window->wordForm();
    form->clueBox->clear();
    form->extraInfoBox->clear();
    form->tipBox->clear();
    form->wordBox->setText(QStringLiteral("ordet0")); // a duplicate of the first word
    for (auto _ : state) {
        // sendEvent delivers at once and does not take ownership, so events on the stack are
        // enough and their handlers run inside the measured time.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(form->wordBox, &in);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(form->wordBox, &out);
    }
    perWord(state);
}

void BM_FormSave(benchmark::State &state)
{
    OpenEditor editor(int(state.range(0)));
    for (auto _ : state)
        editor.window->fileCommands()->saveExercise();
    perWord(state);
}

void BM_FormOpen(benchmark::State &state)
{
    // The constructor has already opened the exercise once, so the loop measures opening it again
    // in a window that is in use.
    OpenEditor editor(int(state.range(0)));
    for (auto _ : state)
        editor.window->fileCommands()->openExercise();
    perWord(state);
}

} // namespace

BENCHMARK(BM_FormNextWord)->Arg(99)->Arg(999);
BENCHMARK(BM_FormSelect)->Arg(99)->Arg(999);
BENCHMARK(BM_FormInsertAndDelete)->Arg(99)->Arg(999);
BENCHMARK(BM_FormLeaveWordBox)->Arg(99)->Arg(999);
BENCHMARK(BM_FormSave)->Arg(99)->Arg(999);
BENCHMARK(BM_FormOpen)->Arg(99)->Arg(999);

int main(int argc, char **argv)
{
    // The callback has nothing to release, as each OpenEditor is local to its benchmark.
    return runWindowBenchmarks(argc, argv, [] {});
}
