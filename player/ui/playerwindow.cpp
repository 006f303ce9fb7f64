// The window itself: its parts and menus built and laid out, the keys sent on to the training
// mode, the word's sound, help and about, and close-down. Answering and judging are in
// playerwindow_judge.cpp, the run from start to end in playerwindow_run.cpp.
#include "playerwindow.h"

#include "aboutbox.h"
#include "answerstrip.h"
#include "arrangetrainingview.h"
#include "filehelpers.h"
#include "focusframedbutton.h"
#include "guesstrainingview.h"
#include "introductiondialog.h"
#include "learnerdialog.h"
#include "meterbar.h"
#include "normaltrainingview.h"
#include "openfiledialog.h"
#include "palettecolour.h"
#include "pace.h"
#include "progresspanel.h"
#include "qtsoundport.h"
#include "resultsdialog.h"
#include "resultsprinting.h"
#include "runsettingsdialog.h"
#include "soundoutputwatch.h"
#include "startscreen.h"
#include "svgpicture.h"
#include "verticalgauge.h"
#include "wordinfodialog.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {

// Names without an extension: copyFeedbackSounds() adds ".lju" for the source and ".wav" for the
// copy. The order matters, because checkSoundsAndPictures() requires the first six and lets the
// last three be missing.
const QStringList feedbackSounds = {
    QStringLiteral("Pling"),   QStringLiteral("Klick"), QStringLiteral("Yahoo"),
    QStringLiteral("Oh_nej"),  QStringLiteral("Sorry"), QStringLiteral("Fanfar"),
    QStringLiteral("Applaud"), QStringLiteral("Bang"),  QStringLiteral("Clap")};
const QStringList balloonClips = {QStringLiteral("Balloon-small.ani"),
                                  QStringLiteral("Balloon-medium.ani"),
                                  QStringLiteral("Balloon-large.ani")};
const QColor teal(0, 128, 128);

QString missingFileWarning(const QString &name)
{
    return QStringLiteral("Filen ") + name
        + QStringLiteral(" saknas i programkatalogen!  \n"
                         "Installera programmet igen!  ");
}

QString chooseExerciseFile(QWidget *parent, const QString &folder)
{
    OpenFileDialog dialog(parent, QStringLiteral("Öppna övning"), folder,
                          {{QStringLiteral("Mirvalden för Windows"), {QStringLiteral("mvx")}}});
    dialog.setSidebarUrls({QUrl::fromLocalFile(QDir::homePath()), QUrl::fromLocalFile(folder)});
    return dialog.run();
}

} // namespace

