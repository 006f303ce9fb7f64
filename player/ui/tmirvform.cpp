/*
 * Builds the player's window with its start screen, run panels and menus, and handles layout,
 * keys, sound and closing. The constructor settles folders, options and font before it creates the
 * controls, and the start screen stays hidden until the splash timer has copied the sounds and
 * checked them. FormResize passes window size, run state and label texts to computePlayerLayout
 * and places the controls by the result. Key presses are caught by an application-wide event
 * filter and become either button clicks or game keys. Start-up steps that may show a message test
 * closing() afterwards, because the window can be closed meanwhile.
 */
#include "tmirvform.h"

#include "boardwidgets.h"
#include "filehelpers.h"
#include "filemask.h"
#include "introductiondialog.h"
#include "pace.h"
#include "qtsoundport.h"
#include "resultsdialog.h"
#include "runsettingsdialog.h"
#include "svgpicture.h"
#include "swedishtranslation.h"
#include "wordinfodialog.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {

// The order matters: checkSoundsAndPictures requires the first six names and ignores the last
// three. A missing Fanfar.wav turns the sound off, a missing Clap.wav does not.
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

// Returns the chosen path, or an empty string when the dialog is cancelled. It serves as the
// default for services.chooseExercise, so its signature must match that function type.
QString chooseExerciseFile(QWidget *parent, const QString &folder)
{
    QFileDialog dialog(parent, QStringLiteral("Öppna övning"), folder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Mirvalden för Windows (")
                         + caseInsensitiveNameFilters({QStringLiteral("*.MVX")}).join(u' ')
                         + QLatin1Char(')'));
    dialog.setDefaultSuffix(QStringLiteral("MVX"));
    translateFileDialog(dialog);
    dialog.setSidebarUrls({QUrl::fromLocalFile(QDir::homePath()), QUrl::fromLocalFile(folder)});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// The palette comes in by value, so the caller's own is untouched and the other roles keep their
// colours in the copy that is returned.
QPalette withColour(QPalette palette, QPalette::ColorRole role, const QColor &colour)
{
    palette.setColor(role, colour);
    return palette;
}

} // namespace

// Members are initialised in the order the class declares them, so ownPrompts and ownSound must
// stay declared before the references prompts and sound, which bind to them when the caller gave
// none. A seed of 0 is replaced by the low 32 bits of the clock in milliseconds; any other seed
// makes the random sequence repeatable.
TMirvform::TMirvform(PlayerServices given, QWidget *parent)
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
    // From here on globvar.progdir is valid. The icon, the font file, the help folder and the
    // pictures of the run controls and start screen are all found through it, so this must come
    // before them.
    globvar = startFolders(services.executableDir, prompts);
    setWindowIcon(QIcon(globvar.progdir + QStringLiteral("mirv.svg")));
    programFont.registerFile(globvar.progdir);
    globvar.basefont = QStringLiteral("Mirv");
    playerOptions = readPlayerSettings(globvar);
    helpWindow = new HelpWindow(helpFolderFor(globvar.progdir, QStringLiteral("Mirvalden")),
                                QStringLiteral("Mirvalden"), this);
    // The family name set above is only the wish; the name returned here replaces it, and faceFor
    // hands that one out when an exercise brings no font of its own.
    globvar.basefont = resolveBasefont(Program::Player, globvar.basefont, this);

    setWindowTitle(QStringLiteral("Mirvalden - NAMNLÖS.MVX"));
    setMinimumSize(800, 650);
    // A window that is not yet shown gets its resize event when it is first shown. FormResize,
    // which touches nearly all the controls, therefore does not run before they have been created
    // below.
    resize(800, 650);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setPalette(withColour(palette(), QPalette::Window, teal));
    setAutoFillBackground(true);

    createMenus();
    client = new QWidget(this);
    setCentralWidget(client);
    createRunControls();
    createStartScreen();
    createTimers();
    runSettingsDialog = new RunSettingsDialog(helpWindow, this);
    introductionDialog = new IntroductionDialog(helpWindow, this);
    wordInfoDialog = new WordInfoDialog(helpWindow, this);
    resultsDialog = new ResultsDialog(helpWindow, prompts, this);
    // setChecked does not emit triggered, so copying the stored options into the menu does not
    // write them back through the handlers.
    Ljud1->setChecked(playerOptions.sound);
    Animationer1->setChecked(playerOptions.animate);

    // The window sees every key before its controls do.
    qApp->installEventFilter(this);
    // closing() also reads the flag in pace, which lies outside the window. It is cleared here so
    // that this window does not start out as closing.
    pace::resetClosing();
}

