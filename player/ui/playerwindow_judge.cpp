// Answering: the keys of a word on the board, judging an attempt through the training mode, the
// right answer, counting, the end of a pass with its score and results, retraining, tips, and the
// two clocks.
#include "answerstrip.h"
#include "arithmetic.h"
#include "arrangetrainingview.h"
#include "boxplacement.h"
#include "characterpickerdialog.h"
#include "guesstrainingview.h"
#include "meterbar.h"
#include "normaltrainingview.h"
#include "pace.h"
#include "playerwindow.h"
#include "progresspanel.h"
#include "resultsdialog.h"
#include "resultslog.h"
#include "startscreen.h"
#include "svgpicture.h"
#include "verticalgauge.h"
#include "wordinfodialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr QChar enterKey(13);

// What the board tells an input method: that it takes text, where the letter goes, and that
// there is no text around the cursor to look at or correct.
QVariant inputMethodAnswer(Qt::InputMethodQuery asked, const QRect &cursor, const QFont &font)
{
    switch (asked) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImHints:
        return int(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
    case Qt::ImInputItemClipRectangle:
        return cursor;
    case Qt::ImFont:
        return font;
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
        return 0;
    case Qt::ImSurroundingText:
    case Qt::ImCurrentSelection:
        return QString();
    default:
        return {};
    }
}

} // namespace

TrainingModeView &PlayerWindow::trainingView() const
{
    switch (trainingMode()) {
    case TrainingMode::Arrange:
        return *arrangeTraining;
    case TrainingMode::Guess:
        return *guessTraining;
    case TrainingMode::Normal:
        break;
    }
    return *normalTraining;
}

int PlayerWindow::attemptRow() const
{
    return run.running ? trainingView().attemptRow() : -1;
}

// The editing keys without a character are the window's whatever the mode, so that they never
// reach the control with the focus.
bool PlayerWindow::handleMoveKey(QKeyEvent *event)
{
    static const QSet<int> moveKeys = {Qt::Key_Delete, Qt::Key_End, Qt::Key_Home, Qt::Key_Left,
                                       Qt::Key_Right};
    if (!moveKeys.contains(event->key()))
        return false;
    if (!run.busy && run.running)
        trainingView().handleMoveKey(event->key());
    return true;
}