// Services the caller leaves out are replaced here. An own message box or sound port is made only
// when none is given, and the references prompts and sound then stand for whichever applies, so
// ownPrompts and ownSound must be initialised before them. A random seed of 0 counts as none
// given, and the clock supplies one.
PlayerWindow::PlayerWindow(PlayerServices given, QWidget *parent)
    : QMainWindow(parent)
    , services(std::move(given))
    , ownPrompts(services.prompts
                     ? nullptr
                     : std::make_unique<MessageBoxPrompts>(QStringLiteral("Mirvalden"), this))
    , ownSound(services.sound ? nullptr : std::make_unique<QtSoundPort>())
    , prompts(services.prompts ? *services.prompts : *ownPrompts)
    , sound(services.sound ? *services.sound : *ownSound)
    , random(services.randomSeed ? services.randomSeed
                                 : quint32(QDateTime::currentMSecsSinceEpoch()))
{
    if (!services.chooseExercise)
        services.chooseExercise = chooseExerciseFile;

    if (services.executableDir.isEmpty())
        services.executableDir = QCoreApplication::applicationDirPath();
    // The folders must be known first: the icon, the font, the settings, the help and the pictures
    // are all found through programFolders.
    programFolders = startFolders(services.executableDir, prompts);
    setWindowIcon(QIcon(programFolders.dataDir + QStringLiteral("mirv.svg")));
    programFont.registerFile(programFolders.dataDir);
    programFolders.basefont = QStringLiteral("Mirv");
    playerOptions = readPlayerSettings(programFolders);
    helpWindow = new HelpWindow(helpFolderFor(programFolders.dataDir, QStringLiteral("Mirvalden")),
                                QStringLiteral("Mirvalden"), this);
    // The font name must be settled before createRunControls(), which hands it to the training
    // views for arranging and guessing.
    programFolders.basefont = resolveBasefont(Program::Player, programFolders.basefont, this);

    setWindowTitle(QStringLiteral("Mirvalden - NAMNLÖS.MVX"));
    // The window is still hidden, so Qt holds the resize event back until it is shown. Sent now,
    // it would reach layOutWindow() before the widgets used there exist.
    resize(800, 650);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setPalette(withColour(palette(), QPalette::Window, teal));
    setAutoFillBackground(true);

    createMenus();
    // The parent of the controls created from here on, so it has to exist before
    // createRunControls().
    client = new QWidget(this);
    // The layout rules are made for this area at the least; the window's smallest size follows
    // from it and the menu bar's height.
    client->setMinimumSize(784, 591);
    setCentralWidget(client);
    createRunControls();
    // Created after the run controls, the start screen lies above them among the children of
    // client.
    startScreen = new StartScreen(programFolders.dataDir + QStringLiteral("pictures/"), client);
    connect(startScreen, &StartScreen::modeChosen, this, &PlayerWindow::startInMode);
    waitingExercise = services.firstExercise;
    if (!waitingExercise.isEmpty())
        showWaitingExercise();
    createTimers();
    runSettingsDialog = new RunSettingsDialog(helpWindow, this);
    introductionDialog = new IntroductionDialog(helpWindow, this);
    wordInfoDialog = new WordInfoDialog(helpWindow, this);
    resultsDialog = new ResultsDialog(helpWindow, this);
    printNameDialog = new PrintNameDialog(this);
    printNameDialog->nameBox->setText(playerOptions.learnerName);
    learnerDialog = new LearnerDialog(helpWindow, this);
    openHistory();
    aboutBox =
        new AboutBox({.programName = QStringLiteral("Mirvalden"),
                      .productLogoPath = programFolders.dataDir + QStringLiteral("mirv.svg"),
                      .makerLogoPath = programFolders.dataDir + QStringLiteral("pictures/maker-logo.svg"),
                      .clientSize = QSize(329, 301),
                      .centredOnScreen = false,
                      .creditsAfterStartUpOnly = true,
                      .creditsCentredOnScreen = true,
                      .program = Program::Player,
                      .folders = programFolders},
                     helpWindow, random, this);
    connect(resultsDialog, &ResultsDialog::printRequested, this, [this] {
        printResults(*resultsDialog, *printNameDialog, prompts,
                     services.printDestination ? *services.printDestination
                                               : Printout::availableDestination(),
                     QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                     programFolders.basefont);
        // The name written for the printout is the name of the one who practises.
        const QString printedName = tidyLearnerName(printNameDialog->nameBox->text());
        // A name box that is empty after tidying leaves the learner's name as it was.
        if (!printedName.isEmpty())
            setLearnerName(printedName);
    });
    connect(resultsDialog, &ResultsDialog::progressRequested, this, &PlayerWindow::showProgress);
    // setChecked() does not emit triggered(), so putting the stored options into the menu does not
    // run the handlers that write them back.
    soundAction->setChecked(playerOptions.sound);
    animationsAction->setChecked(playerOptions.animate);
    dueWordsFirstAction->setChecked(playerOptions.dueWordsFirst);

    // The window sees every key before its controls do.
    qApp->installEventFilter(this);
    // closing() also asks pace::closing(). If that were still true from an earlier close-down,
    // finishStartUp() would return before the start screen is shown.
    pace::resetClosing();
}

PlayerWindow::~PlayerWindow()
{
    // Taken off at once, so that the application's events no longer pass through eventFilter()
    // while the window's members are being destroyed.
    qApp->removeEventFilter(this);
}

// The ticks in the menu hold the choice of mode, and everything here that depends on it asks this
// method or the items themselves. Normal training is the answer when neither of the other two is
// ticked.
TrainingMode PlayerWindow::trainingMode() const
{
    if (arrangeLettersItem->isChecked())
        return TrainingMode::Arrange;
    if (guessLetterItem->isChecked())
        return TrainingMode::Guess;
    return TrainingMode::Normal;
}

// Start-up steps that can let other events run, such as a warning, ask this afterwards and return
// if it is true, because the window may have been closed meanwhile.
bool PlayerWindow::closing() const
{
    return closedDown || pace::closing();
}

