// Answering: the keys of normal training, judging an attempt, the right answer, counting,
// the end of a pass with its score and results, retraining, tips, and the two clocks.
#include "arithmetic.h"
#include "boardwidgets.h"
#include "codepage.h"
#include "pace.h"
#include "resultsdialog.h"
#include "resultslog.h"
#include "svgpicture.h"
#include "tmirvform.h"
#include "wordinfodialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

// Takes the learner's input on the normal board and carries it from the typed key to the end of
// the pass. Enter goes from processaction through judgeAttempt and testaordet to endOfWord, where
// facit counts the word and either the next word or endOfPass follows. The state they share is in
// run. Reveals, dialogs and the wait for the learner to continue happen inside these calls, and a
// menu can end the run meanwhile, so a step that waited checks interrupted() before it touches the
// run again. Counting must come before the gauges, the log and the retraining draw, which read the
// counts.
constexpr QChar enterKey(13);
constexpr QChar backspaceKey(8);

// What an exercise word can hold: the printable characters of Windows-1252.
bool isTypeable(QChar key)
{
    // Control codes, Enter (13) and Backspace (8) among them, fall below 32; 127 is Delete and is
    // shut out as well.
    return key.unicode() >= 32 && key.unicode() != 127 && codepage::holdsCharacter(key);
}

} // namespace

// True means the key is one of the five move keys, even when a busy run or an empty board made the
// move itself be skipped.
bool TMirvform::FormKeyDown(QKeyEvent *event)
{
    static const QHash<int, NormalBoard::Move> moves = {{Qt::Key_Delete, NormalBoard::Move::Delete},
                                                        {Qt::Key_End, NormalBoard::Move::End},
                                                        {Qt::Key_Home, NormalBoard::Move::Home},
                                                        {Qt::Key_Left, NormalBoard::Move::Left},
                                                        {Qt::Key_Right, NormalBoard::Move::Right}};
    const auto move = moves.constFind(event->key());
    if (move == moves.constEnd())
        return false;
    if (trainingMode() == TrainingMode::Normal && !run.busy && run.attemptRow() >= 1) {
        run.board.navigate(*move, run.wordSolved);
        PaintBox1->update();
    }
    return true;
}

void TMirvform::FormKeyPress(QChar key)
{
    // A key that arrives while an action is under way, its waits included, is dropped and not
    // queued.
    if (!run.busy)
        processaction(key);
}

void TMirvform::processaction(QChar key)
{
    run.busy = true;
    const int outerGeneration = actionGeneration;
    // The action remembers the generation it started in. If that is 4 and killovn raises it to 5
    // during a wait, interrupted() stays true for this action even when a new run has begun.
    actionGeneration = run.generation;
    normalTrainingAction(key);
    const bool runEndedMeanwhile = interrupted();
    // Calls can nest, so the outer action gets its own generation back; interrupted() has to be
    // read before this, while the inner one is still set.
    actionGeneration = outerGeneration;
    if (closing())
        return;
    // Retraining ends itself in endOfWord. After an interruption killovn must not be called here,
    // since it would end a run that was started during the wait.
    if (!runEndedMeanwhile && run.passComplete() && !run.retraining)
        killovn();
    FormResize();
    run.busy = false;
}

// Whether the action under way must stop: the window is closing, or its run was ended (and
// perhaps another started) from a menu while the action waited.
bool TMirvform::interrupted() const
{
    return closing() || run.generation != actionGeneration;
}

void TMirvform::normalTrainingAction(QChar key)
{
    if (run.attemptRow() < 1)
        return;
    if (key == enterKey) {
        judgeAttempt();
        if (interrupted())
            return;
        // The cursor returns only when the word is still open for another answer; endOfPass sets
        // wordSolved to keep it away after the last word.
        if (!run.wordSolved && !run.runEnded && run.attemptRow() >= 1)
            run.board.drawCursorCell();
    } else if (key == backspaceKey) {
        run.board.backspace(run.wordSolved);
    } else if (isTypeable(key)) {
        // The capitals setting goes along because getordet upper-cases the word under the same
        // setting, and the two are compared later.
        run.board.typeCharacter(key, run.settings.allCapitals);
    }
    PaintBox1->update();
}

