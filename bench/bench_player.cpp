// The player's work per keystroke and per word, with a run of a 10-word and of a 999-word
// exercise open in the real main window: a typed letter with the board's repaint, the layout
// handler, and drawing and fetching the next word. None of them may grow with the exercise:
// compare the /10 and /999 lines of each.
#include "benchrecords.h"
#include "exercisefile.h"
#include "normalboardwidget.h"
#include "normaltrainingview.h"
#include "pace.h"
#include "playerwindow.h"
#include "recordingsound.h"
#include "runsettingsdialog.h"
#include "scriptedprompts.h"
#include "startscreen.h"
#include "windowbench.h"
#include "worddraw.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// A player window with a run of an exercise of the given size on its board.
struct OpenRun
{
    QTemporaryDir dir;
    QString path;
    ScriptedPrompts prompts;
    RecordingSound sound;
    std::unique_ptr<PlayerWindow> form;

    explicit OpenRun(int words)
        : path(dir.filePath(QStringLiteral("övning.mvx")))
    {
        ExerciseSettings settings = ExerciseSettings::editorDefaults(QStringLiteral("Mirv"));
        settings.wordsPerExercise = 999;
        writeExerciseFile(path, settings, makeRecords(words));
        qputenv("HOME", dir.path().toUtf8());
        qputenv("TEMP", dir.path().toUtf8());
        PlayerServices services;
        services.prompts = &prompts;
        services.sound = &sound;
        services.randomSeed = 1;
        services.chooseExercise = [this](QWidget *, const QString &) { return path; };
        form = std::make_unique<PlayerWindow>(services);
        form->show();
        waitFor([this] { return form->startScreen->modeButtons[0]->isVisible(); });
        // Confirms the settings dialog as soon as it opens.
        QTimer confirm;
        QObject::connect(&confirm, &QTimer::timeout, [] {
            if (auto *settings =
                    qobject_cast<RunSettingsDialog *>(QApplication::activeModalWidget()))
                settings->accept();
        });
        confirm.start(1);
        form->startScreen->modeButtons[0]->click();
        waitFor([this] { return form->keyboardSink->isVisible(); });
    }
    ~OpenRun()
    {
        prompts.answers = {true};
        form->close();
        pace::resetClosing();
    }

    static void waitFor(const std::function<bool()> &done)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!done() && elapsed.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
};

// The windows live until the application ends, then go before it.
std::map<int, std::unique_ptr<OpenRun>> runs;

OpenRun &runOf(int words)
{
    auto &run = runs[words];
    if (!run)
        run = std::make_unique<OpenRun>(words);
    return *run;
}

void sendKey(QWidget *target, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

void BM_KeystrokeAndRepaint(benchmark::State &state)
{
    OpenRun &run = runOf(int(state.range(0)));
    PlayerWindow &form = *run.form;
    for (auto _ : state) {
        sendKey(form.keyboardSink, Qt::Key_A, QStringLiteral("ö"));
        form.normalTraining->boardView->repaint();
        sendKey(form.keyboardSink, Qt::Key_Backspace, QStringLiteral("\b"));
        form.normalTraining->boardView->repaint();
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_KeystrokeAndRepaint)->Arg(10)->Arg(999)->Unit(benchmark::kMicrosecond);

void BM_FormResize(benchmark::State &state)
{
    OpenRun &run = runOf(int(state.range(0)));
    for (auto _ : state)
        run.form->layOutWindow();
}
BENCHMARK(BM_FormResize)->Arg(10)->Arg(999)->Unit(benchmark::kMicrosecond);

// Drawing the next word without repeats and fetching its record from the file.
void BM_DrawAndFetchWord(benchmark::State &state)
{
    OpenRun &run = runOf(int(state.range(0)));
    const PlayerExercise &exercise = run.form->runState().exercise;
    WordDraw draw;
    draw.reset(exercise.fileWordCount);
    QRandomGenerator random(3);
    for (auto _ : state) {
        const int record = draw.next(false, random);
        benchmark::DoNotOptimize(fetchRecordFromFile(run.path, exercise, record));
    }
}
BENCHMARK(BM_DrawAndFetchWord)->Arg(10)->Arg(999)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runWindowBenchmarks(argc, argv, [] { runs.clear(); });
}
