#include "editorwindow.h"

#include "dialogprompts.h"
#include "duplicateworddialog.h"
#include "exercisefontdialog.h"
#include "exerciseopen.h"
#include "exercisesettingsdialog.h"
#include "fieldtext.h"
#include "filehelpers.h"
#include "introductiontextdialog.h"
#include "mediaplacementdialog.h"
#include "pace.h"
#include "qtsoundport.h"
#include "unconvertedcharactersdialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <QValidator>

namespace {

const QString titlePrefix = QStringLiteral("Veltrako - ");
constexpr int fieldWord = 1;
constexpr int fieldClue = 2;
constexpr int fieldExtra = 3;
constexpr int fieldTip = 4;
constexpr int hintMilliseconds = 5000;
constexpr int wordLimit = 23;
constexpr int textLimit = 250;

// Refuses typed or pasted characters the exercise file cannot carry in the box's field.
class FieldValidator : public QValidator
{
public:
    FieldValidator(QLineEdit *box, FieldKind kind, std::function<void(QChar)> refused)
        : QValidator(box)
        , kind(kind)
        , refused(std::move(refused))
    {
        // By the time validate() runs the box already holds the new text, so the text it held
        // before is kept here.
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { before = text; });
    }

    State validate(QString &input, int &) const override
    {
        if (const std::optional<QChar> c = addedRefusedCharacter(before, input, kind)) {
            refused(*c);
            return Invalid;
        }
        return Acceptable;
    }

private:
    FieldKind kind;
    std::function<void(QChar)> refused;
    QString before;
};

QString fileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

// A medium chosen on this machine must fit in a line of the working store.
bool fitsTheStore(const QString &path)
{
    for (QChar c : path) {
        if (c == u'|' || c.unicode() < 0x20)
            return false;
    }
    return true;
}

} // namespace

EditorWindow::EditorWindow(QWidget *parent)
    : QMainWindow(parent)
    , dialogPrompts(std::make_unique<DialogPrompts>(this))
    , prompts(dialogPrompts.get())
{
    Q_INIT_RESOURCE(icons); // the tool bar's pictures live in this static library
    globvar = startFolders(QCoreApplication::applicationDirPath(), *prompts);
    setWindowTitle(QStringLiteral("Veltrako"));
    setWindowIcon(QIcon(globvar.progdir + QStringLiteral("veltrako.svg")));
    programFont.registerFile(globvar.progdir);
    globvar.basefont = QStringLiteral("Mirv");
    readEditorSettings(globvar);
    helpWindow = new HelpWindow(helpFolderFor(globvar.progdir, QStringLiteral("Veltrako")),
                                QStringLiteral("Veltrako"), this);

    buildMenus();
    buildToolBar();
    buildEditingArea();
    exerciseFontDialog = new ExerciseFontDialog(this);
    introductionTextDialog = new IntroductionTextDialog(this);
    connect(exerciseFontDialog, &ExerciseFontDialog::helpRequested, this, &EditorWindow::showHelp);
    connect(introductionTextDialog, &IntroductionTextDialog::helpRequested, this,
            &EditorWindow::showHelp);
    connect(introductionTextDialog, &IntroductionTextDialog::characterPickerRequested, this,
            [this] { comesLater(QStringLiteral("Teckenväljaren")); });
    connect(dialogPrompts->varbox, &MediaPlacementDialog::helpRequested, this,
            &EditorWindow::showHelp);
    connect(dialogPrompts->inst, &ExerciseSettingsDialog::helpRequested, this,
            &EditorWindow::showHelp);

    wordStore = WordStore(globvar.workdir);
    // A store that still holds words was left by a session that did not close (a crash, a power
    // cut): it is kept until the teacher has said whether to go on with it.
    leftoverWordsPending = wordStore.holdsWords();
    if (!leftoverWordsPending && !wordStore.reset())
        storeFailed();
    updateMediaButtons();

    fileName = unnamedExercise;
    newExerciseDefaults();
    disableExerciseCommands();
    setTitle();

    globvar.basefont = resolveBasefont(Program::Editor, globvar.basefont, this);
    exercise.fontName = globvar.basefont;
    applyExerciseFonts();

    soundWatch = new QTimer(this);
    soundWatch->setInterval(pace::interval(250));
    connect(soundWatch, &QTimer::timeout, this, [this] {
        if (!sound || !sound->isPlaying(SoundPort::Channel::Word)) {
            soundWatch->stop();
            playSoundButton->setText(QStringLiteral("Spela"));
        }
    });

    statusBar()->setSizeGripEnabled(false); // where the hints about refused characters show
    setFixedSize(1024, 768);
    editingArea->hide();
    toolBar->hide();
    QTimer::singleShot(pace::interval(500), this, &EditorWindow::finishStartUp);
}

EditorWindow::~EditorWindow()
{
    closeDown();
}

// ---- Building the window ----