void TMirvform::judgeAttempt()
{
    run.board.endAttemptEntry();
    // Once the rows are used up there is nothing left to mark, so another Enter ends here.
    if (run.board.attemptRow() > run.settings.attemptsPerWord)
        return;
    // The buttons stay off during the reveal so that a click cannot start a second judgement. The
    // early returns leave them off; initovn turns them on again for the next word.
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    if (!testaordet())
        return;
    // With three attempts allowed, a miss in row 1 or 2 goes on to the next row, while a miss in
    // row 3 or a solved word in any row ends the word.
    if (run.board.attemptRow() >= run.settings.attemptsPerWord || run.wordSolved) {
        endOfWord();
        if (interrupted())
            return;
    } else {
        const QString firstLetter =
            run.settings.showFirst ? run.currentRecord.word.left(1) : QString();
        run.board.startNextAttempt(firstLetter);
        // The tip is offered only after a missed attempt, and endOfWord hides it again before the
        // next word.
        if (run.settings.allowTips && !run.currentRecord.tip.isEmpty()) {
            Button2->show();
            Visatips1->setEnabled(true);
        }
        initmeter();
    }
    Button1->setEnabled(true);
    Button2->setEnabled(true);
}

// Marks the attempt and reveals the marks letter by letter. False when the window closed.
bool TMirvform::testaordet()
{
    // Stopped before the reveal, because a time-up during its pauses would send another Enter for
    // the same attempt.
    StressTimer->stop();
    Meterpanel->hide();
    const int row = run.board.attemptRow();
    const QString attempt = run.board.row(row);
    const Judgement judgement = markAttempt(attempt, run.currentRecord.word);
    run.board.setRowMarks(row, judgement.marks);
    // Set before the first pause; judgeAttempt and facit rely on it to tell a solved word from a
    // missed one.
    run.wordSolved = judgement.solved;

    const int pause = revealPauseMs(int(attempt.size()));
    const QString pling = globvar.workdir + QStringLiteral("Pling.wav");
    const QString klick = globvar.workdir + QStringLiteral("Klick.wav");
    // Board columns count from 1 but marks and letters from 0, hence the col - 1 below. Letters
    // beyond the widest possible board are not drawn.
    for (int col = 1; col <= std::min<int>(attempt.size(), maxBoardCols); ++col) {
        const unsigned char mark = judgement.marks[col - 1];
        const QChar letter = attempt.at(col - 1);
        // Adding the mark to PressedPlain or Plain must give the matching cell state, so the order
        // of marks and cell states has to stay in step. The cell looks pressed during the pause
        // and is then released.
        run.board.ordbox(col, row, PressedPlain + mark, letter);
        PaintBox1->update();
        spela(mark == RightPlace ? pling : klick, 2);
        if (!pace::Delay(pause) || interrupted())
            return false;
        run.board.ordbox(col, row, Plain + mark, letter);
        PaintBox1->update();
    }
    return true;
}

void TMirvform::endOfWord()
{
    if (!facit())
        return;
    // Cleared only after facit has used it for counting, so the next word starts as unsolved.
    run.wordSolved = false;
    Button2->hide();
    Visatips1->setEnabled(false);
    if (sound.isPlaying(SoundPort::Channel::Word))
        sound.stop(SoundPort::Channel::Word);
    // After a missed word this waits until Button3Click clears the flag; a solved word never sets
    // it and passes straight through. killovn clears it too, which is why interrupted() is asked
    // afterwards.
    if (!pace::waitUntil([this] { return !run.waitingForContinue; }) || interrupted())
        return;

    // With ten words, ordinals 1 to 9 bring the next word and 10 ends the pass.
    if (run.wordOrdinal() < run.settings.wordsPerExercise) {
        visauppgift();
        return;
    }
    // A retraining pass is neither scored nor logged; it repeats as long as words are missed and
    // the learner agrees.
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
        Label1->show();
        timelabel->show();
        // killovn raises the generation, so the calls further out see themselves interrupted and
        // do not end the run a second time.
        killovn();
        return;
    }
    endOfPass();
}