void PlayerWindow::createMenus()
{
    QMenu *fileMenu = menuBar()->addMenu(QStringLiteral("&Arkiv"));
    openExerciseAction =
        fileMenu->addAction(QStringLiteral("&Ny övning"), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                            &PlayerWindow::openExercise);
    restartExerciseAction =
        fileMenu->addAction(QStringLiteral("&Starta om övning"), QKeySequence(Qt::CTRL | Qt::Key_S),
                            this, &PlayerWindow::restartExercise);
    endExerciseAction =
        fileMenu->addAction(QStringLiteral("A&vsluta övning"), QKeySequence(Qt::CTRL | Qt::Key_V),
                            this, &PlayerWindow::endExercise);
    fileMenu->addSeparator();
    learnerAction = fileMenu->addAction(QStringLiteral("V&em övar?..."),
                                        QKeySequence(Qt::CTRL | Qt::Key_N), this,
                                        &PlayerWindow::askWhoPractises);
    fileMenu->addSeparator();
    quitAction = fileMenu->addAction(QStringLiteral("&Avsluta"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                                     this, &QWidget::close);
    restartExerciseAction->setEnabled(false);
    endExerciseAction->setEnabled(false);

    QMenu *optionsMenu = menuBar()->addMenu(QStringLiteral("A&lternativ"));
    trainingModeMenu = optionsMenu->addMenu(QStringLiteral("Träningsmodell"));
    // An action group allows one ticked item at a time, so ticking a mode clears the one before.
    // trainingMode() relies on this.
    auto *modes = new QActionGroup(this);
    normalTrainingItem = trainingModeMenu->addAction(QStringLiteral("Vanlig träning"));
    arrangeLettersItem = trainingModeMenu->addAction(QStringLiteral("Ordna bokstäverna"));
    guessLetterItem = trainingModeMenu->addAction(QStringLiteral("Gissa bokstav"));
    for (QAction *mode : {normalTrainingItem, arrangeLettersItem, guessLetterItem}) {
        mode->setCheckable(true);
        modes->addAction(mode);
    }
    normalTrainingItem->setChecked(true);
    optionsMenu->addSeparator();

    soundAction =
        optionsMenu->addAction(QStringLiteral("&Ljud"), QKeySequence(Qt::CTRL | Qt::Key_L));
    soundAction->setCheckable(true);
    connect(soundAction, &QAction::triggered, this, [this](bool on) {
        playerOptions.sound = on;
        // Whether a missing output is worth a notice depends on the option just changed, so it is
        // looked at again.
        updateSoundOutputNotice();
    });
    animationsAction =
        optionsMenu->addAction(QStringLiteral("&Animationer"), QKeySequence(Qt::CTRL | Qt::Key_A));
    animationsAction->setCheckable(true);
    animationsAction->setVisible(false);
    // Qt takes no shortcut of a hidden item; an action of the window stands in for it.
    auto *animationsShortcut = new QAction(this);
    animationsShortcut->setShortcut(animationsAction->shortcut());
    addAction(animationsShortcut);
    // trigger() flips the item's own tick and then runs its handler below, so the shortcut and the
    // item cannot disagree about the state.
    connect(animationsShortcut, &QAction::triggered, animationsAction, &QAction::trigger);
    connect(animationsAction, &QAction::triggered, this,
            [this](bool on) { playerOptions.animate = on; });
    showExtraInfoAction = optionsMenu->addAction(QStringLiteral("&Visa extrainformation"),
                                                 QKeySequence(Qt::CTRL | Qt::Key_E));
    showExtraInfoAction->setCheckable(true);
    showExtraInfoAction->setChecked(true);
    connect(showExtraInfoAction, &QAction::triggered, this,
            [this](bool on) { setShowExtraInfo(on); });
    // A command that is shown ticked: using it keeps the tick.
    showTipAction = optionsMenu->addAction(QStringLiteral("Visa &tips"),
                                           QKeySequence(Qt::CTRL | Qt::Key_T), this, [this] {
                                               showTipAction->setChecked(true);
                                               showTip();
                                           });
    showTipAction->setCheckable(true);
    showTipAction->setChecked(true);
    showTipAction->setEnabled(false);
    dueWordsFirstAction = optionsMenu->addAction(QStringLiteral("Repetera &ord som behöver övas"),
                                                 QKeySequence(Qt::CTRL | Qt::Key_G));
    dueWordsFirstAction->setCheckable(true);
    connect(dueWordsFirstAction, &QAction::triggered, this,
            [this](bool on) { playerOptions.dueWordsFirst = on; });
    optionsMenu->addSeparator();
    introductionAction = optionsMenu->addAction(
        QStringLiteral("&Introduktionstext"), QKeySequence(Qt::CTRL | Qt::Key_I), this,
        [this] { introductionDialog->showIntro(run.settings.intro, faceFor(u'I')); });
    introductionAction->setEnabled(false);
    characterPickerAction =
        optionsMenu->addAction(QStringLiteral("Välj &bokstav"), QKeySequence(Qt::CTRL | Qt::Key_B),
                               this, &PlayerWindow::pickCharacter);
    characterPickerAction->setEnabled(false);
    showResultsAction =
        optionsMenu->addAction(QStringLiteral("Visa &resultat"), QKeySequence(Qt::CTRL | Qt::Key_R),
                               this, &PlayerWindow::showResults);
    showResultsAction->setEnabled(false);
    progressAction = optionsMenu->addAction(QStringLiteral("Min &utveckling..."),
                                            QKeySequence(Qt::CTRL | Qt::Key_U), this,
                                            &PlayerWindow::showProgress);

    QMenu *helpMenu = menuBar()->addMenu(QStringLiteral("&Hjälp"));
    helpAction = helpMenu->addAction(QStringLiteral("&Hjälp"), QKeySequence(Qt::Key_F1), this,
                                     &PlayerWindow::showHelp);
    helpMenu->addSeparator();
    aboutAction = helpMenu->addAction(QStringLiteral("Om"), this, &PlayerWindow::showAbout);
}

void PlayerWindow::createRunControls()
{
    meterPanel = new QWidget(client);
    timePressureMeter = new MeterBar(meterPanel);
    meterPanel->hide();

    // The view keeps a reference to run and reads the settings and the current word from it at
    // each call. Nothing has to be handed over when the word changes, but run must outlive the
    // view.
    normalTraining = new NormalTrainingView(run, client);
    arrangeTraining = new ArrangeTrainingView(run, random, programFolders.basefont, client);
    guessTraining =
        new GuessTrainingView(run, playerOptions, programFolders.dataDir, programFolders.basefont, client);

    cluePanel = new QFrame(client);
    cluePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    clueBox = new QTextEdit(cluePanel);
    clueBox->setReadOnly(true);
    clueBox->setFrameStyle(QFrame::NoFrame);
    // ClickFocus keeps the clue out of the Tab order. When a click does give it the focus,
    // eventFilter() arranges for moveFocusOffTheClue() to be called.
    clueBox->setFocusPolicy(Qt::ClickFocus);
    clueBox->viewport()->setCursor(Qt::ArrowCursor);
    clueBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clueBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clueBox->setPalette(withColour(clueBox->palette(), QPalette::Base, QColor(192, 192, 192)));
    clueBox->installEventFilter(this);
    cluePanel->hide();

    playSoundButton = new QToolButton(client);
    playSoundButton->setToolTip(QStringLiteral("Spela ljud"));
    playSoundButton->setIcon(QIcon(programFolders.dataDir + QStringLiteral("pictures/sound-play.svg")));
    stopSoundButton = new QToolButton(client);
    stopSoundButton->setToolTip(QStringLiteral("Stoppa ljud"));
    stopSoundButton->setIcon(QIcon(programFolders.dataDir + QStringLiteral("pictures/sound-stop.svg")));
    for (QToolButton *button : {playSoundButton, stopSoundButton}) {
        button->setAutoRaise(true);
        // Without focus of their own, the sound buttons can be clicked in the middle of an answer
        // and the keys still go where they went before.
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
    }
    connect(playSoundButton, &QToolButton::clicked, this, &PlayerWindow::playWordSound);
    connect(stopSoundButton, &QToolButton::clicked, this, &PlayerWindow::stopWordSound);

    soundOutputNotice = new QLabel(
        QStringLiteral("Datorn har ingen ljudutgång: inga ljud kan spelas upp. Anslut högtalare "
                       "eller hörlurar."),
        client);
    soundOutputNotice->setAlignment(Qt::AlignCenter);
    soundOutputNotice->setStyleSheet(
        QStringLiteral("QLabel { background: #fff6cc; color: #333000; border: 1px solid #c8a83c;"
                       " border-radius: 4px; padding: 0 8px; }"));
    soundOutputNotice->hide();
    // The watch asks its question through the function given here and answers with looked(). The
    // handler below is what shows or hides the notice, so updateSoundOutputNotice() only has to
    // make the watch look.
    outputWatch = new SoundOutputWatch([this] { return soundOutputMissing(); }, this);
    connect(outputWatch, &SoundOutputWatch::looked, this, [this](bool missing) {
        soundOutputNotice->setVisible(missing);
        // Controls created later than the notice would otherwise cover it.
        if (missing)
            soundOutputNotice->raise();
    });

    progressPanel = new ProgressPanel(programFolders.dataDir + QStringLiteral("pictures/"), client);
    connect(progressPanel->testWordButton, &QPushButton::clicked, this, &PlayerWindow::testWord);
    connect(progressPanel->tipsButton, &QPushButton::clicked, this, &PlayerWindow::showTip);

    keyboardSink = new QPlainTextEdit(client);
    keyboardSink->setReadOnly(true);
    // Read-only would shut input methods out, and with them every letter made with a dead key.
    keyboardSink->setAttribute(Qt::WA_InputMethodEnabled);
    keyboardSink->setTabChangesFocus(true);
    keyboardSink->setFocusPolicy(Qt::StrongFocus);
    keyboardSink->resize(40, 20);
    keyboardSink->installEventFilter(this);
    keyboardSink->hide();
    progressPanel->raise(); // covers the keyboard sink

    answerFrame = new QFrame(client);
    answerStrip = new AnswerStrip(answerFrame);
    answerFrame->hide();
    continuePanel = new QWidget(client);
    continuePanel->setAutoFillBackground(true);
    continuePanel->setPalette(withColour(palette(), QPalette::Window, QColor(0, 255, 0)));
    continueButton = new FocusFramedButton(QStringLiteral("Fortsätt"), continuePanel);
    connect(continueButton, &QPushButton::clicked, this, &PlayerWindow::continueAfterAnswer);
    continuePanel->hide();
}

void PlayerWindow::createTimers()
{
    // Makes a timer that is connected but not running. Of these, only startUpTimer is started
    // here; soundWatchTimer, for instance, waits until playSound() starts a word's sound.
    auto timer = [this](int ms, void (PlayerWindow::*handler)()) {
        auto *t = new QTimer(this);
        t->setInterval(pace::interval(ms));
        connect(t, &QTimer::timeout, this, handler);
        return t;
    };
    startUpTimer = timer(500, &PlayerWindow::finishStartUp);
    clockTimer = timer(clockTickMs, &PlayerWindow::clockTick);
    timePressureTimer = timer(meterTickMs, &PlayerWindow::timePressureTick);
    // The speaker goes back within a blink of the word's end, so that a click then plays it again.
    soundWatchTimer = timer(40, &PlayerWindow::watchWordSound);
    autoJudgeTimer = timer(50, &PlayerWindow::judgeForTheLearner);
    // A single-shot timer fires once for each start. The timers not marked so repeat until they
    // are stopped, which is why finishStartUp() and watchWordSound() stop theirs.
    autoJudgeTimer->setSingleShot(true);
    handoverTimer = timer(250, &PlayerWindow::takeHandedExercise);
    handoverTimer->setSingleShot(true);
    startUpTimer->start();
}

// Delayed start-up, once the window is on the screen.
void PlayerWindow::finishStartUp()
{
    // The timer repeats, so it is stopped before anything that could let events run; otherwise
    // start-up could begin a second time inside a warning.
    startUpTimer->stop();
    // The copies have to be made before checkSoundsAndPictures(), which looks for them in the work
    // folder.
    copyFeedbackSounds();
    if (closing())
        return;
    checkSoundsAndPictures();
    if (services.showStartUpBox && startUpBoxWanted(programFolders, Program::Player)) {
        aboutBox->showAtStartUp();
        if (closing())
            return;
    }
    // The parts are placed before the start screen is shown, so that it appears at its proper
    // size.
    layOutWindow();
    startScreen->show();
    updateSoundOutputNotice();
    if (firstStartUp) {
        firstStartUp = false;
        startScreen->focusButton(TrainingMode::Normal);
    }
}

void PlayerWindow::copyFeedbackSounds()
{
    // With one folder for both purposes nothing is copied, and checkSoundsAndPictures() then looks
    // for the .wav files in that same folder.
    if (programFolders.workDir == programFolders.dataDir)
        return;
    for (const QString &name : feedbackSounds) {
        // Pling.lju in the data folder becomes Pling.wav in the work folder. If the source is
        // missing, the warning names it PLING.LJU and the loop goes on to the next sound.
        const QString source = programFolders.dataDir + name + QStringLiteral(".lju");
        if (QFileInfo::exists(source))
            copyFile(source, programFolders.workDir + name + QStringLiteral(".wav"));
        else
            prompts.warn(missingFileWarning(name.toUpper() + QStringLiteral(".LJU")));
        if (closing())
            return;
    }
    for (const QString &name : balloonClips) {
        const QString source = programFolders.dataDir + name;
        if (QFileInfo::exists(source))
            copyFile(source, programFolders.workDir + name);
        else
            prompts.warn(missingFileWarning(name));
        // Tested after each file, so that closing the window during a warning is not followed by
        // more warnings.
        if (closing())
            return;
    }
}

void PlayerWindow::checkSoundsAndPictures()
{
    auto allExist = [this](const QStringList &names) {
        return std::all_of(names.begin(), names.end(), [this](const QString &name) {
            return QFileInfo::exists(programFolders.workDir + name);
        });
    };
    QStringList soundCopies;
    // These are Pling, Klick, Yahoo, Oh_nej, Sorry and Fanfar. One missing copy among them is
    // enough to turn the sound off, while Applaud, Bang and Clap are not looked for.
    for (const QString &name : feedbackSounds.mid(0, 6))
        soundCopies << name + QStringLiteral(".wav");
    if (!allExist(soundCopies)) {
        playerOptions.sound = false;
        soundAction->setChecked(false);
        // With the item disabled the learner cannot tick the sound on again while the program
        // runs.
        soundAction->setEnabled(false);
    }
    const QStringList animation = {QStringLiteral("Mirv1.gif"), QStringLiteral("Mirv2.gif"),
                                   QStringLiteral("Mirv3.gif"), QStringLiteral("Mirv4.gif")};
    if (!allExist(animation) && QFileInfo::exists(programFolders.workDir + QStringLiteral("Mirv5.gif"))) {
        playerOptions.animate = false;
        animationsAction->setChecked(false);
        animationsAction->setEnabled(false);
    }
}

void PlayerWindow::closeEvent(QCloseEvent *event)
{
    // Once close-down is complete, a further close event is accepted at once, so neither the
    // question nor the clearing up is repeated.
    if (closedDown) {
        event->accept();
        return;
    }
    // The question comes before anything is changed, so a learner who says no returns to the
    // exercise as it was. With attemptRow() at 0 or below the window closes without asking.
    if (attemptRow() > 0
        && !prompts.confirm(QStringLiteral("Övningen är inte färdig. Vill du ändå Avsluta?"))) {
        event->ignore();
        return;
    }
    run.running = false;
    clockTimer->stop();
    if (run.waitingForContinue)
        continueAfterAnswer();
    // Set before the waits and dialogs are ended, because the actions that return as a result ask
    // closing() to learn that they must not go on.
    closedDown = true;
    // Every wait and every dialog of a running action ends, and the action returns.
    pace::stopAllWaits();
    for (QDialog *dialog :
         {static_cast<QDialog *>(runSettingsDialog), static_cast<QDialog *>(introductionDialog),
          static_cast<QDialog *>(wordInfoDialog), static_cast<QDialog *>(resultsDialog),
          static_cast<QDialog *>(printNameDialog)}) {
        if (dialog->isVisible())
            dialog->reject();
    }
    aboutBox->endForClosing();
    // No timer may call its handler any more once the files are closed down and the font is
    // released below.
    for (QTimer *timer : {startUpTimer, clockTimer, timePressureTimer, soundWatchTimer,
                          autoJudgeTimer, handoverTimer})
        timer->stop();
    outputWatch->stop();
    helpWindow->close();
    closeDownPlayerFiles(programFolders, playerOptions);
    programFont.release();
    event->accept();
}

void PlayerWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layOutWindow();
}

void PlayerWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // ActivationChange comes both when the window gains and when it loses activation; only gaining
    // it leads to a new layout.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        layOutWindow();
}

// Gathers the sizes, the mode and the label texts, lets computePlayerLayout() turn them into
// rectangles and point sizes, and places the parts accordingly. It must run again when one of the
// gathered values changes. The result stays in layout, which placeSoundOutputNotice() reads, so
// the notice is placed last.
void PlayerWindow::layOutWindow()
{
    LayoutInput in;
    in.clientWidth = client->width();
    in.clientHeight = client->height();
    in.logicalDpi = logicalDpiY();
    in.mode = trainingMode();
    in.boardCols = trainingView().boardColumns();
    in.goalPercent = run.settings.goalPercent;
    // The answer strip has no more cells than the board.
    in.answerLength = int(std::min<qsizetype>(run.currentRecord.word.size(), maxBoardCols));
    in.cluePanel = cluePanel->size();
    in.wrongCountText = progressPanel->wrongCountLabel->text();
    in.rightCountText = progressPanel->rightCountLabel->text();
    in.wordsLeftText = progressPanel->wordsLeftLabel->text();
    in.clockText = progressPanel->clockLabel->text();
    in.goalText = progressPanel->goalLabel->text();
    const QFont labelFont = font();
    // The layout measures texts through this function, at the point sizes it chooses. QFont takes
    // no size below 1, hence the limit. labelFont is captured by reference, so the function is
    // valid only during this call and must not be kept.
    in.textSize = [&labelFont](const QString &text, int pointSize) {
        QFont f = labelFont;
        f.setPointSize(std::max(1, pointSize));
        return QFontMetrics(f).size(Qt::TextSingleLine, text);
    };
    layout = computePlayerLayout(in);
    const PlayerLayout &l = layout;

    auto place = [](QWidget *w, const QRect &r) { w->setGeometry(r); };
    auto sized = [](QWidget *w, int pointSize) {
        QFont f = w->font();
        f.setPointSize(std::max(1, pointSize));
        w->setFont(f);
    };

    place(meterPanel, QRect(0, 0, client->width(), l.meterHeight));
    timePressureMeter->setGeometry(meterPanel->rect());
    startScreen->layOut(l);
    // The layout decides the place and width of the keyboard sink, while its height stays as it
    // is.
    progressPanel->layOut(l);
    keyboardSink->setGeometry(l.keyboardSink.left(), l.keyboardSink.top(), l.keyboardSink.width(),
                              keyboardSink->height());
    sized(continueButton, l.labelPointSize);
    answerStrip->setCellSize(l.cellSize);
    // Only the view of the chosen mode is laid out, so a change of mode calls for a new layout
    // before that view is used.
    trainingView().layOut(l);
    place(continuePanel, l.continueHolder);
    continueButton->setGeometry(continuePanel->rect());
    place(cluePanel, l.cluePanel);
    // contentsRect() leaves out the panel's sunken frame, which the box would otherwise cover.
    clueBox->setGeometry(cluePanel->contentsRect());
    // Both sound buttons get the same rectangle, because one takes the other's place when the
    // word's sound starts or stops.
    place(playSoundButton, l.soundButtons);
    place(stopSoundButton, l.soundButtons);
    // The icon takes four fifths of the button: 32 pixels in a button of 40.
    for (QToolButton *button : {playSoundButton, stopSoundButton})
        button->setIconSize(l.soundButtons.size() * 4 / 5);
    place(answerFrame, l.answerStrip);
    answerStrip->setGeometry(answerFrame->rect().adjusted(1, 1, -1, -1));
    placeSoundOutputNotice();
}