void EditorWindow::buildMenus()
{
    const auto add = [this](QMenu *menu, const QString &text, const QKeySequence &key,
                            void (EditorWindow::*slot)()) {
        QAction *action = menu->addAction(text);
        if (!key.isEmpty())
            action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu *arkiv = menuBar()->addMenu(QStringLiteral("&Arkiv"));
    newExerciseAction = add(arkiv, QStringLiteral("&Ny övning"),
                            QKeySequence(QStringLiteral("Ctrl+N")), &EditorWindow::newExercise);
    openExerciseAction = add(arkiv, QStringLiteral("&Hämta övning"),
                             QKeySequence(QStringLiteral("Ctrl+H")), &EditorWindow::openExercise);
    saveExerciseAction = add(arkiv, QStringLiteral("&Spara övning"),
                             QKeySequence(QStringLiteral("Ctrl+S")), &EditorWindow::saveExercise);
    saveAsAction = add(arkiv, QStringLiteral("S&para som..."), {}, &EditorWindow::saveExerciseAs);
    printAction = arkiv->addAction(QStringLiteral("S&kriv ut"));
    printAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    connect(printAction, &QAction::triggered, this, [this] {
        writeBoxesToStore(current);
        comesLater(QStringLiteral("Utskriften"));
    });
    arkiv->addSeparator();
    quitAction = arkiv->addAction(QStringLiteral("&Avsluta"));
    connect(quitAction, &QAction::triggered, this, &QWidget::close);

    QMenu *installningar = menuBar()->addMenu(QStringLiteral("&Inställningar"));
    settingsAction = add(installningar, QStringLiteral("I&nställningar"),
                         QKeySequence(QStringLiteral("Ctrl+I")), &EditorWindow::editSettings);
    introductionAction =
        add(installningar, QStringLiteral("&Introduktionstext"),
            QKeySequence(QStringLiteral("Ctrl+T")), &EditorWindow::editIntroduction);
    fontAction = add(installningar, QStringLiteral("&Font"), QKeySequence(QStringLiteral("Ctrl+F")),
                     &EditorWindow::editFont);
    installningar->addSeparator();
    characterPickerAction = installningar->addAction(QStringLiteral("Välj &bokstav"));
    characterPickerAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    connect(characterPickerAction, &QAction::triggered, this,
            [this] { comesLater(QStringLiteral("Teckenväljaren")); });

    QMenu *sok = menuBar()->addMenu(QStringLiteral("Sök"));
    searchAction = sok->addAction(QStringLiteral("Sök nästa"));
    searchAction->setShortcut(QKeySequence(Qt::Key_F3));
    connect(searchAction, &QAction::triggered, this,
            [this] { comesLater(QStringLiteral("Sökningen")); });

    QMenu *hjalp = menuBar()->addMenu(QStringLiteral("&Hjälp"));
    helpAction = hjalp->addAction(QStringLiteral("&Hjälp"));
    helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    connect(helpAction, &QAction::triggered, this, [this] {
        writeBoxesToStore(current);
        showHelp(29);
    });
    hjalp->addSeparator();
    aboutAction = hjalp->addAction(QStringLiteral("&Om"));
    connect(aboutAction, &QAction::triggered, this,
            [this] { comesLater(QStringLiteral("Rutan Om Veltrako")); });
}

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
        b->setAccessibleName(hint);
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

    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    connect(newButton, &QToolButton::clicked, this, &EditorWindow::newExercise);
    connect(openButton, &QToolButton::clicked, this, &EditorWindow::openExercise);
    connect(saveButton, &QToolButton::clicked, this, &EditorWindow::saveExercise);
    connect(printButton, &QToolButton::clicked, printAction, &QAction::trigger);
    connect(characterPickerButton, &QToolButton::clicked, characterPickerAction, &QAction::trigger);
    connect(settingsButton, &QToolButton::clicked, this, &EditorWindow::editSettings);
    connect(introductionButton, &QToolButton::clicked, this, &EditorWindow::editIntroduction);
    connect(fontButton, &QToolButton::clicked, this, &EditorWindow::editFont);
    connect(helpButton, &QToolButton::clicked, this, [this] { showHelp(changed ? 31 : 3); });
}