void TMirvform::endOfPass()
{
    Avslutavning1->setEnabled(false);
    Trningsmodell->setEnabled(true);
    // The clock stops before elapsedSeconds is copied into the entry, so the logged time is final.
    Timer1->stop();

    ResultEntry entry;
    entry.exercisePath = run.exercisePath;
    entry.mode = trainingMode();
    entry.rightCount = run.rightCount;
    entry.settings = run.settings;
    entry.tipsUsed = run.tipsUsed;
    entry.elapsedSeconds = run.elapsedSeconds;
    const QString log = globvar.workdir + resultsLogFileName;
    // A failed save only warns; score, results and retraining follow all the same.
    if (!spararesultat(log, entry))
        prompts.warn(QStringLiteral("Resultatet kunde inte sparas i ") + log);
    if (interrupted())
        return;
    Visaresultat1->setEnabled(true);

    const int score = percentOf(run.rightCount, run.settings.wordsPerExercise);
    // Reaching the goal exactly is enough: with a goal of 80, a score of 80 passes and 79 does
    // not.
    if (score < run.settings.goalPercent) {
        spela(globvar.workdir + QStringLiteral("Sorry.wav"), 2);
    } else {
        spela(globvar.workdir + QStringLiteral("Fanfar.wav"), 2);
        prompts.inform(QStringLiteral("Bravo, du klarade målet för     \ngodkänt på övningen!"));
        if (interrupted())
            return;
    }
    Visaresultat1Click();
    if (interrupted())
        return;
    if (run.wrongCount >= 1
        && prompts.confirm(QStringLiteral("Vill du träna de ord du missat en gång till?"))) {
        if (!interrupted())
            startRetraining();
        return;
    }
    // Keeps normalTrainingAction from drawing a cursor on the finished board; processaction then
    // ends the completed pass.
    run.wordSolved = true;
}

void TMirvform::startRetraining()
{
    Timer1->stop();
    for (QToolButton *button : startButtons)
        button->hide();
    Welcome->hide();
    // The draw must receive the missed words before the marks are cleared for the new pass.
    run.draw.startRetraining(run.missedMark);
    run.missedMark.fill(false);
    Avslutavning1->setEnabled(true);
    Trningsmodell->setEnabled(false);
    run.retraining = true;
    Panel2->show();
    spelplan->show();
    Gauge1->setProgress(0);
    Gauge2->setProgress(0);
    Label1->hide();
    timelabel->hide();
    // Must be read before wrongCount is zeroed below. Three missed words out of ten make a pass of
    // three, and the gauges then count against three.
    run.settings.wordsPerExercise = run.wrongCount;
    run.rightCount = 0;
    run.wrongCount = 0;
    run.wordSolved = false;
    visauppgift();
}

// Counts the word and shows the right answer of a missed one, then the extra information and
// the gauges. A second call while the answer is already shown counts and waits for nothing.
// False when the window closed.
bool TMirvform::facit()
{
    const bool again = run.waitingForContinue;
    const QString &word = run.currentRecord.word;
    if (!run.wordSolved) {
        if (!again)
            ++run.wrongCount;
        // setBit may be repeated without harm, unlike the counter above, so a second call needs no
        // guard against marking twice.
        if (run.drawnNumber >= 1 && run.drawnNumber < run.missedMark.size())
            run.missedMark.setBit(run.drawnNumber);
        PaintBox2->setWord(word);
        FormResize();
        Panel4->show();
        if (!again && (!pace::Delay(100) || interrupted()))
            return false;
        const int cells = int(PaintBox2->word().size());
        const int pause = revealPauseMs(cells);
        for (int letter = 1; letter <= cells; ++letter) {
            PaintBox2->setShownLetters(letter);
            spela(globvar.workdir + QStringLiteral("Pling.wav"), 2);
            if (!again && (!pace::Delay(pause) || interrupted()))
                return false;
        }
    } else if (!again) {
        ++run.rightCount;
    }
    if (again)
        return true;

    if (!run.currentRecord.extraInfo.isEmpty() && run.showExtraInfo) {
        setShowExtraInfo(wordInfoDialog->showInfo(QStringLiteral("Extrainformation"),
                                                  run.currentRecord.extraInfo, faceFor(u'M'),
                                                  faceFor(u'T'), run.showExtraInfo));
        if (interrupted())
            return false;
    }
    if (!updateGauges())
        return false;
    if (!run.wordSolved) {
        Panel5->move(Panel2->pos() + Button1->pos());
        Panel5->show();
        Panel5->raise();
        Button3->setFocus();
        // Raises the flag that endOfWord waits on; from here the run stands still until the
        // learner presses Button3.
        run.waitingForContinue = true;
        PaintBox2->update();
    }
    return true;
}

