// Starting a run, presenting one word after another, and ending the run.
#include "bringtofront.h"
#include "cluefit.h"
#include "exercisewords.h"
#include "filehelpers.h"
#include "introductiondialog.h"
#include "normaltrainingview.h"
#include "pace.h"
#include "playerwindow.h"
#include "progresspanel.h"
#include "regularfile.h"
#include "runsettingsdialog.h"
#include "showntext.h"
#include "startscreen.h"
#include "svgpicture.h"
#include "textcase.h"
#include "wordinfodialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

const QString unsavedQuestionStart = QStringLiteral("Övningen är inte färdig. Vill du ändå ");
const QString untitledCaption = QStringLiteral("Mirvalden - NAMNLÖS.MVX");

} // namespace

void PlayerWindow::openExercise()
{
    if (endRunAfterAsking(QStringLiteral("starta en ny övning?")))
        startRun(true);
}

void PlayerWindow::restartExercise()
{
    if (endRunAfterAsking(QStringLiteral("starta om övningen?")))
        startRun(false);
}

// A run in progress ends only when the learner agrees; false when it goes on.
bool PlayerWindow::endRunAfterAsking(const QString &questionEnd)
{
    if (attemptRow() <= 0)
        return true;
    if (!prompts.confirm(unsavedQuestionStart + questionEnd) || closing())
        return false;
    endRun();
    return true;
}

void PlayerWindow::endExercise()
{
    if (prompts.confirm(unsavedQuestionStart + QStringLiteral("avsluta övningen?")) && !closing())
        endRun();
}

void PlayerWindow::startInMode(TrainingMode mode)
{
    QAction *item = mode == TrainingMode::Arrange ? arrangeLettersItem
        : mode == TrainingMode::Guess             ? guessLetterItem
                                                  : normalTrainingItem;
    item->setChecked(true);
    openExercise();
}

void PlayerWindow::startRun(bool chooseFile)
{
    startScreen->hideButtons();
    run.runEnded = false;
    if (chooseFile) {
        const QString start =
            QFileInfo(programFolders.openDir).isDir() ? programFolders.openDir : programFolders.exerciseFolder();
        const QString chosen = waitingExercise.isEmpty()
            ? services.chooseExercise(this, start)
            : std::exchange(waitingExercise, QString());
        startScreen->setExerciseName({});
        if (closing())
            return;
        if (chosen.isEmpty()) {
            clockTimer->stop();
            endRun();
            setWindowTitle(QStringLiteral("Mirvalden"));
            return;
        }
        run.exercisePath = chosen;
        programFolders.openDir = QFileInfo(chosen).absolutePath();
    }
    run.elapsedSeconds = 0;
    progressPanel->clockLabel->setText(QStringLiteral("00:00"));

    startScreen->welcomePicture->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = readExercise();
    QApplication::restoreOverrideCursor();
    if (!opened) {
        QApplication::beep();
        const QString cannotOpen = QStringLiteral("Kan inte öppna filen");
        prompts.inform(run.exercise.reason.isEmpty() ? cannotOpen
                                                     : cannotOpen + u'\n' + run.exercise.reason);
        if (!closing())
            setWindowTitle(untitledCaption);
        return;
    }
    if (refuseUnplayableExercise())
        return;

    run.modeOptionMask = modeOptionMaskFor(trainingMode());
    const bool confirmed = runSettingsDialog->confirmSettings(
        run.settings, run.modeOptionMask, QFileInfo(run.exercisePath).fileName());
    if (closing())
        return;
    if (!confirmed) {
        endRun();
        return;
    }
    run.settings = settingsAsApplied(trainingMode(), run.settings);
    orderWordsByMemory();
    drawOnlyChosenRecords();

    applyExerciseFonts();
    restartExerciseAction->setEnabled(true);
    endExerciseAction->setEnabled(true);
    introductionAction->setEnabled(!run.settings.intro.isEmpty());
    characterPickerAction->setEnabled(trainingMode() != TrainingMode::Arrange);
    setShowExtraInfo(true);
    if (!run.settings.intro.isEmpty()) {
        introductionDialog->showIntro(run.settings.intro, faceFor(u'I'));
        if (closing())
            return;
    }
    // Sizes the clue box once from a known place, so the first real clue fits from there.
    run.currentRecord.clue = QStringLiteral("Denna ledtråd är menad att vara lång så att den på "
                                            "ett korrekt sätt klarar av att initera ledtrådsrutan");
    showClue(false);
    presentNextWord();
    if (run.runEnded || closing())
        return; // the first word could not be read

    progressPanel->startCounting(run.settings.wordsPerExercise, run.settings.goalPercent);
    progressPanel->show();
    // The keys of every mode come through here; it also keeps the focus off the buttons.
    keyboardSink->show();
    keyboardSink->setFocus();
    setWindowTitle(QStringLiteral("Mirvalden - ") + QFileInfo(run.exercisePath).fileName());
    layOutWindow();
    run.elapsedSeconds = 0;
    clockTimer->start();
}

