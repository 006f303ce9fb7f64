// The player's work per keystroke and per word, with a run of a 10-word and of a 999-word
// exercise open in the real main window: a typed letter with the board's repaint, the layout
// handler, drawing and fetching the next word, and in the other modes a tile dragged along a row
// of 23 letters and a guessed letter that shows at most places of such a word. None of them may
// grow with the exercise: compare the /10 and /999 lines of each.
#include "arrangetrainingview.h"
#include "benchrecords.h"
#include "exercisefile.h"
#include "guesstrainingview.h"
#include "lettertile.h"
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
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// The longest word the editor lets a teacher write.
constexpr int longestWord = 23;

// A player window with a run of an exercise of the given size on its board, in a training mode.
struct OpenRun
{
    QTemporaryDir dir;
    QString path;
    ScriptedPrompts prompts;
    RecordingSound sound;
    std::unique_ptr<PlayerWindow> form;

    OpenRun(int words, TrainingMode mode)
        : path(dir.filePath(QStringLiteral("övning.mvx")))
    {
        ExerciseSettings settings = ExerciseSettings::editorDefaults(QStringLiteral("Mirv"));
        settings.wordsPerExercise = 999;
        writeExerciseFile(path, settings,
                          makeRecords(words, mode == TrainingMode::Normal ? 0 : longestWord));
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
        form->startScreen->modeButtons[static_cast<int>(mode) - 1]->click();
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
std::map<std::pair<int, TrainingMode>, std::unique_ptr<OpenRun>> runs;

OpenRun &runOf(int words, TrainingMode mode = TrainingMode::Normal)
{
    auto &run = runs[{words, mode}];
    if (!run)
        run = std::make_unique<OpenRun>(words, mode);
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

void sendMouse(QWidget *target, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The first tile of the row dragged over its neighbour's home and back, so that the neighbour
// makes room and returns, with the panel's repaint after each step.
void BM_ArrangeTileDragAndRepaint(benchmark::State &state)
{
    OpenRun &run = runOf(int(state.range(0)), TrainingMode::Arrange);
    ArrangeTrainingView &view = *run.form->arrangeTraining;
    LetterTile *tile = view.tiles().first();
    const QPoint grip(1, 1);
    const QPoint step(view.tiles().at(1)->x() - tile->x() + 1, 0);
    sendMouse(tile, QEvent::MouseButtonPress, grip);
    for (auto _ : state) {
        sendMouse(tile, QEvent::MouseMove, grip + step);
        view.letterPanel->repaint();
        sendMouse(tile, QEvent::MouseMove, grip - step);
        view.letterPanel->repaint();
    }
    sendMouse(tile, QEvent::MouseButtonRelease, grip);
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_ArrangeTileDragAndRepaint)->Arg(10)->Arg(999)->Unit(benchmark::kMicrosecond);

// A typed letter found at most places of a 23-letter word, through the window's key handling, with
// the panel's repaint; the word is set up afresh between the measurements.
void BM_GuessAndRepaint(benchmark::State &state)
{
    OpenRun &run = runOf(int(state.range(0)), TrainingMode::Guess);
    PlayerWindow &form = *run.form;
    GuessTrainingView &view = *form.guessTraining;
    for (auto _ : state) {
        state.PauseTiming();
        view.startWord();
        view.showBoard();
        state.ResumeTiming();
        sendKey(form.keyboardSink, Qt::Key_A, QStringLiteral("ä"));
        view.boardPanel->repaint();
    }
}
BENCHMARK(BM_GuessAndRepaint)->Arg(10)->Arg(999)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runWindowBenchmarks(argc, argv, [] { runs.clear(); });
}