// In the band between the time-pressure meter and the board, which the start screen and every
// training mode leave free, in a size that fits the band.
void PlayerWindow::placeSoundOutputNotice()
{
    const PlayerLayout &l = layout;
    const int bandTop = l.meterHeight;
    // The uppermost of these edges bounds the band, so the notice clears all four parts whichever
    // of them is on the screen.
    const int bandBottom =
        std::min({l.board.top(), l.balloonPanel.top(), l.letterPanel.top(), l.welcome.top()});
    // One pixel stays free above and below: a band from 20 to 58 gives a height of 36, starting at
    // 21. The limit keeps the height at 1 or more when the band is 2 pixels or less.
    const int height = std::max(1, bandBottom - bandTop - 2);
    QFont noticeFont = font();
    noticeFont.setPixelSize(std::max(1, height * 2 / 3));
    const int room = client->width() - 8;
    const int frame = 2 * 8 + 2; // the padding and border of its style
    int width = QFontMetrics(noticeFont).horizontalAdvance(soundOutputNotice->text()) + frame;
    if (width > room) {
        // Only the text shrinks with the font, so the constant frame is left out of the
        // proportion. With size 24, a text of 900 pixels and room for 768, the new size is 24 *
        // 750 / 900 = 20. The width is then measured again, since letters do not scale exactly
        // with the size.
        noticeFont.setPixelSize(
            std::max(1, noticeFont.pixelSize() * (room - frame) / (width - frame)));
        width = QFontMetrics(noticeFont).horizontalAdvance(soundOutputNotice->text()) + frame;
    }
    soundOutputNotice->setFont(noticeFont);
    soundOutputNotice->setGeometry(client->width() / 2 - width / 2, bandTop + 1, width, height);
}