bool PlayerWindow::readExercise()
{
    run.exercise = readPlayerExerciseFile(run.exercisePath, programFolders.basefont);
    run.settings = run.exercise.settings;
    run.retraining = false;
    run.draw.reset(std::min(run.exercise.fileWordCount, maxExerciseRecords));
    run.missedMark = QBitArray(run.exercise.fileWordCount + 1);
    run.missedWords.clear();
    progressPanel->tipsButton->hide();
    showTipAction->setEnabled(false);
    run.lastTipWord = -1;
    trainingModeMenu->setEnabled(false);
    run.rightCount = run.wrongCount = run.tipsUsed = 0;
    run.pass = 0;
    run.passOutcomes.clear();
    run.learner = playerOptions.learnerName;
    run.exerciseWords = run.exercise.readOk ? wordsOfExercise(run.exercise) : QStringList();
    run.exerciseFingerprint = exerciseFingerprint(run.exerciseWords);
    setWindowTitle(QStringLiteral("Mirvalden - ") + QFileInfo(run.exercisePath).fileName());
    return run.exercise.readOk;
}

void PlayerWindow::offerHandedExercise(const QString &path)
{
    handedExercise = path;
    bringToFront(this);
    takeHandedExercise();
}

void PlayerWindow::takeHandedExercise()
{
    if (handedExercise.isEmpty() || closing())
        return;
    // A question over another dialog would hide under it, and the dialog's action would go on
    // with a run that has ended.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        handoverTimer->start();
        return;
    }
    const QString path = std::exchange(handedExercise, QString());
    if (run.running) {
        // The name on a line of its own: a message box would take a name like "<b>" on its
        // first line for formatting.
        const QString question = unsavedQuestionStart
            + QStringLiteral("avsluta den och öppna en annan övning?\n")
            + QFileInfo(path).fileName();
        if (!prompts.confirm(question) || closing())
            return;
        if (run.running)
            endRun();
    }
    waitingExercise = path;
    showWaitingExercise();
}

void PlayerWindow::showWaitingExercise()
{
    const QString name = QFileInfo(waitingExercise).fileName();
    setWindowTitle(QStringLiteral("Mirvalden - ") + name);
    startScreen->setExerciseName(name);
    if (!startScreen->modeButtons[0]->isHidden())
        startScreen->focusButton(trainingMode());
}

// An exercise without a word, or with more words than a run can keep track of, cannot be
// practised: the learner is told so and the player goes back to its start screen.
bool PlayerWindow::refuseUnplayableExercise()
{
    QString reason;
    if (run.exercise.fileWordCount < 1)
        reason = QStringLiteral("Övningen innehåller inga ord att öva på.");
    else if (run.exercise.fileWordCount > maxExerciseRecords)
        reason = QStringLiteral("Övningen har fler än %1 ord och kan inte övas.")
                     .arg(maxExerciseRecords);
    if (reason.isEmpty())
        return false;
    prompts.inform(reason);
    if (!closing()) {
        endRun();
        setWindowTitle(untitledCaption);
    }
    return true;
}

