// The editor's main window: menus, tool bar and layout around the word form, the sound and
// picture rows and the file commands; the settings, font and introduction commands; enabling;
// help; start-up with the offer of words a killed session left, and close-down.
#include "editorwindow.h"

#include "aboutbox.h"
#include "altkeyguard.h"
#include "bringtofront.h"
#include "characterpickerdialog.h"
#include "dialogprompts.h"
#include "exercisefilecommands.h"
#include "exercisefontdialog.h"
#include "exerciseprinting.h"
#include "exercisesettingsdialog.h"
#include "introductiontextdialog.h"
#include "mediaplacementdialog.h"
#include "pace.h"
#include "printchoicedialog.h"
#include "programfiles.h"
#include "soundoutputwatch.h"
#include "soundport.h"
#include "speechforallwords.h"
#include "wordform.h"
#include "wordmediarows.h"
#include "wordsearchcommands.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Milliseconds, as QStatusBar::showMessage takes them. When they have passed the message goes, and
// the sound output notice beneath it shows again.
constexpr int hintMilliseconds = 5000;

// The size the window was drawn for; on a smaller screen it opens as large as the screen lets it.
constexpr QSize openingSize(1024, 768);

// Before the window is shown its frame is not known: room for a usual title bar and border is
// kept, and the real frame is allowed for once the window shows.
const QMargins likelyFrame(4, 32, 4, 4);

} // namespace