// Unhooks the filter before the base destructors delete the child widgets, so that events sent
// during that teardown no longer come here.
TMirvform::~TMirvform()
{
    qApp->removeEventFilter(this);
}

// The checked menu item is the only record of the mode; there is no separate variable to keep in
// step. Normal is the answer when neither of the other two is checked.
TrainingMode TMirvform::trainingMode() const
{
    if (Ordnabokstverna1->isChecked())
        return TrainingMode::Arrange;
    if (Hnging1->isChecked())
        return TrainingMode::Guess;
    return TrainingMode::Normal;
}

// True once closeEvent has gone through or pace reports closing. Code that has waited or shown a
// message should ask this before it touches the controls again.
bool TMirvform::closing() const
{
    return closedDown || pace::closing();
}

void TMirvform::createMenus()
{
    QMenu *arkiv = menuBar()->addMenu(QStringLiteral("&Arkiv"));
    Hmtavning1 = arkiv->addAction(QStringLiteral("&Ny övning"), QKeySequence(Qt::CTRL | Qt::Key_O),
                                  this, &TMirvform::Hmtavning1Click);
    Startaomvning1 =
        arkiv->addAction(QStringLiteral("&Starta om övning"), QKeySequence(Qt::CTRL | Qt::Key_S),
                         this, &TMirvform::Startaomvning1Click);
    Avslutavning1 =
        arkiv->addAction(QStringLiteral("A&vsluta övning"), QKeySequence(Qt::CTRL | Qt::Key_V),
                         this, &TMirvform::Avslutavning1Click);
    arkiv->addSeparator();
    Avsluta1 = arkiv->addAction(QStringLiteral("&Avsluta"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                                this, &QWidget::close);
    Startaomvning1->setEnabled(false);
    Avslutavning1->setEnabled(false);

    QMenu *alternativ = menuBar()->addMenu(QStringLiteral("A&lternativ"));
    Trningsmodell = alternativ->addMenu(QStringLiteral("Träningsmodell"));
    // An action group is exclusive by default, so checking one mode unchecks the others, and
    // trainingMode can test them one by one.
    auto *modes = new QActionGroup(this);
    Vanligtrning1 = Trningsmodell->addAction(QStringLiteral("Vanlig träning"));
    Ordnabokstverna1 = Trningsmodell->addAction(QStringLiteral("Ordna bokstäverna"));
    Hnging1 = Trningsmodell->addAction(QStringLiteral("Gissa bokstav"));
    for (QAction *mode : {Vanligtrning1, Ordnabokstverna1, Hnging1}) {
        mode->setCheckable(true);
        modes->addAction(mode);
    }
    Vanligtrning1->setChecked(true);
    alternativ->addSeparator();

    Ljud1 = alternativ->addAction(QStringLiteral("&Ljud"), QKeySequence(Qt::CTRL | Qt::Key_L));
    Ljud1->setCheckable(true);
    connect(Ljud1, &QAction::triggered, this, [this](bool on) { playerOptions.sound = on; });
    Animationer1 =
        alternativ->addAction(QStringLiteral("&Animationer"), QKeySequence(Qt::CTRL | Qt::Key_A));
    Animationer1->setCheckable(true);
    Animationer1->setVisible(false);
    connect(Animationer1, &QAction::triggered, this,
            [this](bool on) { playerOptions.animate = on; });
    Visaextrainformation1 = alternativ->addAction(QStringLiteral("&Visa extrainformation"),
                                                  QKeySequence(Qt::CTRL | Qt::Key_E));
    Visaextrainformation1->setCheckable(true);
    Visaextrainformation1->setChecked(true);
    connect(Visaextrainformation1, &QAction::triggered, this,
            [this](bool on) { setShowExtraInfo(on); });
    // The menu item and the button Button2 share one handler. A checkable action has already
    // flipped its check mark when the handler runs, while a click on the button leaves the mark
    // alone.
    Visatips1 =
        alternativ->addAction(QStringLiteral("Visa &tips"), QKeySequence(Qt::CTRL | Qt::Key_T),
                              this, &TMirvform::Button2Click);
    Visatips1->setCheckable(true);
    Visatips1->setChecked(true);
    Visatips1->setEnabled(false);
    alternativ->addSeparator();
    // The text and font are looked up when the command is chosen, so they belong to the settings
    // held at that moment and not to those at creation.
    Introduktionstext1 = alternativ->addAction(
        QStringLiteral("&Introduktionstext"), QKeySequence(Qt::CTRL | Qt::Key_I), this,
        [this] { introductionDialog->showIntro(run.settings.intro, faceFor(u'I')); });
    Introduktionstext1->setEnabled(false);
    Vljbokstav1 =
        alternativ->addAction(QStringLiteral("Välj &bokstav"), QKeySequence(Qt::CTRL | Qt::Key_B),
                              this, [this] { later(QStringLiteral("Teckenväljaren")); });
    Vljbokstav1->setEnabled(false);
    Visaresultat1 =
        alternativ->addAction(QStringLiteral("Visa &resultat"), QKeySequence(Qt::CTRL | Qt::Key_R),
                              this, &TMirvform::Visaresultat1Click);
    Visaresultat1->setEnabled(false);

    QMenu *hjalp = menuBar()->addMenu(QStringLiteral("&Hjälp"));
    Hjlp1 = hjalp->addAction(QStringLiteral("&Hjälp"), QKeySequence(Qt::Key_F1), this,
                             &TMirvform::showHelp);
    hjalp->addSeparator();
    Om1 = hjalp->addAction(QStringLiteral("Om"), this,
                           [this] { later(QStringLiteral("Rutan Om Mirvalden")); });
}

// Files, captions and modes are parallel lists: index i must mean the same training mode in all
// three, and also in startButtons and startPictures. The buttons stay hidden until
// splashtimerTimer shows them.
void TMirvform::createStartScreen()
{
    const QString pictures = globvar.progdir + QStringLiteral("pictures/");
    Welcome = new SvgPicture(pictures + QStringLiteral("welcome.svg"), client);
    Welcome->hide();

    const QStringList pictureFiles = {QStringLiteral("start-normal.svg"),
                                      QStringLiteral("start-arrange.svg"),
                                      QStringLiteral("start-guess.svg")};
    const QStringList captions = {QStringLiteral("Vanlig\nträning"),
                                  QStringLiteral("Ordna\nbokstäverna"),
                                  QStringLiteral("Gissa\nbokstav")};
    const TrainingMode modes[] = {TrainingMode::Normal, TrainingMode::Arrange, TrainingMode::Guess};
    for (int i = 0; i < 3; ++i) {
        // Each picture is rendered once in all three heights, nine pixmaps in total, so that a
        // resize only has to pick one and need not read the files again.
        for (int size = 0; size < 3; ++size)
            startPictures[i][size] =
                renderSvg(pictures + pictureFiles[i], startPictureHeights[size]);
        auto *button = new QToolButton(client);
        button->setText(captions[i]);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        button->setFont(font);
        button->setFocusPolicy(Qt::StrongFocus);
        button->hide();
        // The mode is copied into the lambda, because the local array modes is gone by the time a
        // button is clicked.
        connect(button, &QToolButton::clicked, this,
                [this, mode = modes[i]] { startButtonClick(mode); });
        startButtons[i] = button;
    }
    setTabOrder(startButtons[0], startButtons[1]);
    setTabOrder(startButtons[1], startButtons[2]);
}

// The outer panels, the board and the sound buttons start hidden, and geometry is left to
// FormResize. Children such as Stressmeter and PaintBox2 become visible together with their parent
// panel.
void TMirvform::createRunControls()
{
    Meterpanel = new QWidget(client);
    Stressmeter = new MeterBar(Meterpanel);
    Meterpanel->hide();

    PaintBox1 = new BoardPaintBox(run.board, client);
    PaintBox1->hide();
    connect(PaintBox1, &BoardPaintBox::cellPressed, this, &TMirvform::PaintBox1MouseDown);

    cluePanel = new QFrame(client);
    cluePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    clueBox = new QTextEdit(cluePanel);
    clueBox->setReadOnly(true);
    clueBox->setFrameStyle(QFrame::NoFrame);
    clueBox->setFocusPolicy(Qt::ClickFocus);
    clueBox->viewport()->setCursor(Qt::ArrowCursor);
    clueBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clueBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clueBox->setPalette(withColour(clueBox->palette(), QPalette::Base, QColor(192, 192, 192)));
    clueBox->installEventFilter(this);
    cluePanel->hide();

    SpeedButton1 = new QToolButton(client);
    SpeedButton1->setToolTip(QStringLiteral("Spela ljud"));
    SpeedButton1->setIcon(QIcon(globvar.progdir + QStringLiteral("pictures/sound-play.svg")));
    SpeedButton2 = new QToolButton(client);
    SpeedButton2->setToolTip(QStringLiteral("Stoppa ljud"));
    SpeedButton2->setIcon(QIcon(globvar.progdir + QStringLiteral("pictures/sound-stop.svg")));
    // The two buttons get the same rectangle in FormResize, so at most one should be visible at a
    // time. Without focus of their own, they leave the keyboard where it was when clicked.
    for (QToolButton *button : {SpeedButton1, SpeedButton2}) {
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
    }
    connect(SpeedButton1, &QToolButton::clicked, this, &TMirvform::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TMirvform::SpeedButton2Click);

    Panel2 = new QFrame(client);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setAutoFillBackground(true);
    Panel2->setPalette(withColour(palette(), QPalette::Window, QColor(192, 192, 192)));
    Panel2->hide();
    Gauge1 = new VerticalGauge(Qt::red, Panel2);
    Gauge2 = new VerticalGauge(QColor(0, 160, 0), Panel2);
    f_label = new QLabel(QStringLiteral("0"), Panel2);
    f_label->setPalette(withColour(palette(), QPalette::WindowText, Qt::red));
    r_label = new QLabel(QStringLiteral("0"), Panel2);
    r_label->setPalette(withColour(palette(), QPalette::WindowText, QColor(0, 128, 0)));
    Label1 = new QLabel(Panel2);
    Label1->setPalette(withColour(palette(), QPalette::WindowText, QColor(0, 0, 128)));
    k_label = new QLabel(Panel2);
    timelabel = new QLabel(QStringLiteral("00:00"), Panel2);
    Panel3 = new QFrame(Panel2);
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Image1 = new SvgPicture(globvar.progdir + QStringLiteral("pictures/placeholder.svg"), Panel3);
    bild2 = new QLabel(Panel3);
    bild2->setScaledContents(true);
    bild2->hide();
    Button1 = new QPushButton(QStringLiteral("Testa ordet"), Panel2);
    connect(Button1, &QPushButton::clicked, this, &TMirvform::Button1Click);
    Button2 = new QPushButton(QStringLiteral("Tips"), Panel2);
    Button2->hide();
    connect(Button2, &QPushButton::clicked, this, &TMirvform::Button2Click);
    // Tab can reach these buttons, but a mouse click does not move the focus to them, so typing
    // goes on where it was.
    for (QPushButton *button : {Button1, Button2})
        button->setFocusPolicy(Qt::TabFocus);

    // A read-only field that serves as a place for the keyboard focus during a run. The event
    // filter handles the keys sent to it, so nothing is typed into it; it has to be a visible
    // widget to hold the focus, which is why it is covered and not hidden.
    spelplan = new QPlainTextEdit(client);
    spelplan->setReadOnly(true);
    spelplan->setTabChangesFocus(true);
    spelplan->setFocusPolicy(Qt::StrongFocus);
    spelplan->resize(40, 20);
    spelplan->installEventFilter(this);
    spelplan->hide();
    Panel2->raise(); // covers the keyboard sink

    Panel4 = new QFrame(client);
    PaintBox2 = new AnswerStrip(Panel4);
    Panel4->hide();
    Panel5 = new QWidget(client);
    Panel5->setAutoFillBackground(true);
    Panel5->setPalette(withColour(palette(), QPalette::Window, QColor(0, 255, 0)));
    Button3 = new QPushButton(QStringLiteral("Fortsätt"), Panel5);
    connect(Button3, &QPushButton::clicked, this, &TMirvform::Button3Click);
    Panel5->hide();
}

void TMirvform::createTimers()
{
    // Creates a repeating timer owned by the window. The interval goes through pace::interval, so
    // the milliseconds given are the nominal ones. Nothing runs until start is called, which here
    // happens for the splash timer alone.
    auto timer = [this](int ms, void (TMirvform::*handler)()) {
        auto *t = new QTimer(this);
        t->setInterval(pace::interval(ms));
        connect(t, &QTimer::timeout, this, handler);
        return t;
    };
    splashtimer = timer(500, &TMirvform::splashtimerTimer);
    Timer1 = timer(clockTickMs, &TMirvform::Timer1Timer);
    StressTimer = timer(meterTickMs, &TMirvform::StressTimerTimer);
    MediaTimer = timer(250, &TMirvform::MediaTimerTimer);
    splashtimer->start();
}

// Delayed start-up, once the window is on the screen.
void TMirvform::splashtimerTimer()
{
    // The timer repeats, so it is stopped first. Otherwise it could fire again while a warning
    // about a missing file is open and begin the start-up a second time.
    splashtimer->stop();
    copyFeedbackSounds();
    if (closing())
        return;
    checkSoundsAndPictures();
    FormResize();
    Welcome->show();
    for (QToolButton *button : startButtons)
        button->show();
    // The focus is given to the first start button once; if this handler runs again, it leaves the
    // focus alone.
    if (firstStartUp) {
        firstStartUp = false;
        startButtons[0]->setFocus();
    }
}

// Copies the sounds from the program folder to the work folder and renames them on the way, for
// example Pling.lju to Pling.wav; the balloon clips keep their names. When both folders are the
// same nothing is copied. A missing file gives a warning and the loop goes on with the next.
void TMirvform::copyFeedbackSounds()
{
    if (globvar.workdir == globvar.progdir)
        return;
    for (const QString &name : feedbackSounds) {
        const QString source = globvar.progdir + name + QStringLiteral(".lju");
        if (QFileInfo::exists(source))
            copyfile(source, globvar.workdir + name + QStringLiteral(".wav"));
        else
            prompts.warn(missingFileWarning(name.toUpper() + QStringLiteral(".LJU")));
        // A warning may stay open while the window is closed, so the remaining files are skipped
        // and no further messages appear.
        if (closing())
            return;
    }
    for (const QString &name : balloonClips) {
        const QString source = globvar.progdir + name;
        if (QFileInfo::exists(source))
            copyfile(source, globvar.workdir + name);
        else
            prompts.warn(missingFileWarning(name));
        if (closing())
            return;
    }
}

void TMirvform::checkSoundsAndPictures()
{
    auto allExist = [this](const QStringList &names) {
        return std::all_of(names.begin(), names.end(), [this](const QString &name) {
            return QFileInfo::exists(globvar.workdir + name);
        });
    };
    QStringList soundCopies;
    for (const QString &name : feedbackSounds.mid(0, 6))
        soundCopies << name + QStringLiteral(".wav");
    if (!allExist(soundCopies)) {
        // The option is set by hand because setChecked does not run the triggered handler. With
        // the action disabled, the learner cannot turn the sound on again from the menu.
        playerOptions.sound = false;
        Ljud1->setChecked(false);
        Ljud1->setEnabled(false);
    }
    const QStringList animation = {QStringLiteral("Mirv1.gif"), QStringLiteral("Mirv2.gif"),
                                   QStringLiteral("Mirv3.gif"), QStringLiteral("Mirv4.gif")};
    if (!allExist(animation) && QFileInfo::exists(globvar.workdir + QStringLiteral("Mirv5.gif"))) {
        playerOptions.animate = false;
        Animationer1->setChecked(false);
        Animationer1->setEnabled(false);
    }
}

// Handles closing in a fixed order: ask, end the run, release whatever is waiting, then save and
// accept. A second close event, after closedDown is set, is accepted at once so that nothing is
// asked or saved twice. The question comes only when attemptRow() is above 0; a refusal leaves the
// run untouched.
void TMirvform::closeEvent(QCloseEvent *event)
{
    if (closedDown) {
        event->accept();
        return;
    }
    if (run.attemptRow() > 0
        && !prompts.confirm(QStringLiteral("Övningen är inte färdig. Vill du ändå Avsluta?"))) {
        event->ignore();
        return;
    }
    run.running = false;
    Timer1->stop();
    // Button3Click runs with running already false but closedDown still false, so closing() does
    // not yet count this window as closed down.
    if (run.waitingForContinue)
        Button3Click();
    // Set before the waits are released, so that an action which resumes finds closing() true and
    // can leave.
    closedDown = true;
    // Every wait and every dialog of a running action ends, and the action returns.
    pace::stopAllWaits();
    // Rejecting an open dialog ends its event loop, so the call that opened it can return.
    for (QDialog *dialog :
         {static_cast<QDialog *>(runSettingsDialog), static_cast<QDialog *>(introductionDialog),
          static_cast<QDialog *>(wordInfoDialog), static_cast<QDialog *>(resultsDialog)}) {
        if (dialog->isVisible())
            dialog->reject();
    }
    // Timer1 was stopped above, but Button3Click has run since; stopping all four here covers any
    // timer started in between.
    for (QTimer *timer : {splashtimer, Timer1, StressTimer, MediaTimer})
        timer->stop();
    helpWindow->close();
    closeDownPlayerFiles(globvar, playerOptions);
    programFont.release();
    event->accept();
}

void TMirvform::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

// The layout is also redone when the window becomes active, not when it loses activation.
void TMirvform::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormResize();
}