void PlayerWindow::handleCharacter(QChar key)
{
    if (run.busy) {
        keepKeyForLater(key);
        return;
    }
    handleAnswerKey(key);
    handleKeptKeys();
    // An input method's candidate window follows the cursor along the board.
    if (!closing() && keyboardSink->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

// A letter made with a dead key, a compose sequence or an input method comes as committed text,
// not as a key. Each committed character is typed as a key would be; the text an input method
// is still composing is its own to show and never reaches the board.
bool PlayerWindow::handleInputMethod(QEvent *event)
{
    if (event->type() == QEvent::InputMethodQuery) {
        auto *query = static_cast<QInputMethodQueryEvent *>(event);
        const QRect area = trainingView().typingArea();
        const QRect cursor(keyboardSink->mapFrom(client, area.topLeft()), area.size());
        for (int bit = 0; bit < 32; ++bit) {
            const auto asked = static_cast<Qt::InputMethodQuery>(1u << bit);
            if (query->queries() & asked)
                query->setValue(asked, inputMethodAnswer(asked, cursor, keyboardSink->font()));
        }
        query->accept();
        return true;
    }
    event->accept();
    if (QApplication::activeModalWidget())
        return true;
    const QString committed = static_cast<QInputMethodEvent *>(event)->commitString();
    for (const QChar key : committed) {
        if (closing())
            break;
        // Composed text is letters: no input method judges the row or rubs a letter out.
        if (key.category() != QChar::Other_Control)
            handleCharacter(key);
    }
    return true;
}

// A missed letter holds the guessing up for a second, and a child types on meanwhile: those keys
// are guesses all the same. Every other wait drops its keys, and so do guesses once the word is
// complete or judged.
void PlayerWindow::keepKeyForLater(QChar key)
{
    if (trainingMode() != TrainingMode::Guess || !run.running || !guessTraining->takesGuesses())
        return;
    if (keptKeysWord != presentedWords)
        keptKeys.clear();
    keptKeysWord = presentedWords;
    keptKeys += key;
}

// In the order typed, each as if typed now, but only for the word they were typed for.
void PlayerWindow::handleKeptKeys()
{
    while (!keptKeys.isEmpty() && !run.busy && !closing()) {
        const QChar key = keptKeys.front();
        keptKeys.remove(0, 1);
        if (keptKeysWord != presentedWords || !run.running) {
            keptKeys.clear();
            return;
        }
        handleAnswerKey(key);
    }
}

CharacterPickerDialog *PlayerWindow::characterPicker()
{
    if (!characterPickerDialog) {
        characterPickerDialog =
            new CharacterPickerDialog(24, CharacterPickerDialog::Placement::OnScreen, this);
        connect(characterPickerDialog, &CharacterPickerDialog::helpRequested, helpWindow,
                &HelpWindow::showTopic);
    }
    return characterPickerDialog;
}

void PlayerWindow::pickCharacter()
{
    if (!run.running)
        return;
    const QString face = run.settings.fontName.isEmpty() ? programFolders.basefont : run.settings.fontName;
    // The clock and time pressure go on while the dialog waits: the character is for the word
    // that was on the board when the learner asked for it, or for none.
    const int generation = run.generation;
    const int word = run.wordOrdinal();
    const std::optional<QChar> picked = characterPicker()->pick(face);
    if (!picked || closing())
        return;
    if (run.generation != generation || run.wordOrdinal() != word || attemptRow() < 1)
        return;
    handleCharacter(*picked);
}

void PlayerWindow::handleAnswerKey(QChar key)
{
    run.busy = true;
    const int outerGeneration = actionGeneration;
    actionGeneration = run.generation;
    applyAnswerKey(key);
    const bool runEndedMeanwhile = interrupted();
    actionGeneration = outerGeneration;
    if (closing())
        return;
    if (!runEndedMeanwhile && run.passComplete() && !run.retraining)
        endRun();
    layOutWindow();
    run.busy = false;
}

// Whether the action under way must stop: the window is closing, or its run was ended (and
// perhaps another started) from a menu while the action waited.
bool PlayerWindow::interrupted() const
{
    return closing() || run.generation != actionGeneration;
}

void PlayerWindow::applyAnswerKey(QChar key)
{
    if (!run.running)
        return;
    if (key != enterKey) {
        trainingView().handleCharacter(key, *this);
        return;
    }
    judgeAttempt();
    if (interrupted())
        return;
    if (!run.wordSolved && !run.runEnded && run.running)
        trainingView().resumeAnswer();
}

void PlayerWindow::judgeAttempt()
{
    TrainingModeView &view = trainingView();
    const TrainingModeView::Verdict verdict = view.judge();
    if (verdict == TrainingModeView::Verdict::NotJudged)
        return;
    progressPanel->testWordButton->setEnabled(false);
    progressPanel->tipsButton->setEnabled(false);
    timePressureTimer->stop();
    meterPanel->hide();
    run.wordSolved = verdict == TrainingModeView::Verdict::Solved;
    if (!view.showJudgement(*this))
        return;
    if (run.wordSolved || !view.startNextAttempt()) {
        endOfWord();
        if (interrupted())
            return;
    } else {
        if (run.settings.allowTips && !run.currentRecord.tip.isEmpty()) {
            progressPanel->tipsButton->show();
            showTipAction->setEnabled(true);
        }
        startTimePressure();
    }
    progressPanel->testWordButton->setEnabled(true);
    progressPanel->tipsButton->setEnabled(true);
}

void PlayerWindow::playCue(const QString &name)
{
    playSound(programFolders.workDir + name, SoundPort::Channel::Feedback);
}

bool PlayerWindow::pause(int ms)
{
    return pace::Delay(ms) && !interrupted();
}

void PlayerWindow::endOfWord()
{
    if (!countAndShowAnswer())
        return;
    run.wordSolved = false;
    progressPanel->tipsButton->hide();
    showTipAction->setEnabled(false);
    if (sound.isPlaying(SoundPort::Channel::Word))
        sound.stop(SoundPort::Channel::Word);
    if (!pace::waitUntil([this] { return !run.waitingForContinue; }) || interrupted())
        return;

    if (run.wordOrdinal() < run.settings.wordsPerExercise) {
        presentNextWord();
        return;
    }
    if (!keepPassInHistory())
        return;
    if (run.retraining) {
        if (run.wrongCount >= 1
            && prompts.confirm(
                QStringLiteral("Vill du träna de ord du missade nu en gång till?"))) {
            if (!interrupted())
                startRetraining();
            return;
        }
        if (interrupted())
            return;
        if (run.wrongCount == 0)
            prompts.inform(QStringLiteral("Nu har du löst alla orden korrekt!"));
        if (interrupted())
            return;
        run.wordSolved = true;
        progressPanel->goalLabel->show();
        progressPanel->clockLabel->show();
        endRun();
        return;
    }
    endOfPass();
}

void PlayerWindow::endOfPass()
{
    endExerciseAction->setEnabled(false);
    trainingModeMenu->setEnabled(true);
    clockTimer->stop();

    ResultEntry entry;
    entry.exercisePath = run.exercisePath;
    entry.mode = trainingMode();
    entry.rightCount = run.rightCount;
    entry.settings = run.settings;
    entry.tipsUsed = run.tipsUsed;
    entry.elapsedSeconds = run.elapsedSeconds;
    const QString log = programFolders.workDir + resultsLogFileName;
    if (appendResult(log, entry))
        resultsDialog->rememberMissedWords(int(readResultLines(log).size()), run.missedWords);
    else
        prompts.warn(QStringLiteral("Resultatet kunde inte sparas i ") + log);
    if (interrupted())
        return;
    showResultsAction->setEnabled(true);

    const int score = percentOf(run.rightCount, run.settings.wordsPerExercise);
    if (score < run.settings.goalPercent) {
        playCue(QStringLiteral("Sorry.wav"));
    } else {
        playCue(QStringLiteral("Fanfar.wav"));
        prompts.inform(QStringLiteral("Bravo, du klarade målet för     \ngodkänt på övningen!"));
        if (interrupted())
            return;
    }
    showResults();
    if (interrupted())
        return;
    if (run.wrongCount >= 1
        && prompts.confirm(QStringLiteral("Vill du träna de ord du missat en gång till?"))) {
        if (!interrupted())
            startRetraining();
        return;
    }
    run.wordSolved = true;
}

void PlayerWindow::startRetraining()
{
    clockTimer->stop();
    startScreen->hide();
    run.draw.startRetraining(run.missedMark);
    run.missedMark.fill(false);
    endExerciseAction->setEnabled(true);
    trainingModeMenu->setEnabled(false);
    run.retraining = true;
    progressPanel->show();
    keyboardSink->show();
    progressPanel->goalLabel->hide();
    progressPanel->clockLabel->hide();
    run.settings.wordsPerExercise = run.wrongCount;
    ++run.pass;
    run.passOutcomes.clear();
    run.rightCount = 0;
    run.wrongCount = 0;
    // The pass counts its own words, so the counts and the words left start where the gauges
    // do; the first pass's counts stay in the results.
    progressPanel->startCounting(run.settings.wordsPerExercise, run.settings.goalPercent);
    run.wordSolved = false;
    presentNextWord();
}

// Counts the word and shows the right answer of a missed one, then the extra information and
// the gauges. A second call while the answer is already shown counts and waits for nothing.
// False when the window closed.
bool PlayerWindow::countAndShowAnswer()
{
    const bool again = run.waitingForContinue;
    const QString &word = run.currentRecord.word;
    if (!run.wordSolved) {
        if (!again)
            ++run.wrongCount;
        // Retraining passes are not logged, so only the first pass's words go to the results.
        if (!again && !run.retraining)
            run.missedWords << word;
        if (run.drawnNumber >= 1 && run.drawnNumber < run.missedMark.size())
            run.missedMark.setBit(run.drawnNumber);
        answerStrip->setWord(word);
        layOutWindow();
        answerFrame->show();
        if (!again && (!pace::Delay(100) || interrupted()))
            return false;
        const int cells = int(answerStrip->word().size());
        const int pause = revealPauseMs(cells);
        for (int letter = 1; letter <= cells; ++letter) {
            answerStrip->setShownLetters(letter);
            playCue(QStringLiteral("Pling.wav"));
            if (!again && (!pace::Delay(pause) || interrupted()))
                return false;
        }
    } else if (!again) {
        ++run.rightCount;
    }
    if (again)
        return true;

    const bool showsExtraInfo = !run.currentRecord.extraInfo.isEmpty() && run.showExtraInfo;
    keepOutcomeOfWord(showsExtraInfo);
    if (showsExtraInfo) {
        showWordInfo(QStringLiteral("Extrainformation"), run.currentRecord.extraInfo);
        if (interrupted())
            return false;
    }
    if (!updateGauges())
        return false;
    if (!run.wordSolved) {
        continuePanel->move(progressPanel->pos() + progressPanel->testWordButton->pos());
        continuePanel->show();
        continuePanel->raise();
        continueButton->setFocus();
        run.waitingForContinue = true;
        answerStrip->update();
    }
    return true;
}

// Moves the gauge of the word just counted, after a short pause when animations are on.
bool PlayerWindow::updateGauges()
{
    const int words = run.settings.wordsPerExercise;
    const int wordsLeft = words - run.rightCount - run.wrongCount;
    if (!playerOptions.animate) {
        progressPanel->showRightCount(run.rightCount, words);
        progressPanel->showWrongCount(run.wrongCount, words);
        progressPanel->showWordsLeft(wordsLeft);
        return true;
    }
    animationsAction->setEnabled(false);
    quitAction->setEnabled(false);
    const bool waited = pace::Delay(run.wordSolved ? 1000 : 600);
    animationsAction->setEnabled(true);
    quitAction->setEnabled(true);
    if (!waited || interrupted())
        return false;
    if (run.wordSolved)
        progressPanel->showRightCount(run.rightCount, words);
    else
        progressPanel->showWrongCount(run.wrongCount, words);
    progressPanel->showWordsLeft(wordsLeft);
    return true;
}

void PlayerWindow::testWord()
{
    progressPanel->testWordButton->setEnabled(false);
    handleAnswerKey(enterKey);
    if (closing())
        return;
    if (keyboardSink->isVisible())
        keyboardSink->setFocus();
    progressPanel->testWordButton->setEnabled(true);
}

// Shows extra information or a tip in its box, placed so that the learner still sees the word:
// the board, the clue and above all the answer.
void PlayerWindow::showWordInfo(const QString &caption, const QString &text)
{
    QList<QRect> keepInSight;
    for (const QRect &area : wordAreas(layout, trainingMode()))
        keepInSight << QRect(client->mapToGlobal(area.topLeft()), area.size());
    QSize box = wordInfoDialog->frameGeometry().size();
    if (box == wordInfoDialog->size()) // no frame known before the box is first shown
        box.rheight() += style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QScreen *shownOn = screen();
    wordInfoDialog->move(placeBoxClearOf(box, keepInSight, frameGeometry(),
                                         shownOn ? shownOn->availableGeometry() : frameGeometry()));
    setShowExtraInfo(
        wordInfoDialog->showInfo(caption, text, faceFor(u'M'), faceFor(u'T'), run.showExtraInfo));
}

void PlayerWindow::judgeSoon()
{
    autoJudgeTimer->start();
}

// A mode found the answer complete: it is judged as if the learner had pressed "Testa ordet",
// unless a judgement is under way already.
void PlayerWindow::judgeForTheLearner()
{
    if (run.busy || !run.running || closing())
        return;
    testWord();
}

void PlayerWindow::showTip()
{
    const QString &tip = run.currentRecord.tip;
    if (tip.isEmpty() || !run.settings.allowTips)
        return;
    showWordInfo(QStringLiteral("Tips"), tip);
    if (closing())
        return;
    run.currentOutcome.tipSeen = true;
    if (run.wordOrdinal() != run.lastTipWord) {
        ++run.tipsUsed;
        run.lastTipWord = run.wordOrdinal();
    }
    clueBox->setFocus();
}

void PlayerWindow::continueAfterAnswer()
{
    continuePanel->hide();
    answerFrame->hide();
    if (keyboardSink->isVisible())
        keyboardSink->setFocus();
    run.waitingForContinue = false;
}

void PlayerWindow::moveFocusOffTheClue()
{
    if (continuePanel->isVisible() && continueButton->isVisible())
        continueButton->setFocus();
    else if (keyboardSink->isVisible())
        keyboardSink->setFocus();
}

void PlayerWindow::showResults()
{
    resultsDialog->showLog(programFolders.workDir + resultsLogFileName);
}

void PlayerWindow::startTimePressure()
{
    if (run.settings.timePressure <= 0) {
        meterPanel->hide();
        return;
    }
    run.stressTicks = 0;
    timePressureMeter->setReading({});
    meterPanel->show();
    meterPanel->raise();
    timePressureTimer->start();
}

void PlayerWindow::timePressureTick()
{
    ++run.stressTicks;
    const MeterReading reading = meterAfterTicks(run.settings.timePressure, run.stressTicks);
    timePressureMeter->setReading(reading);
    if (reading.timeUp) {
        timePressureTimer->stop();
        handleAnswerKey(enterKey);
    }
}

void PlayerWindow::clockTick()
{
    ++run.elapsedSeconds;
    progressPanel->clockLabel->setText(clockText(run.elapsedSeconds));
}