QLineEdit *EditorWindow::fieldBox(int maxLength)
{
    auto *box = new QLineEdit(editingArea);
    box->setMaxLength(maxLength);
    box->installEventFilter(this);
    return box;
}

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

    wordBox = fieldBox(wordLimit);
    clueBox = fieldBox(textLimit);
    extraInfoBox = fieldBox(textLimit);
    tipBox = fieldBox(textLimit);
    const std::pair<QLineEdit *, FieldKind> kinds[] = {{wordBox, FieldKind::Word},
                                                       {clueBox, FieldKind::Text},
                                                       {extraInfoBox, FieldKind::Text},
                                                       {tipBox, FieldKind::Text}};
    for (const auto &[box, kind] : kinds)
        box->setValidator(new FieldValidator(box, kind, [this](QChar c) { refuseCharacter(c); }));
    soundNameBox = new QLineEdit(editingArea);
    pictureNameBox = new QLineEdit(editingArea);
    for (QLineEdit *box : {soundNameBox, pictureNameBox}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
    }

    wordList = new QListWidget(editingArea);
    wordList->setEnabled(false);
    wordList->setUniformItemSizes(true);
    wordList->installEventFilter(this);
    connect(wordList, &QListWidget::itemPressed, this, [this] { goToSelectedWord(0); });

    wordCountLabel = new QLabel(QStringLiteral("Antal ord: 0"), editingArea);
    nextWordButton = new QPushButton(QStringLiteral("Nästa ord"), editingArea);
    searchButton = new QPushButton(QStringLiteral("Sök..."), editingArea);
    insertWordButton = new QPushButton(QStringLiteral("Skjut in ord"), editingArea);
    deleteWordButton = new QPushButton(QStringLiteral("Radera ord"), editingArea);
    addSoundButton = new QPushButton(QStringLiteral("Lägg till"), editingArea);
    removeSoundButton = new QPushButton(QStringLiteral("Ta bort"), editingArea);
    playSoundButton = new QPushButton(QStringLiteral("Spela"), editingArea);
    addPictureButton = new QPushButton(QStringLiteral("Lägg till"), editingArea);
    removePictureButton = new QPushButton(QStringLiteral("Ta bort"), editingArea);
    addSoundButton->setToolTip(QStringLiteral("Lägg till ljud"));
    removeSoundButton->setToolTip(QStringLiteral("Ta bort ljud"));
    addPictureButton->setToolTip(QStringLiteral("Lägg till bild"));
    removePictureButton->setToolTip(QStringLiteral("Ta bort bild"));
    playSoundButton->setEnabled(false);

    previewPanel = new QLabel(QStringLiteral("Ingen bild vald"), editingArea);
    previewPanel->setAlignment(Qt::AlignCenter);
    previewPanel->setFixedSize(200, 130);
    previewPanel->setAutoFillBackground(true);
    QPalette white = previewPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    previewPanel->setPalette(white);
    previewPanel->setFrameShape(QFrame::StyledPanel);
    previewImage = new QLabel(previewPanel);
    previewImage->setGeometry(0, 0, 200, 130);
    previewImage->setScaledContents(true);
    previewImage->hide();

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    const QStringList captions = {QStringLiteral("Ord"),        QStringLiteral("Ledtråd"),
                                  QStringLiteral("Extra-info"), QStringLiteral("Tips-text"),
                                  QStringLiteral("Ljudfil"),    QStringLiteral("Bildfil")};
    QLineEdit *boxes[] = {wordBox, clueBox, extraInfoBox, tipBox, soundNameBox, pictureNameBox};
    for (int i = 0; i < 6; ++i) {
        auto *label = new QLabel(captions[i], editingArea);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(boxes[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(boxes[i], i, 1);
    }
    wordBox->setMaximumWidth(320);
    auto *soundButtons = new QHBoxLayout;
    for (QPushButton *b : {addSoundButton, removeSoundButton, playSoundButton})
        soundButtons->addWidget(b);
    soundButtons->addStretch();
    grid->addLayout(soundButtons, 4, 2);
    auto *pictureButtons = new QHBoxLayout;
    for (QPushButton *b : {addPictureButton, removePictureButton})
        pictureButtons->addWidget(b);
    pictureButtons->addStretch();
    grid->addLayout(pictureButtons, 5, 2);
    grid->setColumnStretch(1, 1);

    auto *left = new QVBoxLayout;
    left->addLayout(grid);
    auto *commandRow = new QHBoxLayout;
    for (QPushButton *b : {nextWordButton, searchButton, insertWordButton, deleteWordButton})
        commandRow->addWidget(b);
    commandRow->addStretch();
    left->addSpacing(12);
    left->addLayout(commandRow);
    left->addSpacing(12);
    left->addWidget(previewPanel, 0, Qt::AlignLeft);
    left->addStretch();

    auto *right = new QVBoxLayout;
    right->addWidget(wordList, 1);
    right->addWidget(wordCountLabel);

    auto *area = new QHBoxLayout(editingArea);
    area->setContentsMargins(16, 16, 16, 16);
    area->setSpacing(24);
    area->addLayout(left, 3);
    area->addLayout(right, 1);

    setTabOrder(wordBox, clueBox);
    setTabOrder(clueBox, extraInfoBox);
    setTabOrder(extraInfoBox, tipBox);
    setTabOrder(tipBox, nextWordButton);

    connect(nextWordButton, &QPushButton::clicked, this, &EditorWindow::nextWord);
    connect(insertWordButton, &QPushButton::clicked, this, &EditorWindow::insertWord);
    connect(deleteWordButton, &QPushButton::clicked, this, &EditorWindow::deleteWord);
    connect(searchButton, &QPushButton::clicked, this, [this] {
        writeBoxesToStore(current);
        comesLater(QStringLiteral("Sökningen"));
    });
    connect(addSoundButton, &QPushButton::clicked, this, &EditorWindow::addSound);
    connect(addPictureButton, &QPushButton::clicked, this, &EditorWindow::addPicture);
    connect(removeSoundButton, &QPushButton::clicked, this, &EditorWindow::removeSound);
    connect(removePictureButton, &QPushButton::clicked, this, &EditorWindow::removePicture);
    connect(playSoundButton, &QPushButton::clicked, this, &EditorWindow::playOrStopSound);
    for (QLineEdit *box : boxes)
        connect(box, &QLineEdit::textChanged, this, &EditorWindow::enableExerciseCommands);
}

void EditorWindow::finishStartUp()
{
    if (closedDown)
        return;
    toolBar->show();
    editingArea->show();
    wordBox->setFocus();
    if (leftoverWordsPending)
        offerLeftoverWords();
}

void EditorWindow::offerLeftoverWords()
{
    leftoverWordsPending = false;
    fillListFromStore(); // the teacher sees the words behind the question
    const bool goOn =
        prompts->confirm(QStringLiteral("Veltrako avslutades inte som vanligt.\r"
                                        "Vill du fortsätta med de ord du arbetade med?"));
    if (closedDown)
        return;
    if (!goOn) {
        if (!wordStore.reset())
            storeFailed();
        fillListFromStore();
        return;
    }
    current = 0;
    loadRecord(current);
    showRecord();
    wordList->setCurrentRow(wordList->count() > 0 ? 0 : -1);
    for (QAction *a : {introductionAction, fontAction, settingsAction})
        a->setEnabled(true);
    enableExerciseCommands();
    changed = true; // the words are in no exercise file yet
    wordBox->setFocus();
    textAtEnter = wordBox->text();
}

// ---- The store ----

void EditorWindow::storeFailed()
{
    prompts->error(QStringLiteral("Arbetsfilen %1 kan inte skrivas i mappen\r%2\r"
                                  "Ändringen gjordes inte; det du skrivit finns kvar i rutorna.\r"
                                  "Frigör plats på disken och försök igen, eller spara övningen.")
                       .arg(editorStoreFileName, QDir::toNativeSeparators(globvar.workdir)));
}

bool EditorWindow::writeBoxesToStore(int gox)
{
    if (closedDown)
        return false; // the window was closed during a dialog: its files are gone
    flags = PresenceFlags{!record.clue.isEmpty(), !record.tip.isEmpty(),
                          !record.soundFile.isEmpty(), !record.pictureFile.isEmpty()};
    record.word = wordBox->text();
    record.clue = clueBox->text();
    record.extraInfo = extraInfoBox->text();
    record.tip = tipBox->text();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = wordStore.setorddata(gox, record, flags);
    QApplication::restoreOverrideCursor();
    if (!ok)
        storeFailed();
    return ok;
}

void EditorWindow::loadRecord(int index)
{
    record = wordStore.loadRecord(index);
}

void EditorWindow::showRecord()
{
    // A text longer than its box's limit (from a file made elsewhere) is shown whole: the box
    // would cut it, and the next write-back would store the cut text.
    const auto show = [](QLineEdit *box, const QString &text, int limit) {
        box->setMaxLength(std::max<int>(limit, int(text.size())));
        box->setText(text);
    };
    show(wordBox, record.word, wordLimit);
    show(clueBox, record.clue, textLimit);
    show(extraInfoBox, record.extraInfo, textLimit);
    show(tipBox, record.tip, textLimit);
    soundNameBox->setText(fileNameOf(record.soundFile).toUpper());
    pictureNameBox->setText(fileNameOf(record.pictureFile).toUpper());
    updateMediaButtons();
}

void EditorWindow::countListedWords()
{
    int count = 0;
    for (int i = 0; i < wordList->count(); ++i)
        count += !wordList->item(i)->text().isEmpty();
    words = count;
}

void EditorWindow::showWordCount()
{
    wordCountLabel->setText(QStringLiteral("Antal ord: ") + QString::number(words));
}

void EditorWindow::clearRecordBoxes()
{
    for (QLineEdit *box : {wordBox, clueBox, extraInfoBox, tipBox, soundNameBox, pictureNameBox})
        box->clear();
    wordBox->setMaxLength(wordLimit);
    for (QLineEdit *box : {clueBox, extraInfoBox, tipBox})
        box->setMaxLength(textLimit);
    record.soundFile.clear();
    record.pictureFile.clear();
    updateMediaButtons();
}

// List item i shows the word of store record i, empty words included, on every path.
void EditorWindow::fillListFromStore()
{
    QStringList words;
    for (const WordRecord &r : wordStore.records())
        words << r.word;
    wordList->clear();
    wordList->addItems(words); // in one insertion: one at a time grows with the square
    wordList->setEnabled(wordList->count() > 0);
    countListedWords();
    showWordCount();
    wordList->scrollToTop();
}

// ---- Moving between words ----

void EditorWindow::nextWord()
{
    countListedWords();
    if (wordBox->text().isEmpty()) {
        wordBox->setFocus();
        return;
    }
    if (current >= wordList->count()) {
        wordList->addItem(wordBox->text());
        countListedWords();
        wordList->setEnabled(true);
        showWordCount();
    } else {
        wordList->item(current)->setText(wordBox->text());
        countListedWords();
        showWordCount();
    }
    if (!writeBoxesToStore(current))
        return;
    ++current;
    wordList->setCurrentRow(current < wordList->count() ? current : -1);
    if (current >= wordList->count()) {
        clearRecordBoxes();
    } else {
        loadRecord(current);
        showRecord();
    }
    stopPlayback();
    wordBox->setFocus();
}

void EditorWindow::insertWord()
{
    if (!writeBoxesToStore(current))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = wordStore.insertEmpty(current);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        storeFailed();
        return;
    }
    wordList->insertItem(current, QString());
    wordList->setEnabled(true);
    countListedWords();
    showWordCount();
    loadRecord(current);
    showRecord();
    wordList->setCurrentRow(current);
    wordBox->setFocus();
}