void PlayerWindow::presentNextWord()
{
    if (run.runEnded)
        return;
    if (!prepareNextWord()) {
        endRunWithoutTheWord();
        return;
    }
    ++presentedWords;
    if (run.wordOrdinal() == 0)
        run.passStartedAt = QDateTime::currentDateTimeUtc();
    run.wordClock.start();
    trainingView().showBoard();
    if (trainingView().answerComplete())
        judgeSoon();
    showClue(true);

    QString soundPath = findWordMedium(run.currentRecord.soundFile, MediaKind::Sound);
    // A folder or a FIFO by the sound's name is told at once, like a damaged sound, and no
    // speaker offers it: opening it would wait for ever.
    wordSoundUnplayable =
        wordMediumIsNoFile(run.currentRecord.soundFile, soundPath, MediaKind::Sound);
    if (wordSoundUnplayable)
        soundPath.clear();
    const QString picturePath = findWordMedium(run.currentRecord.pictureFile, MediaKind::Picture);
    run.currentRecord.soundFile = soundPath;
    run.currentRecord.pictureFile = picturePath;
    wordPictureUnshowable = !progressPanel->showWordPicture(picturePath);
    showWordMediaTrouble();
    if (!soundPath.isEmpty()) {
        playSound(soundPath, SoundPort::Channel::Word);
        // Without a sound output the speaker is offered, not "stop" for a sound nobody hears.
        const bool silent = soundOutputMissing();
        playSoundButton->setVisible(silent);
        stopSoundButton->setVisible(!silent);
        stopSoundButton->setEnabled(true);
    } else {
        playSoundButton->hide();
        stopSoundButton->hide();
    }
    startTimePressure();
}

// Beside the exercise first, then in the archive's sound or picture folder.
QString PlayerWindow::findWordMedium(const QString &storedName, MediaKind kind) const
{
    const QString name = QFileInfo(storedName).fileName();
    if (name.isEmpty())
        return {};
    const QString besideExercise = findMediaFile(QFileInfo(run.exercisePath).absolutePath(), name);
    if (!besideExercise.isEmpty())
        return besideExercise;
    return findMediaFile(
        programFolders.archiveDir
            + (kind == MediaKind::Sound ? QStringLiteral("Ljud") : QStringLiteral("Bilder")),
        name);
}

// Whether the medium found (or, when none was, its name in either folder) is something other than
// a regular file: a folder, a FIFO, a device or a socket.
bool PlayerWindow::wordMediumIsNoFile(const QString &storedName, const QString &found,
                                      MediaKind kind) const
{
    if (!found.isEmpty())
        return !isRegularFile(found);
    const QString name = QFileInfo(storedName).fileName();
    if (name.isEmpty())
        return false;
    const QString folders[] = {
        QFileInfo(run.exercisePath).absolutePath(),
        programFolders.archiveDir
            + (kind == MediaKind::Sound ? QStringLiteral("Ljud") : QStringLiteral("Bilder")),
    };
    for (const QString &folder : folders) {
        const FileKind what = fileKind(QDir(folder).filePath(name));
        if (what == FileKind::Folder || what == FileKind::Special)
            return true;
    }
    return false;
}

// The exercise file was deleted, changed in any way or its stick pulled since the run started.
// The word cannot be asked fairly, so it is not counted; the run ends like one ended from the
// menu, which logs no result either.
void PlayerWindow::endRunWithoutTheWord()
{
    endRun();
    QApplication::beep();
    prompts.warn(QStringLiteral("Ordet kunde inte läsas från övningsfilen. Övningen avslutas."));
}