// Collects the input, lets computePlayerLayout do the arithmetic and then applies the result. It
// moves and sizes controls and sets fonts and icons but does not show or hide anything, so it can
// run in any state once the constructor is done. Call it again after changing a label text, since
// the texts take part in the layout.
void TMirvform::FormResize()
{
    LayoutInput in;
    in.clientWidth = client->width();
    in.clientHeight = client->height();
    in.logicalDpi = logicalDpiY();
    in.mode = trainingMode();
    in.boardCols = run.board.boardCols();
    in.goalPercent = run.settings.goalPercent;
    // The answer strip has no more cells than the board.
    in.answerLength = int(std::min<qsizetype>(run.currentRecord.word.size(), maxBoardCols));
    // The panel's present size is input here and is replaced by l.cluePanel further down, so it
    // must be read before anything is placed.
    in.cluePanel = cluePanel->size();
    in.wrongCountText = f_label->text();
    in.rightCountText = r_label->text();
    in.wordsLeftText = k_label->text();
    in.clockText = timelabel->text();
    in.goalText = Label1->text();
    const QFont labelFont = font();
    // Captures labelFont by reference, so this function must not be kept or called after
    // FormResize returns. Qt rejects point sizes of 0 or less, hence the lower limit: a computed 0
    // is measured as 1, and sized applies the same limit when the font is set.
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
    // The order counts: adjustSize measures the text in the current font, so the font goes first.
    // The layout gives only the top left corner; the size comes from the text.
    auto placeText = [&sized](QLabel *label, const PlacedText &placed) {
        sized(label, placed.pointSize);
        label->adjustSize();
        label->move(placed.topLeft);
    };

    place(Meterpanel, QRect(0, 0, client->width(), l.meterHeight));
    Stressmeter->setGeometry(Meterpanel->rect());
    place(Welcome, l.welcome);
    for (int i = 0; i < 3; ++i) {
        QToolButton *button = startButtons[i];
        // The enum value is used directly as index, so the order of pictureSet must follow
        // startPictureHeights, by which the pixmaps were rendered.
        const QPixmap &picture = startPictures[i][static_cast<int>(l.pictureSet)];
        button->setIcon(picture);
        button->setIconSize(picture.size());
        sized(button, l.startButtonPointSize);
        place(button, l.startButtons[i]);
    }
    place(Panel2, l.lowerPanel);
    place(Panel3, l.pictureFrame);
    place(Image1, l.placeholderPicture);
    // Leaves a margin of two pixels inside the frame: contents of 100 by 80 give a picture of 96
    // by 76. The frame must have been placed first, since its contents rectangle is read here.
    bild2->setGeometry(Panel3->contentsRect().adjusted(2, 2, -2, -2));
    // The height of 20 from createRunControls is kept; only position and width follow the layout.
    spelplan->setGeometry(l.keyboardSink.left(), l.keyboardSink.top(), l.keyboardSink.width(),
                          spelplan->height());
    place(Gauge1, l.wrongGauge);
    place(Gauge2, l.rightGauge);
    sized(Gauge1, l.gaugePointSize);
    sized(Gauge2, l.gaugePointSize);
    placeText(f_label, l.wrongCount);
    placeText(r_label, l.rightCount);
    placeText(Label1, l.goalMarker);
    placeText(k_label, l.wordsLeft);
    placeText(timelabel, l.clock);
    for (QPushButton *button : {Button1, Button2, Button3})
        sized(button, l.labelPointSize);
    place(Button1, l.testButton);
    place(Button2, l.tipsButton);
    PaintBox1->setCellSize(l.cellSize);
    PaintBox2->setCellSize(l.cellSize);
    place(PaintBox1, l.board);
    place(Panel5, l.continueHolder);
    // Uses the panel's new size, so Panel5 has to be placed before its button. The same goes for
    // clueBox in cluePanel and PaintBox2 in Panel4 below.
    Button3->setGeometry(Panel5->rect());
    place(cluePanel, l.cluePanel);
    clueBox->setGeometry(cluePanel->contentsRect());
    place(SpeedButton1, l.soundButtons);
    place(SpeedButton2, l.soundButtons);
    // The icon takes four fifths of the button, for example 24 pixels in a button of 30.
    for (QToolButton *button : {SpeedButton1, SpeedButton2})
        button->setIconSize(l.soundButtons.size() * 4 / 5);
    place(Panel4, l.answerStrip);
    PaintBox2->setGeometry(Panel4->rect().adjusted(1, 1, -1, -1));
}