void EditorWindow::deleteWord()
{
    if (!writeBoxesToStore(current) || current >= wordList->count())
        return; // the new-word position has nothing to delete
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = wordStore.remove(current);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        storeFailed();
        return;
    }
    delete wordList->takeItem(current);
    countListedWords();
    showWordCount();
    changed = true;
    loadRecord(current);
    showRecord();
    wordList->setCurrentRow(current < wordList->count() ? current : -1);
    wordBox->setFocus();
}

void EditorWindow::goToSelectedWord(int key)
{
    if (!writeBoxesToStore(current)) {
        if (!closedDown) // the word that could not be stored stays the one being edited
            wordList->setCurrentRow(current < wordList->count() ? current : -1);
        return;
    }
    current = std::max(0, wordList->currentRow());
    loadRecord(current);
    showRecord();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
        wordBox->setFocus();
    stopPlayback();
}

// ---- The field boxes ----

bool EditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == wordList && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!key->isAutoRepeat())
            goToSelectedWord(key->key());
        return false;
    }
    const int field = watched == wordBox ? fieldWord
        : watched == clueBox             ? fieldClue
        : watched == extraInfoBox        ? fieldExtra
        : watched == tipBox              ? fieldTip
                                         : 0;
    if (field == 0)
        return QMainWindow::eventFilter(watched, event);

    // Moving between the window and other windows (a dialog, a menu) is no entering or leaving.
    const auto between = [](QEvent *e) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
        return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    };
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!between(event))
            fieldEnter(field);
        break;
    case QEvent::FocusOut:
        if (!between(event))
            fieldExit(field);
        break;
    case QEvent::KeyPress:
        return fieldKeyPress(field, static_cast<QKeyEvent *>(event));
    default:
        break;
    }
    return false;
}