bool PlayerWindow::prepareNextWord()
{
    run.running = true;
    if (!fetchNextWord())
        return false;
    progressPanel->testWordButton->setVisible(trainingMode() != TrainingMode::Guess);
    // An action of an ended run may have left them disabled.
    progressPanel->testWordButton->setEnabled(true);
    progressPanel->tipsButton->setEnabled(true);
    return true;
}

bool PlayerWindow::fetchNextWord()
{
    run.waitingForContinue = false;
    run.drawnNumber = run.draw.next(run.settings.sortedDraw, random);
    const std::optional<WordRecord> record =
        fetchRecordFromFile(run.exercisePath, run.exercise, run.drawnNumber);
    if (!record)
        return false;
    run.currentRecord = *record;
    QString &word = run.currentRecord.word;
    word = wordWithoutTrailingSpaces(word);
    run.currentOutcome = WordOutcome();
    run.currentOutcome.recordNumber = run.drawnNumber;
    run.currentOutcome.word = word;
    run.currentOutcome.clue = run.currentRecord.clue;
    if (run.settings.allCapitals)
        word = upperSameLength(word);
    trainingView().startWord();
    layOutWindow();
    return true;
}

void PlayerWindow::endRun()
{
    soundWatchTimer->stop();
    timePressureTimer->stop();
    clockTimer->stop();
    autoJudgeTimer->stop();
    run.runEnded = true;
    ++run.generation;
    trainingView().clear();
    meterPanel->hide();
    endExerciseAction->setEnabled(false);
    for (QWidget *w :
         {static_cast<QWidget *>(playSoundButton), static_cast<QWidget *>(stopSoundButton),
          static_cast<QWidget *>(cluePanel), static_cast<QWidget *>(progressPanel),
          static_cast<QWidget *>(answerFrame), static_cast<QWidget *>(continuePanel)})
        w->hide();
    progressPanel->goalLabel->show();
    progressPanel->clockLabel->show();
    trainingModeMenu->setEnabled(true);
    run.running = false;
    run.elapsedSeconds = 0;
    // Stops a word sound that is playing; a feedback cue plays to its end.
    playSound(programFolders.archiveDir + QStringLiteral("ljuinit.bin"), SoundPort::Channel::Word);
    playSound(programFolders.archiveDir + QStringLiteral("ljuinit.bin"), SoundPort::Channel::Feedback);
    keyboardSink->hide();
    run.waitingForContinue = false;
    startScreen->show();
    startScreen->focusButton(trainingMode());
    layOutWindow();
}

void PlayerWindow::showClue(bool visible)
{
    cluePanel->hide();
    const QString &clue = run.currentRecord.clue;
    clueBox->setPlainText(shownText(clue, clueShownLimit));
    clueBox->setAlignment(Qt::AlignHCenter);
    if (run.settings.showClues && !clue.isEmpty() && !run.runEnded) {
        QFont measuring(faceFor(u'L'));
        ClueMeasure measure;
        measure.textWidth = [&measuring](const QString &text, int size) {
            measuring.setPointSize(size);
            return QFontMetrics(measuring).horizontalAdvance(text);
        };
        measure.lineHeight = [&measuring](int size) {
            measuring.setPointSize(size);
            return QFontMetrics(measuring).size(Qt::TextSingleLine, QStringLiteral("HjÖ")).height();
        };
        const int soundRoom =
            playerOptions.sound && !run.currentRecord.soundFile.isEmpty() ? 50 : 0;
        const ClueFit fit =
            fitClue(clue, client->width(), client->height(), cluePanel->y(), soundRoom, measure);
        QFont clueFont = clueBox->font();
        clueFont.setFamily(faceFor(u'L'));
        clueFont.setPointSize(fit.pointSize);
        clueBox->setFont(clueFont);
        clueBox->setPlainText(fit.text);
        clueBox->setAlignment(Qt::AlignHCenter);
        cluePanel->setGeometry(fit.left, cluePanel->y(), fit.width, fit.height);
        if (visible)
            cluePanel->show();
    }
    layOutWindow();
}