// Sees the events of the whole application. Returning true swallows a key; returning false lets Qt
// deliver it as usual.
bool TMirvform::eventFilter(QObject *watched, QEvent *event)
{
    // The move waits until the event loop runs again, because changing the focus inside a focus
    // event would interfere with the change under way.
    if (event->type() == QEvent::FocusIn && (watched == clueBox || watched == spelplan)) {
        QTimer::singleShot(0, this, &TMirvform::moveFocusOffTheClue);
        return false;
    }
    // Qt delivers a key press to the native window object before the widget. That object is not a
    // widget, so this test keeps one press from being handled twice.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    // Keys meant for another window, such as the help, or typed while a modal dialog is open must
    // not act on the board.
    if (target->window() != this || QApplication::activeModalWidget())
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    const int key = keyEvent->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || key == Qt::Key_Tab
        || key == Qt::Key_Backtab)
        return false; // shortcuts go to the menus, Tab moves the focus
    // On a focused button Enter clicks at once and is swallowed, while Space is passed on so that
    // the button handles it itself. Neither reaches the game, so Enter on a button does not also
    // count as a game key.
    if (auto *button = qobject_cast<QAbstractButton *>(target);
        button && (enter || key == Qt::Key_Space)) {
        if (enter)
            button->click();
        return enter;
    }
    // FormKeyDown gets the first chance, by key code. What it declines goes to FormKeyPress as a
    // character; keys without text, such as the arrows, are then left to the widget.
    if (FormKeyDown(keyEvent))
        return true;
    const QString text = keyEvent->text();
    if (text.isEmpty())
        return false;
    // Return and keypad Enter both arrive as character 13, so FormKeyPress has one value to test
    // for. Of other texts the first character is used.
    FormKeyPress(enter ? QChar(13) : text.at(0));
    return true;
}