void EditorWindow::fieldEnter(int field)
{
    static const std::array<QLineEdit * EditorWindow::*, 5> boxes = {
        nullptr, &EditorWindow::wordBox, &EditorWindow::clueBox, &EditorWindow::extraInfoBox,
        &EditorWindow::tipBox};
    activeField = field;
    textAtEnter = (this->*boxes[field])->text();
}

void EditorWindow::fieldExit(int field)
{
    if (field == fieldWord) {
        leaveWordBox();
        return;
    }
    const QLineEdit *box = field == fieldClue ? clueBox
        : field == fieldExtra                 ? extraInfoBox
                                              : tipBox;
    if (box->text() != textAtEnter)
        changed = true;
}

void EditorWindow::leaveWordBox()
{
    const QString word = wordBox->text();
    const bool othersEmpty = clueBox->text().isEmpty() && extraInfoBox->text().isEmpty()
        && tipBox->text().isEmpty() && soundNameBox->text().isEmpty()
        && pictureNameBox->text().isEmpty();
    if (!word.isEmpty() && othersEmpty) {
        // One pass over the store finds every earlier copy of the word.
        for (int i : wordStore.indexesOfWord(word, wordList->count())) {
            if (i == current)
                continue;
            const bool change = prompts->changeDuplicate(word);
            if (closedDown)
                return;
            if (change) {
                wordBox->setFocus();
                // After the box has finished losing the focus, which clears a selection.
                QTimer::singleShot(0, wordBox, [box = wordBox] { box->selectAll(); });
                return;
            }
            clueBox->setFocus();
        }
    }
    if (word != textAtEnter)
        changed = true;
    if (current >= wordList->count()) {
        // A word box left empty at the new-word position lists nothing: there is no word yet.
        if (!word.isEmpty()) {
            wordList->setEnabled(true);
            wordList->addItem(word);
        }
    } else {
        wordList->item(current)->setText(word);
    }
    countListedWords();
    showWordCount();
}