// Builds the whole window hidden and leaves the rest to finishStartUp. The order carries
// dependencies: prompts before the folders, folders before the settings, help window and store,
// and menus, tool bar and parts before connectCommands, which uses all their pointers. The member
// list makes dialogPrompts first, because the body hands out its address at once.
EditorWindow::EditorWindow(QWidget *parent)
    : QMainWindow(parent)
    , dialogPrompts(std::make_unique<DialogPrompts>(this))
    , random(quint32(QDateTime::currentMSecsSinceEpoch()))
{
    // Has to run before buildToolBar. The linker can drop the registration of resources in a
    // static library when nothing refers to it, and the ":/veltrako/icons/" paths would then find
    // no pictures.
    Q_INIT_RESOURCE(icons); // the tool bar's pictures live in this static library
    // The document starts with a null prompts pointer, and startFolders just below is given what
    // it points to. The document does not own the prompts; the window does, through dialogPrompts.
    document.prompts = dialogPrompts.get();
    ProgramFolders &folders = document.folders;
    // folders is a reference into the document, so this assignment fills document.folders, which
    // the parts read later.
    folders = startFolders(QCoreApplication::applicationDirPath(), *document.prompts);
    setWindowTitle(QStringLiteral("Veltrako"));
    setWindowIcon(QIcon(folders.dataDir + QStringLiteral("veltrako.svg")));
    programFont.registerFile(folders.dataDir);
    // A starting value, set ahead of readEditorSettings. Whatever name stands here afterwards goes
    // through resolveBasefont further down before it becomes the exercise's font.
    folders.basefont = QStringLiteral("Mirv");
    readEditorSettings(folders);
    // Made before the about box, which is handed this pointer.
    helpWindow = new HelpWindow(helpFolderFor(folders.dataDir, QStringLiteral("Veltrako")),
                                QStringLiteral("Veltrako"), this);

    aboutBox =
        new AboutBox({.programName = QStringLiteral("Veltrako"),
                      .productLogoPath = folders.dataDir + QStringLiteral("veltrako.svg"),
                      .makerLogoPath = folders.dataDir + QStringLiteral("pictures/maker-logo.svg"),
                      .clientSize = QSize(329, 314),
                      .centredOnScreen = true,
                      .creditsAfterStartUpOnly = false,
                      .creditsCentredOnScreen = false,
                      .program = Program::Editor,
                      .folders = folders},
                     helpWindow, random, this);

    new AltKeyGuard(this);
    buildMenus();
    buildToolBar();
    buildEditingArea();
    // Must follow the three build steps: it connects actions, tool buttons and the parts made in
    // buildEditingArea, and would otherwise use pointers that are not set.
    connectCommands();
    exerciseFontDialog = new ExerciseFontDialog(this);
    introductionTextDialog = new IntroductionTextDialog(this);
    connect(exerciseFontDialog, &ExerciseFontDialog::helpRequested, this, &EditorWindow::showHelp);
    connect(introductionTextDialog, &IntroductionTextDialog::helpRequested, this,
            &EditorWindow::showHelp);
    connect(introductionTextDialog, &IntroductionTextDialog::characterPickerRequested, this,
            &EditorWindow::pickCharacterForIntroduction);
    connect(dialogPrompts->varbox, &MediaPlacementDialog::helpRequested, this,
            &EditorWindow::showHelp);
    connect(dialogPrompts->prchoice, &PrintChoiceDialog::helpRequested, this,
            &EditorWindow::showHelp);
    connect(dialogPrompts->inst, &ExerciseSettingsDialog::helpRequested, this,
            &EditorWindow::showHelp);
    dialogPrompts->showHelp = [this](int topic) { showHelp(topic); };

    // Store and memo began with an empty folder name because the real folder was not known yet.
    // The parts already made refer to the document itself, so replacing the two in place reaches
    // them as well.
    document.store = WordStore(folders.workDir);
    document.memo = ExerciseMemo(folders.workDir);
    // A store that still holds words was left by a session that did not close (a crash, a power
    // cut): it is kept, with the memo of its exercise, until the teacher has said whether to go
    // on with it.
    leftoverWordsPending = document.store.holdsWords();
    // With words left over the reset is put off; offerLeftoverWords does it if the teacher says
    // no.
    if (!leftoverWordsPending && !document.store.reset())
        document.reportStoreFailure();

    document.fileName = unnamedExercise;
    fileCommandsPart->newExerciseDefaults();
    // Also clears the unsaved mark. It comes after the defaults are set, since filling or clearing
    // boxes can switch the commands on through textChanged.
    disableExerciseCommands();
    fileCommandsPart->showTitle();

    // Follows newExerciseDefaults, so that the font name set on the next line is the resolved one
    // and stands when the fonts are applied.
    folders.basefont = resolveBasefont(Program::Editor, folders.basefont, this);
    document.settings.fontName = folders.basefont;
    wordFormPart->applyExerciseFonts();
    // Writing the memo now would replace the one belonging to the leftover words before
    // offerLeftoverWords has recalled it.
    if (!leftoverWordsPending)
        document.keepOutline();

    statusBar()->setSizeGripEnabled(false); // where the hints about refused characters show
    // Stays in the status bar; a hint covers it for its few seconds. Its text is cut rather than
    // widening the window.
    soundOutputNotice = new QLabel(statusBar());
    soundOutputNotice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(soundOutputNotice, 1);
    // The lambda asks for the port at every look instead of holding one, so a port given later
    // through setSoundPort is the one that gets asked.
    outputWatch = new SoundOutputWatch(
        [this] { return !mediaRowsPart->soundPort().hasOutput(); }, this);
    connect(outputWatch, &SoundOutputWatch::looked, this, [this](bool missing) {
        soundOutputNotice->setText(missing ? noSoundOutputText() : QString());
        soundOutputNotice->setToolTip(soundOutputNotice->text());
    });
    // Hidden until start-up is done, they still count in the window's least size, which the
    // layouts keep up to date (a new exercise font can change it).
    for (QWidget *w : {editingArea, toolBar}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    editingArea->hide();
    toolBar->hide();
    fitToScreen(likelyFrame);
    // Gives the window system time to show and frame the window. With the window as receiver, the
    // call is dropped if the window is destroyed before the timer fires.
    QTimer::singleShot(pace::interval(500), this, &EditorWindow::finishStartUp);
}

// Covers a window destroyed without a close event; nobody is asked about unsaved work on this
// path. After an ordinary close closedDown is already set and closeDown returns at once.
EditorWindow::~EditorWindow()
{
    closeDown();
    document.changed.turned = nullptr; // the title's part goes before the document
}

void EditorWindow::setSoundPort(SoundPort *port)
{
    mediaRowsPart->setSoundPort(port);
}

// ---- Building the window ----

void EditorWindow::buildMenus()
{
    // The key is optional: an entry added without one gets no shortcut, and is reached through the
    // menu and the letter after its ampersand.
    const auto add = [](QMenu *menu, const QString &text, const QKeySequence &key = {}) {
        QAction *action = menu->addAction(text);
        if (!key.isEmpty())
            action->setShortcut(key);
        return action;
    };
    QMenu *arkiv = menuBar()->addMenu(QStringLiteral("&Arkiv"));
    newExerciseAction =
        add(arkiv, QStringLiteral("&Ny övning"), QKeySequence(QStringLiteral("Ctrl+N")));
    openExerciseAction =
        add(arkiv, QStringLiteral("&Hämta övning"), QKeySequence(QStringLiteral("Ctrl+H")));
    saveExerciseAction =
        add(arkiv, QStringLiteral("&Spara övning"), QKeySequence(QStringLiteral("Ctrl+S")));
    // P is the access letter because "&Spara övning" above has taken S. The letters have to differ
    // within one menu, or a key press no longer picks a single entry; "S&kriv ut" takes K for the
    // same reason.
    saveAsAction = add(arkiv, QStringLiteral("S&para som..."));
    importWordListAction = add(arkiv, QStringLiteral("&Importera ordlista..."));
    printAction = add(arkiv, QStringLiteral("S&kriv ut"), QKeySequence(QStringLiteral("Ctrl+P")));
    speechForAllWordsAction = add(arkiv, QStringLiteral("Skapa &uttal för alla ord utan ljud"));
    arkiv->addSeparator();
    quitAction = add(arkiv, QStringLiteral("&Avsluta"));

    // A slip in the word list (a word deleted, changed or inserted) costs nothing.
    QMenu *redigera = menuBar()->addMenu(QStringLiteral("&Redigera"));
    undoAction = add(redigera, QStringLiteral("&Ångra"), QKeySequence::Undo);
    undoAction->setEnabled(false);
    // Both keys, whatever the desktop's own: Ctrl+Y is the habit from other systems.
    redoAction = add(redigera, QStringLiteral("&Gör om"));
    // Set here and not through add, which takes a single key sequence.
    redoAction->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    redoAction->setEnabled(false);
    // Typing in a box changes what can be undone without a record being shown afresh, so
    // recordShown alone would leave the entries behind. The state is looked up again each time the
    // menu opens.
    connect(redigera, &QMenu::aboutToShow, this, [this] { updateUndoAction(); });

    QMenu *installningar = menuBar()->addMenu(QStringLiteral("&Inställningar"));
    settingsAction = add(installningar, QStringLiteral("I&nställningar"),
                         QKeySequence(QStringLiteral("Ctrl+I")));
    introductionAction = add(installningar, QStringLiteral("&Introduktionstext"),
                             QKeySequence(QStringLiteral("Ctrl+T")));
    fontAction =
        add(installningar, QStringLiteral("&Font"), QKeySequence(QStringLiteral("Ctrl+F")));
    installningar->addSeparator();
    characterPickerAction =
        add(installningar, QStringLiteral("Välj &bokstav"), QKeySequence(QStringLiteral("Ctrl+B")));

    QMenu *sok = menuBar()->addMenu(QStringLiteral("&Sök"));
    searchAction = add(sok, QStringLiteral("Sök &nästa"), QKeySequence(Qt::Key_F3));

    QMenu *hjalp = menuBar()->addMenu(QStringLiteral("&Hjälp"));
    helpAction = add(hjalp, QStringLiteral("&Hjälp"), QKeySequence(Qt::Key_F1));
    hjalp->addSeparator();
    aboutAction = add(hjalp, QStringLiteral("&Om"));
}

// Makes a plain widget with a row of buttons. It has to run before buildEditingArea, which puts
// the bar into the central layout above the form; the actions behind the buttons are tied to them
// in connectCommands.
void EditorWindow::buildToolBar()
{
    toolBar = new QWidget(this);
    auto *row = new QHBoxLayout(toolBar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    const auto button = [this, row](const QString &icon, const QString &hint) {
        auto *b = new QToolButton(toolBar);
        b->setIcon(QIcon(QStringLiteral(":/veltrako/icons/") + icon + QStringLiteral(".svg")));
        b->setIconSize(QSize(28, 28));
        b->setFixedSize(38, 38);
        b->setToolTip(hint);
        // The button shows a picture and no text, so the hint doubles as the name a screen reader
        // gives.
        b->setAccessibleName(hint);
        // A click must leave the keyboard focus in the box being edited: commands such as undo
        // look at the focused field.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        row->addWidget(b);
        return b;
    };
    closeButton = button(QStringLiteral("avsluta"), QStringLiteral("Avsluta"));
    row->addSpacing(8);
    newButton = button(QStringLiteral("ny"), QStringLiteral("Ny övning"));
    openButton = button(QStringLiteral("oppna"), QStringLiteral("Öppna övning"));
    saveButton = button(QStringLiteral("spara"), QStringLiteral("Spara övning"));
    printButton = button(QStringLiteral("skrivut"), QStringLiteral("Skriv ut"));
    row->addSpacing(8);
    characterPickerButton =
        button(QStringLiteral("bokstav"), QStringLiteral("Välj bokstav / tecken"));
    settingsButton = button(QStringLiteral("installningar"), QStringLiteral("Inställningar"));
    introductionButton = button(QStringLiteral("intro"), QStringLiteral("Skriv Introduktionstext"));
    fontButton = button(QStringLiteral("typsnitt"), QStringLiteral("Ändra typsnitt"));
    row->addSpacing(8);
    helpButton = button(QStringLiteral("hjalp"), QStringLiteral("Hjälp"));
    row->addStretch();
}

// Makes the parts, which create their own controls, and then lays those controls out. Left are the
// boxes, commands and preview, right the word list with its count.
void EditorWindow::buildEditingArea()
{
    editingArea = new QWidget(this);
    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(toolBar);
    outer->addWidget(editingArea, 1);
    setCentralWidget(central);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    setAutoFillBackground(true);

    // mediaRowsPart does not exist yet, since it needs the word form itself. The lambda reads the
    // member when it is called, so it must not be called before the media rows are made a few
    // lines down.
    wordFormPart = std::make_unique<WordForm>(document, editingArea,
                                              [this] { return mediaRowsPart->showsNoMedia(); });
    searchButton = new QPushButton(QStringLiteral("Sök..."), editingArea);
    // The order follows the arguments: the media rows take the word form, and the speech part
    // further down takes both.
    mediaRowsPart = std::make_unique<WordMediaRows>(document, *wordFormPart, editingArea);
    fileCommandsPart = std::make_unique<ExerciseFileCommands>(document, *wordFormPart, this);
    searchPart = std::make_unique<WordSearchCommands>(document, *wordFormPart, nullptr);
    speechPart = std::make_unique<SpeechForAllWords>(document, *wordFormPart, *mediaRowsPart, this);
    WordForm *form = wordFormPart.get();
    WordMediaRows *media = mediaRowsPart.get();

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    const QStringList captions = {QStringLiteral("Ord"),        QStringLiteral("Ledtråd"),
                                  QStringLiteral("Extra-info"), QStringLiteral("Tips-text"),
                                  QStringLiteral("Ljudfil"),    QStringLiteral("Bildfil")};
    // Runs parallel to captions: the same index gives the label, the box and the grid row. The
    // array also sets the least width of 200 below, and the loop after that lowers the two name
    // boxes to 160, so those two loops must keep their order.
    QLineEdit *boxes[] = {form->wordBox, form->clueBox,       form->extraInfoBox,
                          form->tipBox,  media->soundNameBox, media->pictureNameBox};
    for (int i = 0; i < 6; ++i) {
        auto *label = new QLabel(captions[i], editingArea);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The captions have no ampersand, so the buddy gives no access key, but it ties the
        // caption to its box for screen readers.
        label->setBuddy(boxes[i]);
        grid->addWidget(label, i, 0);
        // The text boxes reach over the column of the sound and picture buttons: those rows
        // need the width of four buttons beside a file name, which a word does not leave.
        const bool nameBox = i >= 4;
        // Rows 0 to 3 span columns 1 and 2. Rows 4 and 5 stop at column 1, which leaves the cells
        // (4, 2) and (5, 2) free for the two button layouts added below.
        grid->addWidget(boxes[i], i, 1, 1, nameBox ? 1 : 2);
    }
    auto *soundButtons = new QHBoxLayout;
    for (QPushButton *b : {media->addSoundButton, media->makeSpeechButton, media->removeSoundButton,
                           media->playSoundButton})
        soundButtons->addWidget(b);
    soundButtons->addStretch();
    grid->addLayout(soundButtons, 4, 2);
    auto *pictureButtons = new QHBoxLayout;
    for (QPushButton *b : {media->addPictureButton, media->removePictureButton})
        pictureButtons->addWidget(b);
    pictureButtons->addStretch();
    grid->addLayout(pictureButtons, 5, 2);
    // Spare width goes to the boxes; the captions and the buttons keep the width they need.
    grid->setColumnStretch(1, 1);

    // The gaps between the boxes, the command row and the preview give up part of their height
    // on a low screen, so that the whole form fits a screen of 800 x 600 with its frame.
    constexpr int columnSpacing = 24;
    const auto gap = [](QVBoxLayout *column) {
        // Twelve pixels are fixed and the spacer's 24 can shrink to nothing, so a gap is 36 pixels
        // high with room to spare and 12 at the least. The two gaps together can give up 48
        // pixels.
        column->addSpacing(12);
        column->addSpacerItem(
            new QSpacerItem(0, columnSpacing, QSizePolicy::Minimum, QSizePolicy::Preferred));
    };
    auto *left = new QVBoxLayout;
    left->setSpacing(0);
    left->addLayout(grid);
    auto *commandRow = new QHBoxLayout;
    commandRow->setSpacing(columnSpacing);
    for (QPushButton *b :
         {form->nextWordButton, searchButton, form->insertWordButton, form->deleteWordButton})
        commandRow->addWidget(b);
    commandRow->addStretch();
    gap(left);
    left->addLayout(commandRow);
    gap(left);
    auto *previewRow = new QHBoxLayout;
    previewRow->setSpacing(columnSpacing);
    previewRow->addWidget(media->previewPanel, 0, Qt::AlignTop);
    previewRow->addWidget(media->mediaNotice, 1, Qt::AlignTop);
    left->addLayout(previewRow);
    // Takes the surplus height on a tall window, so that the rows stay together at the top.
    left->addStretch();

    // Narrower than this the boxes and the list would show too little of a word to work with.
    for (QLineEdit *box : boxes)
        box->setMinimumWidth(200);
    // A file name in capitals needs less, and its row needs the room for its buttons.
    for (QLineEdit *box : {media->soundNameBox, media->pictureNameBox})
        box->setMinimumWidth(160);
    form->wordList->setMinimumWidth(150);

    auto *right = new QVBoxLayout;
    right->setSpacing(columnSpacing);
    right->addWidget(form->wordList, 1);
    right->addWidget(form->wordCountLabel);

    auto *area = new QHBoxLayout(editingArea);
    area->setContentsMargins(16, 16, 16, 16);
    area->setSpacing(columnSpacing);
    area->addLayout(left, 3);
    area->addLayout(right, 1);

    // The parts make their controls each in an order of their own, so the tab order is given
    // whole: a record box by box and "Nästa ord", then the list and the other buttons.
    QWidget *const tabOrder[] = {form->wordBox,
                                 form->clueBox,
                                 form->extraInfoBox,
                                 form->tipBox,
                                 form->nextWordButton,
                                 form->wordList,
                                 searchButton,
                                 form->insertWordButton,
                                 form->deleteWordButton,
                                 media->addSoundButton,
                                 media->makeSpeechButton,
                                 media->removeSoundButton,
                                 media->playSoundButton,
                                 media->addPictureButton,
                                 media->removePictureButton};
    // setTabOrder links two widgets at a time, so the fifteen controls need fourteen calls, each
    // starting where the last one ended. A control added to the form has to be put into the array
    // to get a chosen place.
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

// Ties actions, buttons and parts together. The parts report through signals and the window
// decides what to enable or show, so that a part need not know the menus.
void EditorWindow::connectCommands()
{
    connect(newExerciseAction, &QAction::triggered, fileCommandsPart.get(),
            &ExerciseFileCommands::newExercise);
    connect(openExerciseAction, &QAction::triggered, fileCommandsPart.get(),
            &ExerciseFileCommands::openExercise);
    connect(saveExerciseAction, &QAction::triggered, fileCommandsPart.get(),
            &ExerciseFileCommands::saveExercise);
    connect(saveAsAction, &QAction::triggered, fileCommandsPart.get(),
            &ExerciseFileCommands::saveExerciseAs);
    connect(importWordListAction, &QAction::triggered, fileCommandsPart.get(),
            &ExerciseFileCommands::importWordList);
    // The boxes go to the store first, so that the printout has the text just typed.
    connect(printAction, &QAction::triggered, this, [this] {
        wordFormPart->writeBoxesToStore();
        printExercise();
    });
    connect(speechForAllWordsAction, &QAction::triggered, speechPart.get(),
            &SpeechForAllWords::run);
    // Goes through close and so through closeEvent, where unsaved work is asked about; quitting
    // the application directly would pass that by.
    connect(quitAction, &QAction::triggered, this, &QWidget::close);
    connect(undoAction, &QAction::triggered, wordFormPart.get(), &WordForm::undoLastChange);
    connect(redoAction, &QAction::triggered, wordFormPart.get(), &WordForm::redoLastChange);
    // Every change of the list, its undoing and every new exercise show a record afresh.
    connect(wordFormPart.get(), &WordForm::recordShown, this, &EditorWindow::updateUndoAction);
    connect(settingsAction, &QAction::triggered, this, &EditorWindow::editSettings);
    connect(introductionAction, &QAction::triggered, this, &EditorWindow::editIntroduction);
    connect(fontAction, &QAction::triggered, this, &EditorWindow::editFont);
    connect(characterPickerAction, &QAction::triggered, this, &EditorWindow::pickCharacterForField);
    connect(searchAction, &QAction::triggered, searchPart.get(), &WordSearchCommands::searchNext);
    connect(helpAction, &QAction::triggered, this, [this] {
        wordFormPart->writeBoxesToStore();
        showHelp(29);
    });
    connect(aboutAction, &QAction::triggered, this, &EditorWindow::showAbout);

    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    connect(newButton, &QToolButton::clicked, fileCommandsPart.get(),
            &ExerciseFileCommands::newExercise);
    connect(openButton, &QToolButton::clicked, fileCommandsPart.get(),
            &ExerciseFileCommands::openExercise);
    connect(saveButton, &QToolButton::clicked, fileCommandsPart.get(),
            &ExerciseFileCommands::saveExercise);
    // Triggers the menu action and not printExercise, so that the boxes are written to the store
    // on this way too.
    connect(printButton, &QToolButton::clicked, printAction, &QAction::trigger);
    connect(characterPickerButton, &QToolButton::clicked, characterPickerAction, &QAction::trigger);
    connect(settingsButton, &QToolButton::clicked, this, &EditorWindow::editSettings);
    connect(introductionButton, &QToolButton::clicked, this, &EditorWindow::editIntroduction);
    connect(fontButton, &QToolButton::clicked, this, &EditorWindow::editFont);
    // The topic is chosen at the moment of the click: 31 with unsaved work, 3 without.
    connect(helpButton, &QToolButton::clicked, this,
            [this] { showHelp(document.changed ? 31 : 3); });
    connect(searchButton, &QPushButton::clicked, searchPart.get(),
            &WordSearchCommands::searchWithDialog);

    WordForm *form = wordFormPart.get();
    WordMediaRows *media = mediaRowsPart.get();
    connect(form, &WordForm::recordShown, media, &WordMediaRows::showRecordMedia);
    connect(form, &WordForm::movedToAnotherWord, media, &WordMediaRows::stopPlayback);
    connect(form, &WordForm::characterRefused, this,
            [this](const QString &hint) { statusBar()->showMessage(hint, hintMilliseconds); });
    // The message covers the lasting notice for its five seconds. The look that follows brings the
    // notice up to date, so that the right text is there when the message goes.
    connect(media, &WordMediaRows::soundOutputMissing, this, [this] {
        statusBar()->showMessage(noSoundOutputText(), hintMilliseconds);
        updateSoundOutputNotice();
    });
    connect(fileCommandsPart.get(), &ExerciseFileCommands::exerciseEmptied, this,
            &EditorWindow::disableExerciseCommands);
    connect(fileCommandsPart.get(), &ExerciseFileCommands::exerciseOpened, this,
            &EditorWindow::enableOpenedExerciseCommands);
    // Both are needed: the first call turns on introduction, font and settings, the second the
    // word commands, and printing if there are listed words.
    connect(fileCommandsPart.get(), &ExerciseFileCommands::wordsImported, this, [this] {
        enableOpenedExerciseCommands();
        enableExerciseCommands();
    });
    // textChanged also fires when the program fills or clears a box, so showing a record enables
    // the commands too. Code that empties the form must therefore call disableExerciseCommands
    // afterwards. The title below listens to textEdited, which typing alone sends.
    for (QLineEdit *box : {form->wordBox, form->clueBox, form->extraInfoBox, form->tipBox,
                           media->soundNameBox, media->pictureNameBox})
        connect(box, &QLineEdit::textChanged, this, &EditorWindow::enableExerciseCommands);
    // Typing in a word's boxes is unsaved work from the first key, before it reaches the store.
    for (QLineEdit *box : {form->wordBox, form->clueBox, form->extraInfoBox, form->tipBox})
        connect(box, &QLineEdit::textEdited, fileCommandsPart.get(),
                &ExerciseFileCommands::refreshTitle);
    // Lets the title follow the unsaved mark. The callback reaches into fileCommandsPart, which is
    // why the destructor takes it away again.
    document.changed.turned = [this] { fileCommandsPart->refreshTitle(); };
}

// Sizes and centres the window so that it fits the screen with its frame. On a free area of 1920 x
// 1080 and a frame of 4, 32, 4, 4 the room is 1912 x 1044; the window gets its full 1024 x 768, is
// 1032 x 804 with the frame, and lands at 444, 138 from the area's corner.
void EditorWindow::fitToScreen(const QMargins &frame)
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    // The available area leaves out task bars and docks, which the full screen geometry would
    // count in.
    const QRect available = screen->availableGeometry();
    const QSize room = available.size().shrunkBy(frame);
    // The least size is applied last and so wins over the screen: a window slightly too large is
    // preferred to a form squeezed below what its layouts need.
    resize(openingSize.boundedTo(room).expandedTo(minimumSizeHint()));
    const QSize outer = size().grownBy(frame);
    // move places the frame's corner, not the content's, hence the outer size. The zero keeps a
    // window larger than the screen at the top left, where its title bar can be reached.
    move(available.left() + std::max(0, (available.width() - outer.width()) / 2),
         available.top() + std::max(0, (available.height() - outer.height()) / 2));
}

// The second half of start-up, run by the constructor's timer. Its order matters: fit the window,
// show the start-up box, show the form, ask about leftover words, and last open a file that was
// handed over meanwhile.
void EditorWindow::finishStartUp()
{
    // The window can be closed in the half second before the timer fires; its files are then gone.
    if (document.closedDown)
        return;
    // The window manager has framed the window by now: a frame larger than the one guessed
    // would push the window past the screen's edge.
    const QRect outer = frameGeometry();
    // QRect's right and bottom lie one pixel inside the true edge, but that holds for both
    // rectangles and cancels out in the subtraction.
    const QRect inner = geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    // A window that already fits stays where it is. A maximized or full-screen one is left alone
    // because its frame may rightly reach past the area, and resizing would undo its state.
    if (const QScreen *screen = this->screen();
        screen && !isMaximized() && !isFullScreen() && !screen->availableGeometry().contains(outer))
        fitToScreen(frame);
    if (startUpBoxShown && startUpBoxWanted(document.folders, Program::Editor)) {
        aboutBox->showAtStartUp();
        // The window can close while the box is up; showing the form or asking about words after
        // that would work on removed files.
        if (document.closedDown)
            return;
    }
    // Shown before the focus is set below, since a hidden box cannot take the keyboard.
    toolBar->show();
    editingArea->show();
    updateSoundOutputNotice();
    wordFormPart->focusWordBoxAtStartUp();
    if (leftoverWordsPending)
        offerLeftoverWords();
    // Set after the question about leftover words, so that a file handed over while the question
    // is up is put in exerciseAtStartUp and not opened underneath it.
    startedUp = true;
    // The name is emptied before the opening starts, so that the file is opened once.
    if (!exerciseAtStartUp.isEmpty() && !document.closedDown)
        fileCommandsPart->openExerciseFile(std::exchange(exerciseAtStartUp, QString()));
}

// Takes a file passed to the running program. One path is remembered: a new one replaces a path
// still waiting.
void EditorWindow::openHandedFile(const QString &path)
{
    handedFile = path;
    bringToFront(this);
    openHandedFileWhenFree();
}

// Opens the waiting file, hands it to finishStartUp, or tries again later, depending on what the
// window is doing. It may be called any number of times, since an empty handedFile ends it.
void EditorWindow::openHandedFileWhenFree()
{
    if (handedFile.isEmpty() || document.closedDown)
        return;
    if (!startedUp) {
        exerciseAtStartUp = std::exchange(handedFile, QString());
        return;
    }
    // Opening under a dialog would change the exercise its action is working on.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        // The path stays in handedFile while waiting. If several files were handed over, several
        // timers may be running; the first to get through empties handedFile and the others stop
        // at the check above.
        QTimer::singleShot(pace::interval(250), this, &EditorWindow::openHandedFileWhenFree);
        return;
    }
    // Emptied before the call, because opening can put up a question whose event loop lets another
    // waiting timer fire.
    fileCommandsPart->openExerciseFile(std::exchange(handedFile, QString()));
}

// Lets the teacher go on with the words of a session that did not close, or drops them. Until the
// answer is given neither the store nor the memo is overwritten.
void EditorWindow::offerLeftoverWords()
{
    leftoverWordsPending = false;
    wordFormPart->fillListFromStore(); // the teacher sees the words behind the question
    // Has to be read before either keepOutline below, which writes the present outline over it. An
    // empty result means that only the words can be brought back.
    const std::optional<ExerciseOutline> outline = document.memo.recall();
    const QString question = outline
        ? QStringLiteral("Veltrako avslutades inte som vanligt.\r"
                         "Vill du fortsätta med de ord du arbetade med?")
        // A memo that could not be written (a full disk) or read: saying so keeps the teacher
        // from saving the editor's own settings over an exercise's without knowing it.
        : QStringLiteral("Veltrako avslutades inte som vanligt.\r"
                         "Orden du arbetade med finns kvar, men inte övningens namn, "
                         "inställningar, inledning och typsnitt.\r"
                         "Vill du fortsätta med orden?");
    const bool goOn = document.prompts->confirm(question);
    if (document.closedDown)
        return;
    // On a no the store is emptied, the list filled again from it, and the memo written for the
    // unnamed exercise the constructor set up.
    if (!goOn) {
        if (!document.store.reset())
            document.reportStoreFailure();
        wordFormPart->fillListFromStore();
        document.keepOutline();
        return;
    }
    // Without an outline the constructor's defaults stay: the unnamed exercise, its settings and
    // the basic font.
    if (outline) {
        document.fileName = outline->fileName;
        document.proposedSaveName = outline->proposedSaveName;
        document.settings = outline->settings;
        document.speechLanguage = outline->speechLanguage;
        // The file's state from the earlier session comes along, so that a save by someone else
        // since then is still noticed.
        document.savedFile = outline->diskState;
        wordFormPart->applyExerciseFonts();
        fileCommandsPart->showTitle();
    }
    document.keepOutline();
    wordFormPart->showWordAt(0);
    // Enabled here because enableExerciseCommands leaves these three alone.
    for (QAction *a : {introductionAction, fontAction, settingsAction})
        a->setEnabled(true);
    enableExerciseCommands();
    document.changed.markLasting(); // the words are in no exercise file yet
    wordFormPart->focusWordBoxAfresh();
}

// ---- Settings, font, introduction ----

void EditorWindow::editSettings()
{
    // If the record cannot be written the command ends here, before the dialog works from a store
    // that lacks the latest text.
    if (!wordFormPart->writeBoxesToStore())
        return;
    ExerciseSettings &settings = document.settings;
    // These two settings are taken from the words themselves: with no clue in the store showClues
    // becomes false, whatever it was. This is done before the copy for comparison is made, so the
    // adjustment alone does not count as a change.
    const auto [anyClue, anyTip] = document.store.scanClueAndTip();
    settings.showClues = anyClue;
    settings.allowTips = anyTip;
    wordFormPart->countListedWords();
    const SettingsView view{QFileInfo(document.fileName).fileName(), document.wordCount, anyClue,
                            anyTip};
    // Changed settings are unsaved work too, so that closing asks before they are lost.
    const ExerciseSettings before = settings;
    const QString languageBefore = document.speechLanguage;
    // Accepting the dialog is not enough to mark the exercise as unsaved: the values must differ
    // from the copies. closedDown is looked at first, so that no memo is written after the window
    // has closed.
    if (document.prompts->editSettings(settings, document.speechLanguage, view)
        && !document.closedDown
        && (settings != before || document.speechLanguage != languageBefore)) {
        document.changed.markLasting();
        document.keepOutline();
    }
}

// Edits a copy of the introduction in the dialog. The setting is touched after an OK, so a cancel
// leaves it as it was.
void EditorWindow::editIntroduction()
{
    if (!wordFormPart->writeBoxesToStore())
        return;
    ExerciseSettings &settings = document.settings;
    const QString before = settings.intro;
    // The dialog shows the face the text will have: the exercise font if the settings use it for
    // the introduction, otherwise the basic font.
    introductionTextDialog->load(
        before, settings.usesExerciseFont(u'I') ? settings.fontName : document.folders.basefont);
    if (introductionTextDialog->exec() != QDialog::Accepted || document.closedDown)
        return;
    settings.intro = introductionTextDialog->text();
    if (settings.intro != before) {
        document.changed.markLasting();
        document.keepOutline();
    }
}

// Lets the teacher choose the font and the places it is used in. The old values are kept so that
// an OK without a change marks nothing as unsaved.
void EditorWindow::editFont()
{
    if (!wordFormPart->writeBoxesToStore())
        return;
    ExerciseSettings &settings = document.settings;
    const QString nameBefore = settings.fontName;
    const QString placesBefore = settings.fontPlaces;
    exerciseFontDialog->load(settings.fontName, settings.fontPlaces);
    if (exerciseFontDialog->exec() != QDialog::Accepted || document.closedDown)
        return;
    settings.fontPlaces = exerciseFontDialog->places();
    settings.fontName = exerciseFontDialog->chosenFont();
    if (settings.fontName != nameBefore || settings.fontPlaces != placesBefore) {
        document.changed.markLasting();
        document.keepOutline();
    }
    // Comes after both settings are in place, since the boxes' fonts are worked out from them.
    wordFormPart->applyExerciseFonts();
}

// ---- Enabling ----

void EditorWindow::disableExerciseCommands()
{
    // Sets the unsaved mark back as well, so this is for an emptied exercise and not just for
    // greying commands. Introduction, font and settings keep the state they had.
    document.changed = false;
    for (QAction *a : {saveExerciseAction, saveAsAction, printAction})
        a->setEnabled(false);
    for (QWidget *w :
         std::initializer_list<QWidget *>{saveButton, printButton, wordFormPart->deleteWordButton,
                                          wordFormPart->insertWordButton, searchButton})
        w->setEnabled(false);
}

// Runs at every text change in the boxes, so it has to stay cheap and bear being repeated.
void EditorWindow::enableExerciseCommands()
{
    for (QAction *a : {saveExerciseAction, saveAsAction})
        a->setEnabled(true);
    for (QWidget *w :
         std::initializer_list<QWidget *>{saveButton, wordFormPart->deleteWordButton,
                                          wordFormPart->insertWordButton, searchButton})
        w->setEnabled(true);
    // A first word can be typed before it counts as listed: saving is then possible, while
    // printing stays as it was until the count is above zero.
    if (document.wordCount > 0) {
        printAction->setEnabled(true);
        printButton->setEnabled(true);
    }
}

// Adds introduction, font and settings to the save commands. Commands on words and printing are
// left to enableExerciseCommands.
void EditorWindow::enableOpenedExerciseCommands()
{
    for (QAction *a :
         {saveExerciseAction, saveAsAction, introductionAction, fontAction, settingsAction})
        a->setEnabled(true);
}

// ---- Printing ----

void EditorWindow::printExercise()
{
    // A destination set on the window goes before the one the system offers. The call below needs
    // its leading colons, because the member function of the same name would otherwise hide the
    // free one.
    const Printout::Destination destination =
        printDestination ? *printDestination : Printout::availableDestination();
    ::printExercise(document, destination,
                    QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), this);
}