// Installed on the application, and also on the clue box and the keyboard sink. Returning true
// ends the event here, and false lets it go on to its receiver. The tests run from the special to
// the general: focus, input methods, then key presses in this window, where buttons and movement
// keys come before characters.
bool PlayerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == clueBox || watched == keyboardSink)) {
        // The focus change is still under way while FocusIn is delivered, so moving the focus
        // again waits for the next turn of the event loop.
        QTimer::singleShot(0, this, &PlayerWindow::moveFocusOffTheClue);
        return false;
    }
    if (watched == keyboardSink
        && (event->type() == QEvent::InputMethod || event->type() == QEvent::InputMethodQuery))
        return handleInputMethod(event);
    // A key press passes through the application for the native window object as well as for the
    // widget. Taking only the widget's turn keeps a letter from being typed twice, and it makes
    // the cast below valid.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    // Keys in dialogs and other windows are left alone, and so are keys in this window while a
    // modal dialog is open.
    if (target->window() != this || QApplication::activeModalWidget())
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    const int key = keyEvent->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || key == Qt::Key_Tab
        || key == Qt::Key_Backtab)
        return false; // shortcuts go to the menus, Tab moves the focus
    // On a focused button Enter clicks it here, while Space is passed on for the button to handle
    // itself. In neither case does the key count as a typed character.
    if (auto *button = qobject_cast<QAbstractButton *>(target);
        button && (enter || key == Qt::Key_Space)) {
        if (enter)
            button->click();
        return enter;
    }
    // The start screen is offered the key first, then the training mode. Only a key that neither
    // of them takes can go on as a character.
    if (startScreen->handleArrowKey(target, key) || handleMoveKey(keyEvent))
        return true;
    const QString text = keyEvent->text();
    // Keys that produce no text, such as Shift alone, go on to the widget.
    if (text.isEmpty())
        return false;
    // Both Enter keys are sent on as character 13. Of any other text only the first character is
    // used.
    handleCharacter(enter ? QChar(13) : text.at(0));
    return true;
}