bool EditorWindow::fieldKeyPress(int field, QKeyEvent *key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool typed = enter || !key->text().isEmpty();
    if (!typed || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    const bool wordEmpty = wordBox->text().isEmpty();
    if (field == fieldWord) {
        if (enter && !wordEmpty) {
            clueBox->setFocus();
            return true;
        }
        return false;
    }
    if (wordEmpty) {
        wordBox->setFocus(); // a record begins with its word
        return true;
    }
    if (!enter)
        return false;
    if (field == fieldClue)
        extraInfoBox->setFocus();
    else if (field == fieldExtra)
        tipBox->setFocus();
    else
        nextWord();
    return true;
}

void EditorWindow::refuseCharacter(QChar c)
{
    QApplication::beep();
    statusBar()->showMessage(refusalHint(c), hintMilliseconds);
}

// ---- Saving, new, open ----

bool EditorWindow::focusedFieldChanged() const
{
    const QWidget *focused = QApplication::focusWidget();
    for (const QLineEdit *box : {wordBox, clueBox, extraInfoBox, tipBox}) {
        if (focused == box)
            return box->text() != textAtEnter;
    }
    return false;
}

bool EditorWindow::askToSaveUnsavedWork()
{
    if (!changed && !focusedFieldChanged())
        return true;
    prompts->beep();
    switch (prompts->askSaveChanges(QStringLiteral("      Spara gjorda ändringar?"))) {
    case EditorPrompts::Answer::No:
        return true;
    case EditorPrompts::Answer::Cancel:
        return false;
    case EditorPrompts::Answer::Yes:
        break;
    }
    const QString chosen = prompts->chooseSaveFile(globvar.exerciseFolder(), proposedSaveName);
    if (chosen.isEmpty())
        return false;
    // A save that was abandoned or failed keeps the work: the pending command stops.
    return saveTo(chosen);
}

QList<WordRecord> EditorWindow::recordsAsShown() const
{
    QList<WordRecord> records = wordStore.records();
    if (current < records.size())
        records[current] = record;
    else if (record != WordRecord{})
        records.append(record);
    return records;
}

bool EditorWindow::saveTo(const QString &path)
{
    SaveRequest request;
    request.filnamn = path;
    request.skipExistingCheck = skipExistingCheck;
    request.records = recordsAsShown();
    request.flags = flags;
    request.arkivdir = globvar.arkivdir;
    request.wordCount = words;
    const SaveResult result = spara(request, exercise, options, *prompts);
    if (closedDown)
        return result.written;
    if (result.reachedWriting) {
        globvar.savedir = QFileInfo(result.fileName).absolutePath();
        if (result.written) {
            fileName = result.fileName;
            changed = false;
            if (!wordStore.reset(result.storeRecords))
                storeFailed();
            // Saving leaves out records with nothing in them; the list follows the store, and the
            // word shown stays the same word.
            int kept = 0;
            for (int i = 0; i < std::min<int>(current, request.records.size()); ++i)
                kept += request.records[i] != WordRecord{};
            fillListFromStore();
            current = std::min<int>(kept, wordList->count());
            loadRecord(current);
            showRecord();
            wordList->setCurrentRow(current < wordList->count() ? current : -1);
            // What the focused box holds is saved now: it is no longer an unsaved edit.
            for (const QLineEdit *box : {wordBox, clueBox, extraInfoBox, tipBox}) {
                if (box == QApplication::focusWidget())
                    textAtEnter = box->text();
            }
        }
        setWindowTitle(titlePrefix + result.fileName);
    }
    return result.written;
}

void EditorWindow::saveExercise()
{
    writeBoxesToStore(current); // a failure is told; the save takes the record from the boxes
    skipExistingCheck = fileName != unnamedExercise;
    if (skipExistingCheck) {
        saveTo(fileName);
        return;
    }
    const QString chosen = prompts->chooseSaveFile(globvar.exerciseFolder(), proposedSaveName);
    if (!chosen.isEmpty())
        saveTo(chosen);
}

void EditorWindow::saveExerciseAs()
{
    writeBoxesToStore(current); // a failure is told; the save takes the record from the boxes
    skipExistingCheck = false;
    const QString chosen = prompts->chooseSaveFile(globvar.exerciseFolder(), proposedSaveName);
    if (!chosen.isEmpty())
        saveTo(chosen);
}

void EditorWindow::newExerciseDefaults()
{
    exercise = ExerciseSettings::editorDefaults(globvar.basefont);
    record = WordRecord{};
    words = 0;
    current = 0;
    changed = false;
}

void EditorWindow::newExercise()
{
    if (!writeBoxesToStore(current) || !askToSaveUnsavedWork() || closedDown)
        return;
    fileName = unnamedExercise;
    proposedSaveName.clear();
    setTitle();
    wordList->clear();
    wordList->setEnabled(false);
    if (!wordStore.reset())
        storeFailed();
    newExerciseDefaults();
    applyExerciseFonts();
    showRecord();
    showWordCount();
    wordBox->setFocus();
    textAtEnter = wordBox->text();
    disableExerciseCommands();
}

bool EditorWindow::readChosenFile(const QString &path, QString *refusal)
{
    if (isDosExercise(path)) {
        const DosImport imported = importDosExercise(path, exercise);
        exercise = imported.settings;
        *refusal = imported.reason;
        if (!imported.read || !wordStore.reset(imported.records))
            return false;
        if (imported.unconvertible)
            prompts->showBadCharacters();
        return true;
    }
    const EditorExercise read =
        readExerciseFile(path, exercise, editorMediaLookup(path, globvar.arkivdir));
    exercise = read.settings;
    *refusal = read.reason;
    return read.read && wordStore.reset(read.records);
}

void EditorWindow::openExercise()
{
    if (!writeBoxesToStore(current) || !askToSaveUnsavedWork() || closedDown)
        return;
    const QString path = prompts->chooseOpenFile(globvar.exerciseFolder());
    if (path.isEmpty() || closedDown)
        return;
    const QFileInfo info(path);
    globvar.opendir = info.absolutePath();
    proposedSaveName = info.fileName().section(u'.', 0, 0);
    fileName = path;
    newExerciseDefaults();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString refusal;
    const bool ok = readChosenFile(path, &refusal);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        wordStore.reset();
        fillListFromStore();
        clearRecordBoxes();
        prompts->beep();
        const QString cannotOpen = QStringLiteral("Kan inte öppna filen");
        prompts->inform(refusal.isEmpty() ? cannotOpen : cannotOpen + u'\r' + refusal);
        fileName = unnamedExercise;
        setTitle();
        disableExerciseCommands();
        return;
    }
    applyExerciseFonts();
    for (QAction *a :
         {saveExerciseAction, saveAsAction, introductionAction, fontAction, settingsAction})
        a->setEnabled(true);
    fillListFromStore();
    current = 0;
    loadRecord(0);
    showRecord();
    wordList->setCurrentRow(wordList->count() > 0 ? 0 : -1);
    wordBox->setFocus();
    changed = false;
    textAtEnter = wordBox->text();
    setTitle();
}