// ---- The about box ----

void EditorWindow::showAbout()
{
    aboutBox->showAbout();
}

// ---- The character picker ----

CharacterPickerDialog *EditorWindow::characterPicker()
{
    // Made at the first use and then kept, so that the help signal is connected once. The word
    // form and the introduction share it, each giving its font and opener to pick.
    if (!characterPickerDialog) {
        characterPickerDialog =
            new CharacterPickerDialog(22, CharacterPickerDialog::Placement::OnOpener, this);
        connect(characterPickerDialog, &CharacterPickerDialog::helpRequested, this,
                &EditorWindow::showHelp);
    }
    return characterPickerDialog;
}

void EditorWindow::pickCharacterForField()
{
    const std::optional<QChar> picked = characterPicker()->pick(document.settings.fontName, this);
    // Nothing picked, or the window closed while the picker was open: the form is not touched.
    if (!picked || document.closedDown)
        return;
    wordFormPart->insertPickedCharacter(*picked);
}

void EditorWindow::pickCharacterForIntroduction()
{
    // The grid shows the introduction box's own face, which is the exercise font only when the
    // introduction uses it; the exercise's font setting itself is left alone.
    IntroductionTextDialog *introduction = introductionTextDialog;
    // The introduction dialog is given as opener because it is still open at this point, and the
    // picker belongs with it and not with the main window.
    const std::optional<QChar> picked =
        characterPicker()->pick(introduction->textBox->font().family(), introduction);
    if (!picked || document.closedDown)
        return;
    document.changed.markLasting();
    // Goes into the dialog's box. It reaches settings.intro when editIntroduction reads the text
    // after an OK.
    introduction->insertCharacter(*picked);
}