// Player 1 is the word channel, any other number the feedback channel. When the file is missing,
// the name is empty or the sound is turned off, a word being played is stopped instead, whichever
// player was given.
void TMirvform::spela(const QString &fnamn, int player)
{
    const SoundPort::Channel channel =
        player == 1 ? SoundPort::Channel::Word : SoundPort::Channel::Feedback;
    if (!fnamn.isEmpty() && QFileInfo(fnamn).isFile() && playerOptions.sound) {
        sound.play(channel, fnamn);
        // The port is polled for the end of a word; feedback sounds need no polling because no
        // button depends on them.
        if (channel == SoundPort::Channel::Word)
            MediaTimer->start();
        return;
    }
    if (sound.isPlaying(SoundPort::Channel::Word))
        sound.stop(SoundPort::Channel::Word);
}

// Brings the play button back when the word has been played to its end, then stops polling. While
// the sound still plays, the timer keeps running.
void TMirvform::MediaTimerTimer()
{
    if (!sound.isPlaying(SoundPort::Channel::Word)
        && QFileInfo::exists(run.currentRecord.soundFile)) {
        SpeedButton2->hide();
        SpeedButton1->show();
        MediaTimer->stop();
    }
}

void TMirvform::SpeedButton1Click()
{
    if (run.busy)
        return;
    SpeedButton1->hide();
    SpeedButton2->show();
    spela(run.currentRecord.soundFile, 1);
}