void EditorWindow::setTitle()
{
    setWindowTitle(titlePrefix + fileName);
}

// ---- Settings, font, introduction ----

void EditorWindow::editSettings()
{
    if (!writeBoxesToStore(current))
        return;
    const auto [anyClue, anyTip] = wordStore.scanClueAndTip();
    exercise.showClues = anyClue;
    exercise.allowTips = anyTip;
    countListedWords();
    const SettingsView view{QFileInfo(fileName).fileName(), words, anyClue, anyTip};
    // Changed settings are unsaved work too, so that closing asks before they are lost.
    const ExerciseSettings before = exercise;
    if (prompts->editSettings(exercise, view) && !closedDown && exercise != before)
        changed = true;
}

void EditorWindow::editIntroduction()
{
    if (!writeBoxesToStore(current))
        return;
    const QString before = exercise.intro;
    introductionTextDialog->load(
        before, exercise.usesExerciseFont(u'I') ? exercise.fontName : globvar.basefont);
    if (introductionTextDialog->exec() != QDialog::Accepted || closedDown)
        return;
    exercise.intro = introductionTextDialog->text();
    if (exercise.intro != before)
        changed = true;
}

void EditorWindow::editFont()
{
    if (!writeBoxesToStore(current))
        return;
    const QString nameBefore = exercise.fontName;
    const QString placesBefore = exercise.fontPlaces;
    exerciseFontDialog->load(exercise.fontName, exercise.fontPlaces);
    if (exerciseFontDialog->exec() != QDialog::Accepted || closedDown)
        return;
    exercise.fontPlaces = exerciseFontDialog->places();
    exercise.fontName = exerciseFontDialog->chosenFont();
    if (exercise.fontName != nameBefore || exercise.fontPlaces != placesBefore)
        changed = true;
    applyExerciseFonts();
}

void EditorWindow::applyExerciseFonts()
{
    const auto apply = [this](QWidget *w, QChar place) {
        QFont font(exercise.usesExerciseFont(place) ? exercise.fontName : globvar.basefont);
        font.setPointSize(12);
        if (w->font() != font)
            w->setFont(font); // a new font lays a long word list out again
    };
    apply(wordBox, u'O');
    apply(wordList, u'O');
    apply(clueBox, u'L');
    apply(extraInfoBox, u'M');
    apply(tipBox, u'T');
}

// ---- Enabling ----

void EditorWindow::disableExerciseCommands()
{
    changed = false;
    for (QAction *a : {saveExerciseAction, saveAsAction, printAction})
        a->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{saveButton, printButton, deleteWordButton,
                                                       insertWordButton, searchButton})
        w->setEnabled(false);
}

void EditorWindow::enableExerciseCommands()
{
    for (QAction *a : {saveExerciseAction, saveAsAction})
        a->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{saveButton, deleteWordButton,
                                                       insertWordButton, searchButton})
        w->setEnabled(true);
    if (words > 0) {
        printAction->setEnabled(true);
        printButton->setEnabled(true);
    }
}

// ---- Sound and picture ----