// Plays the file if it exists, the sound option is on and there is an output. If the path is
// empty, the file is missing or the option is off, a word's sound still playing is stopped
// instead, whichever channel was asked for. A missing output only brings up the notice.
void PlayerWindow::playSound(const QString &path, SoundPort::Channel channel)
{
    if (!path.isEmpty() && QFileInfo(path).isFile() && playerOptions.sound) {
        if (!sound.hasOutput()) {
            updateSoundOutputNotice(); // also when the output went after start-up
            return;
        }
        sound.play(channel, path);
        // The word's sound has buttons that must change back when it ends, and watchWordSound()
        // sees to that; a feedback cue needs no watching.
        if (channel == SoundPort::Channel::Word)
            soundWatchTimer->start();
        return;
    }
    if (sound.isPlaying(SoundPort::Channel::Word))
        sound.stop(SoundPort::Channel::Word);
}

// Called by soundWatchTimer while a word's sound plays, and does nothing until the sound has
// ended. It then puts the speaker button back, stops the timer and finds out whether the sound
// failed. A missing output is tested before failedToPlay(), so that the word's file is not blamed
// for it.
void PlayerWindow::watchWordSound()
{
    if (!sound.isPlaying(SoundPort::Channel::Word)
        && QFileInfo::exists(run.currentRecord.soundFile)) {
        stopSoundButton->hide();
        playSoundButton->show();
        soundWatchTimer->stop();
        if (soundOutputMissing()) {
            updateSoundOutputNotice(); // the output went away while it played: not the file
        } else if (sound.failedToPlay(SoundPort::Channel::Word) && !wordSoundUnplayable) {
            // While this is set, another failed try with the sound does not put up the notice
            // again.
            wordSoundUnplayable = true;
            showWordMediaTrouble();
        }
    }
}