// The buttons are swapped at once instead of waiting for the timer. If the timer is running, its
// next tick finds the channel silent and repeats the swap, which changes nothing.
void TMirvform::SpeedButton2Click()
{
    if (run.busy)
        return;
    SpeedButton2->hide();
    SpeedButton1->show();
    if (sound.isPlaying(SoundPort::Channel::Word))
        sound.stop(SoundPort::Channel::Word);
}

QString TMirvform::faceFor(QChar place) const
{
    return run.settings.usesExerciseFont(place) && !run.settings.fontName.isEmpty()
        ? run.settings.fontName
        : globvar.basefont;
}

// Reads the faces from the present settings, so it has to run again after another exercise's
// settings are loaded. The clue has a fixed 12 points, while the board and strip are given only a
// family here and their cell size in FormResize.
void TMirvform::setfonts()
{
    PaintBox1->setLetterFamily(faceFor(u'O'));
    PaintBox2->setLetterFamily(faceFor(u'O'));
    QFont clueFont(faceFor(u'L'));
    clueFont.setPointSize(12);
    clueBox->setFont(clueFont);
}

void TMirvform::showHelp()
{
    // Topic 0 stands when attemptRow() is negative. Otherwise the mode decides: 4 for normal
    // training, 5 for arranging letters and 6 for guessing.
    int topic = 0;
    if (run.attemptRow() >= 0)
        topic = Hnging1->isChecked() ? 6 : Ordnabokstverna1->isChecked() ? 5 : 4;
    helpWindow->showTopic(topic);
}

void TMirvform::later(const QString &what)
{
    prompts.inform(what + QStringLiteral(" kommer i en senare version av Mirvalden."));
}

// Keeps the run's flag, the menu item and the box in the word dialog equal, so change the setting
// through here. setChecked does not emit triggered, so the menu handler that calls this is not
// started again.
void TMirvform::setShowExtraInfo(bool on)
{
    run.showExtraInfo = on;
    Visaextrainformation1->setChecked(on);
    wordInfoDialog->showExtraInfoBox->setChecked(on);
}