void EditorWindow::updateMediaButtons()
{
    removeSoundButton->setEnabled(!soundNameBox->text().isEmpty());
    playSoundButton->setEnabled(!soundNameBox->text().isEmpty());
    removePictureButton->setEnabled(!pictureNameBox->text().isEmpty());
    if (record.pictureFile == lastShownPicture)
        return;
    QString found;
    if (!record.pictureFile.isEmpty()) {
        const QString name = fileNameOf(record.pictureFile);
        if (QFileInfo(record.pictureFile).isFile())
            found = record.pictureFile;
        else if (fileName != unnamedExercise)
            found = findMediaFile(QFileInfo(fileName).absolutePath(), name);
        if (found.isEmpty())
            found = findMediaFile(globvar.arkivdir + QStringLiteral("Bilder"), name);
    }
    QPixmap picture;
    if (!pictureNameBox->text().isEmpty() && !found.isEmpty() && picture.load(found)) {
        previewImage->setPixmap(picture);
        previewImage->show();
    } else {
        previewImage->clear();
        previewImage->hide();
    }
    lastShownPicture = record.pictureFile;
}

void EditorWindow::stopPlayback()
{
    if (sound && sound->isPlaying(SoundPort::Channel::Word))
        sound->stop(SoundPort::Channel::Word);
    soundWatch->stop();
    playSoundButton->setText(QStringLiteral("Spela"));
}

void EditorWindow::playOrStopSound()
{
    if (sound && sound->isPlaying(SoundPort::Channel::Word)) {
        stopPlayback();
        return;
    }
    if (!QFileInfo(record.soundFile).isFile())
        return; // nothing is played and the caption stays
    if (!sound)
        sound = new QtSoundPort(this); // made when first needed: it starts the sound system
    sound->play(SoundPort::Channel::Word, record.soundFile);
    playSoundButton->setText(QStringLiteral("Stop"));
    soundWatch->start();
}

void EditorWindow::addMedia(MediaKind kind)
{
    if (!writeBoxesToStore(current))
        return;
    if (wordBox->text().isEmpty()) {
        wordBox->setFocus();
        return;
    }
    const bool isSound = kind == MediaKind::Sound;
    const QString path = prompts->chooseMediaFile(
        kind, globvar.arkivdir + (isSound ? QStringLiteral("Ljud") : QStringLiteral("Bilder")));
    if (closedDown)
        return;
    if (!path.isEmpty()) {
        if (!fitsTheStore(path)) {
            prompts->beep();
            prompts->inform(QStringLiteral("Filen\r%1\rhar tecken i sitt namn som inte kan "
                                           "användas i en övning.")
                                .arg(path));
        } else {
            (isSound ? record.soundFile : record.pictureFile) = path;
            changed = true;
            (isSound ? soundNameBox : pictureNameBox)->setText(fileNameOf(path).toUpper());
            writeBoxesToStore(current);
        }
    }
    updateMediaButtons();
    if (isSound)
        stopPlayback();
}

void EditorWindow::removeMedia(MediaKind kind)
{
    if (!writeBoxesToStore(current))
        return;
    const bool isSound = kind == MediaKind::Sound;
    if (!(isSound ? record.soundFile : record.pictureFile).isEmpty())
        changed = true; // so that closing asks before the removal is lost
    (isSound ? soundNameBox : pictureNameBox)->clear();
    (isSound ? record.soundFile : record.pictureFile).clear();
    updateMediaButtons();
    if (isSound)
        stopPlayback();
}

void EditorWindow::addSound()
{
    addMedia(MediaKind::Sound);
}

void EditorWindow::addPicture()
{
    addMedia(MediaKind::Picture);
}

void EditorWindow::removeSound()
{
    removeMedia(MediaKind::Sound);
}

void EditorWindow::removePicture()
{
    removeMedia(MediaKind::Picture);
}

// ---- Help, later features, closing ----

void EditorWindow::showHelp(int topic)
{
    // Help asked for from a modal dialog would be blocked by that dialog; it is then modal itself,
    // above the dialog, until the teacher closes it.
    const QWidget *modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted =
        modal && modal != helpWindow ? Qt::ApplicationModal : Qt::NonModal;
    if (helpWindow->windowModality() != wanted) {
        helpWindow->hide();
        helpWindow->setWindowModality(wanted);
    }
    helpWindow->showTopic(topic);
}

void EditorWindow::comesLater(const QString &what)
{
    prompts->inform(what + QStringLiteral(" kommer i en senare version av Veltrako."));
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (!closedDown) {
        writeBoxesToStore(
            current); // a failure is told; saving on the way out takes the boxes' record
        if (!askToSaveUnsavedWork()) {
            event->ignore();
            return;
        }
        closeDown();
    }
    event->accept();
}

void EditorWindow::closeDown()
{
    if (closedDown)
        return;
    closedDown = true;
    if (sound)
        sound->stop(SoundPort::Channel::Word);
    helpWindow->close();
    closeDownEditorFiles(globvar);
    wordStore.removeFiles();
    programFont.release();
}