// Builds the whole notice from both flags each time, so that trouble with the sound does not push
// out the line about the picture. With neither flag set, the panel is given an empty list.
void PlayerWindow::showWordMediaTrouble()
{
    QStringList lines;
    if (wordPictureUnshowable)
        lines << QStringLiteral("Bilden kan inte visas.");
    if (wordSoundUnplayable)
        lines << QStringLiteral("Ljudet kan inte spelas upp.");
    progressPanel->showMediaNotice(lines);
}

void PlayerWindow::playWordSound()
{
    // While the run is busy a click on the speaker changes neither the buttons nor the sound.
    if (run.busy)
        return;
    if (soundOutputMissing()) {
        updateSoundOutputNotice(); // the speaker stays: "stop" would claim a sound
        return;
    }
    playSoundButton->hide();
    stopSoundButton->show();
    playSound(run.currentRecord.soundFile, SoundPort::Channel::Word);
}

// Changes the buttons back at once. The watch timer is not stopped here; watchWordSound() does
// that at a tick after the sound has ended.
void PlayerWindow::stopWordSound()
{
    if (run.busy)
        return;
    stopSoundButton->hide();
    playSoundButton->show();
    if (sound.isPlaying(SoundPort::Channel::Word))
        sound.stop(SoundPort::Channel::Word);
}

bool PlayerWindow::soundOutputMissing() const
{
    // With the sound option off the learner expects no sound, so a missing output does not count
    // as missing.
    return playerOptions.sound && !sound.hasOutput();
}

void PlayerWindow::updateSoundOutputNotice()
{
    outputWatch->look();
}

QString PlayerWindow::faceFor(QChar place) const
{
    return run.settings.usesExerciseFont(place) && !run.settings.fontName.isEmpty()
        ? run.settings.fontName
        : programFolders.basefont;
}

void PlayerWindow::applyExerciseFonts()
{
    // Only the view of the chosen mode gets the font, so this has to run again after a change of
    // mode.
    trainingView().setLetterFamily(faceFor(u'O'));
    answerStrip->setLetterFamily(faceFor(u'O'));
    QFont clueFont(faceFor(u'L'));
    clueFont.setPointSize(12);
    clueBox->setFont(clueFont);
}

void PlayerWindow::showHelp()
{
    int topic = 0;
    // A negative attempt row leaves topic 0. From 0 upwards the topic follows the mode: 6 for
    // guessing, 5 for arranging and 4 for normal training. closeEvent() draws its line differently
    // and asks only above 0.
    if (attemptRow() >= 0)
        topic = guessLetterItem->isChecked() ? 6 : arrangeLettersItem->isChecked() ? 5 : 4;
    helpWindow->showTopic(topic);
}

void PlayerWindow::showAbout()
{
    aboutBox->showAbout();
}

// The choice is held in run and shown both in the menu and in the word information dialog, so
// changes should pass through here to keep the three alike. setChecked() does not emit
// triggered(), so the menu item's handler is not called back.
void PlayerWindow::setShowExtraInfo(bool on)
{
    run.showExtraInfo = on;
    showExtraInfoAction->setChecked(on);
    wordInfoDialog->showExtraInfoBox->setChecked(on);
}