// ---- Help and closing ----

void EditorWindow::showHelp(int topic)
{
    helpWindow->showTopic(topic);
}

// All ways of closing the window meet here. A close event after closeDown has run is accepted
// without a new question.
void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (!document.closedDown) {
        // A failure is told; saving on the way out takes the boxes' record.
        wordFormPart->writeBoxesToStore();
        // False means that the window is to stay: the event is ignored and nothing has been taken
        // down yet.
        if (!fileCommandsPart->askToSaveUnsavedWork()) {
            event->ignore();
            return;
        }
        closeDown();
    }
    event->accept();
}

void EditorWindow::updateUndoAction()
{
    // Typing not yet in the store counts too, so undo is offered for a change in the focused box
    // even when the store has nothing to take back.
    undoAction->setEnabled(document.store.canUndo() || wordFormPart->focusedFieldChanged());
    redoAction->setEnabled(document.store.canRedo());
}

// Asks for a look now; the label itself is set by the handler of the looked signal made in the
// constructor.
void EditorWindow::updateSoundOutputNotice()
{
    outputWatch->look();
}

// Takes the session down once. It asks nothing, so unsaved work must have been dealt with before
// the call.
void EditorWindow::closeDown()
{
    if (document.closedDown)
        return;
    // Set first, so that whatever runs during the steps below, or wakes from a dialog afterwards,
    // sees that the window has closed and stops.
    document.closedDown = true;
    outputWatch->stop();
    aboutBox->endForClosing();
    mediaRowsPart->silence();
    helpWindow->close();
    closeDownEditorFiles(document.folders);
    // Removing the store and the memo is what marks an orderly end. A killed session does not get
    // this far, and the words it leaves are what the constructor finds through holdsWords.
    document.store.removeFiles();
    document.memo.removeFile();
    programFont.release();
}