// Moves the gauge of the word just counted, after a short pause when animations are on.
bool TMirvform::updateGauges()
{
    const int words = run.settings.wordsPerExercise;
    auto centreUnder = [](QLabel *label, const QWidget *gauge) {
        label->adjustSize();
        label->move(gauge->x() + gauge->width() / 2 - label->width() / 2, label->y());
    };
    auto showRight = [&] {
        Gauge2->setProgress(percentOf(run.rightCount, words));
        r_label->setText(QString::number(run.rightCount));
        centreUnder(r_label, Gauge2);
    };
    auto showWrong = [&] {
        Gauge1->setProgress(percentOf(run.wrongCount, words));
        f_label->setText(QString::number(run.wrongCount));
        centreUnder(f_label, Gauge1);
    };
    // Ten words with four right and two wrong leave four.
    const QString wordsLeft =
        QString::number(words - run.rightCount - run.wrongCount) + QStringLiteral(" ord kvar");
    if (!playerOptions.animate) {
        showRight();
        showWrong();
        k_label->setText(wordsLeft);
        return true;
    }
    // The two menu items are off only during the pause, and come back before the interruption
    // check so that an ended run does not leave them disabled.
    Animationer1->setEnabled(false);
    Avsluta1->setEnabled(false);
    const bool waited = pace::Delay(run.wordSolved ? 1000 : 600);
    Animationer1->setEnabled(true);
    Avsluta1->setEnabled(true);
    if (!waited || interrupted())
        return false;
    if (run.wordSolved)
        showRight();
    else
        showWrong();
    k_label->setText(wordsLeft);
    return true;
}

void TMirvform::Button1Click()
{
    Button1->setEnabled(false);
    processaction(enterKey);
    if (closing())
        return;
    if (spelplan->isVisible())
        spelplan->setFocus();
    Button1->setEnabled(true);
}

void TMirvform::Button2Click()
{
    const QString &tip = run.currentRecord.tip;
    if (tip.isEmpty() || !run.settings.allowTips)
        return;
    setShowExtraInfo(wordInfoDialog->showInfo(QStringLiteral("Tips"), tip, faceFor(u'M'),
                                              faceFor(u'T'), run.showExtraInfo));
    if (closing())
        return;
    // A tip counts once per word: opening it three times on word 4 adds one to tipsUsed, which
    // endOfPass logs.
    if (run.wordOrdinal() != run.lastTipWord) {
        ++run.tipsUsed;
        run.lastTipWord = run.wordOrdinal();
    }
    clueBox->setFocus();
}

void TMirvform::Button3Click()
{
    Panel5->hide();
    Panel4->hide();
    if (spelplan->isVisible())
        spelplan->setFocus();
    // Releases the wait in endOfWord, so the next word or the end of the pass follows.
    run.waitingForContinue = false;
}

void TMirvform::PaintBox1MouseDown(int col, int row)
{
    if (run.attemptRow() < 1 || trainingMode() != TrainingMode::Normal)
        return;
    if (run.board.click(col, row))
        PaintBox1->update();
}

void TMirvform::moveFocusOffTheClue()
{
    // While Panel5 is up the run waits for Button3, so that button comes before the board.
    if (Panel5->isVisible() && Button3->isVisible())
        Button3->setFocus();
    else if (spelplan->isVisible())
        spelplan->setFocus();
}

void TMirvform::Visaresultat1Click()
{
    resultsDialog->showLog(globvar.workdir + resultsLogFileName);
}

void TMirvform::initmeter()
{
    // Zero or less means no time pressure. Otherwise each word and each new attempt starts again
    // from zero ticks.
    if (run.settings.timePressure <= 0) {
        Meterpanel->hide();
        return;
    }
    run.stressTicks = 0;
    Stressmeter->setReading({});
    Meterpanel->show();
    Meterpanel->raise();
    StressTimer->start();
}

void TMirvform::StressTimerTimer()
{
    ++run.stressTicks;
    const MeterReading reading = meterAfterTicks(run.settings.timePressure, run.stressTicks);
    Stressmeter->setReading(reading);
    if (reading.timeUp) {
        StressTimer->stop();
        // Time-up acts as Enter: the attempt is judged as it stands, however little has been
        // typed.
        processaction(enterKey);
    }
}

void TMirvform::Timer1Timer()
{
    // Counts one second per tick, and goes on during reveals and the wait after a missed word.
    ++run.elapsedSeconds;
    timelabel->setText(clockText(run.elapsedSeconds));
}
