/*
 * Runs the editor's main window, where the words of an exercise are edited one at a time with
 * their texts, sound and picture. current is the index of the word shown, the same in the list and
 * in wordStore; an index equal to the list's length is the position for a new word. Moving to
 * another word first writes the boxes back with setorddata, then loads the next record. changed
 * marks unsaved work, which goahead asks about before new, open and close. A dialog runs its own
 * event loop, so the window can close during one; closedDown then tells the code after it that the
 * store is gone.
 */
#include "tveltoform.h"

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
// Ids of the four editable boxes. fieldEnter uses them as array indexes and eventFilter uses 0 for
// every other widget, so a new id must be added in both places.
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
        // Invalid makes the line edit drop the whole edit, so a paste with one refused character
        // in it adds nothing at all.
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
    // The bar and the control characters are turned away: a tab (0x09) is refused, a space (0x20)
    // passes. An empty path passes too, so addMedia tests for that first.
    for (QChar c : path) {
        if (c == u'|' || c.unicode() < 0x20)
            return false;
    }
    return true;
}

} // namespace

TVeltoform::TVeltoform(QWidget *parent)
    : QMainWindow(parent)
    , dialogPrompts(std::make_unique<DialogPrompts>(this))
    , prompts(dialogPrompts.get())
{
    Q_INIT_RESOURCE(icons); // the tool bar's pictures live in this static library
    globvar = startFolders(QCoreApplication::applicationDirPath(), *prompts);
    setWindowTitle(QStringLiteral("Veltrako"));
    // The folder and the file name are joined as they stand, so progdir has to end with a
    // separator.
    setWindowIcon(QIcon(globvar.progdir + QStringLiteral("veltrako.svg")));
    programFont.registerFile(globvar.progdir);
    globvar.basefont = QStringLiteral("Mirv");
    readEditorSettings(globvar);
    helpWindow = new HelpWindow(helpFolderFor(globvar.progdir, QStringLiteral("Veltrako")),
                                QStringLiteral("Veltrako"), this);

    // The order matters: the tool bar connects to actions made by buildMenus, and buildEditingArea
    // puts the tool bar's Panel2 into the window's layout.
    buildMenus();
    buildToolBar();
    buildEditingArea();
    fontbox = new ExerciseFontDialog(this);
    introbox = new IntroductionTextDialog(this);
    connect(fontbox, &ExerciseFontDialog::helpRequested, this, &TVeltoform::showHelp);
    connect(introbox, &IntroductionTextDialog::helpRequested, this, &TVeltoform::showHelp);
    connect(introbox, &IntroductionTextDialog::characterPickerRequested, this,
            [this] { comesLater(QStringLiteral("Teckenväljaren")); });
    connect(dialogPrompts->varbox, &MediaPlacementDialog::helpRequested, this,
            &TVeltoform::showHelp);
    connect(dialogPrompts->inst, &ExerciseSettingsDialog::helpRequested, this,
            &TVeltoform::showHelp);

    wordStore = WordStore(globvar.workdir);
    // A store that still holds words was left by a session that did not close (a crash, a power
    // cut): it is kept until the teacher has said whether to go on with it.
    leftoverWordsPending = wordStore.holdsWords();
    if (!leftoverWordsPending && !wordStore.reset())
        storeFailed();
    updatebutts();

    fileName = unnamedExercise;
    newExerciseDefaults();
    deadovn();
    setTitle();

    globvar.basefont = resolveBasefont(Program::Editor, globvar.basefont, this);
    // newExerciseDefaults above took the face as it was before resolveBasefont, so the exercise is
    // given the resolved one here, before setfonts uses it.
    exercise.fontName = globvar.basefont;
    setfonts();

    // Polls the player while a sound plays. When the sound has ended by itself, the timer stops
    // and the button says "Spela" again; stopPlayback does the same when the teacher ends it.
    soundWatch = new QTimer(this);
    soundWatch->setInterval(pace::interval(250));
    connect(soundWatch, &QTimer::timeout, this, [this] {
        if (!sound || !sound->isPlaying(SoundPort::Channel::Word)) {
            soundWatch->stop();
            BitBtn9->setText(QStringLiteral("Spela"));
        }
    });

    statusBar()->setSizeGripEnabled(false); // where the hints about refused characters show
    setFixedSize(1024, 768);
    Panel1->hide();
    Panel2->hide();
    QTimer::singleShot(pace::interval(500), this, &TVeltoform::finishStartUp);
}

TVeltoform::~TVeltoform()
{
    closeDown();
}

// ---- Building the window ----

void TVeltoform::buildMenus()
{
    // Adds one menu entry for a slot of this class that takes no arguments. Entries that need a
    // lambda or another receiver are connected by hand below. An empty key gives no shortcut.
    const auto add = [this](QMenu *menu, const QString &text, const QKeySequence &key,
                            void (TVeltoform::*slot)()) {
        QAction *action = menu->addAction(text);
        if (!key.isEmpty())
            action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu *arkiv = menuBar()->addMenu(QStringLiteral("&Arkiv"));
    Nyvning1 = add(arkiv, QStringLiteral("&Ny övning"), QKeySequence(QStringLiteral("Ctrl+N")),
                   &TVeltoform::Nyvning1Click);
    Hmtavning1 = add(arkiv, QStringLiteral("&Hämta övning"), QKeySequence(QStringLiteral("Ctrl+H")),
                     &TVeltoform::Hmtavning1Click);
    Sparavning1 = add(arkiv, QStringLiteral("&Spara övning"),
                      QKeySequence(QStringLiteral("Ctrl+S")), &TVeltoform::Sparavning1Click);
    Sparasom1 = add(arkiv, QStringLiteral("S&para som..."), {}, &TVeltoform::Sparasom1Click);
    Skrivut1 = arkiv->addAction(QStringLiteral("S&kriv ut"));
    Skrivut1->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    connect(Skrivut1, &QAction::triggered, this, [this] {
        setorddata(current);
        comesLater(QStringLiteral("Utskriften"));
    });
    arkiv->addSeparator();
    Avsluta1 = arkiv->addAction(QStringLiteral("&Avsluta"));
    // Goes through closeEvent, so this way out asks about unsaved work just as the window's own
    // close button does.
    connect(Avsluta1, &QAction::triggered, this, &QWidget::close);

    QMenu *installningar = menuBar()->addMenu(QStringLiteral("&Inställningar"));
    Instllningar2 = add(installningar, QStringLiteral("I&nställningar"),
                        QKeySequence(QStringLiteral("Ctrl+I")), &TVeltoform::Instllningar2Click);
    Introduktionstext1 =
        add(installningar, QStringLiteral("&Introduktionstext"),
            QKeySequence(QStringLiteral("Ctrl+T")), &TVeltoform::Introduktionstext1Click);
    Font1 = add(installningar, QStringLiteral("&Font"), QKeySequence(QStringLiteral("Ctrl+F")),
                &TVeltoform::Font1Click);
    installningar->addSeparator();
    Vljbokstav1 = installningar->addAction(QStringLiteral("Välj &bokstav"));
    Vljbokstav1->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    connect(Vljbokstav1, &QAction::triggered, this,
            [this] { comesLater(QStringLiteral("Teckenväljaren")); });

    QMenu *sok = menuBar()->addMenu(QStringLiteral("Sök"));
    Sknsta1 = sok->addAction(QStringLiteral("Sök nästa"));
    Sknsta1->setShortcut(QKeySequence(Qt::Key_F3));
    connect(Sknsta1, &QAction::triggered, this,
            [this] { comesLater(QStringLiteral("Sökningen")); });

    QMenu *hjalp = menuBar()->addMenu(QStringLiteral("&Hjälp"));
    Hjlp1 = hjalp->addAction(QStringLiteral("&Hjälp"));
    Hjlp1->setShortcut(QKeySequence(Qt::Key_F1));
    connect(Hjlp1, &QAction::triggered, this, [this] {
        setorddata(current);
        showHelp(29);
    });
    hjalp->addSeparator();
    Om1 = hjalp->addAction(QStringLiteral("&Om"));
    connect(Om1, &QAction::triggered, this,
            [this] { comesLater(QStringLiteral("Rutan Om Veltrako")); });
}

void TVeltoform::buildToolBar()
{
    Panel2 = new QWidget(this);
    auto *row = new QHBoxLayout(Panel2);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    const auto button = [this, row](const QString &icon, const QString &hint) {
        auto *b = new QToolButton(Panel2);
        b->setIcon(QIcon(QStringLiteral(":/veltrako/icons/") + icon + QStringLiteral(".svg")));
        b->setIconSize(QSize(28, 28));
        b->setFixedSize(38, 38);
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        // A click here leaves the focus in the field box, so fieldExit does not run and changed
        // may not be set yet. focusedFieldChanged covers that case.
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
    SpeedButton17 = button(QStringLiteral("bokstav"), QStringLiteral("Välj bokstav / tecken"));
    settingsButton = button(QStringLiteral("installningar"), QStringLiteral("Inställningar"));
    introButton = button(QStringLiteral("intro"), QStringLiteral("Skriv Introduktionstext"));
    fontButton = button(QStringLiteral("typsnitt"), QStringLiteral("Ändra typsnitt"));
    row->addSpacing(8);
    helpButton = button(QStringLiteral("hjalp"), QStringLiteral("Hjälp"));
    row->addStretch();

    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    connect(newButton, &QToolButton::clicked, this, &TVeltoform::Nyvning1Click);
    connect(openButton, &QToolButton::clicked, this, &TVeltoform::Hmtavning1Click);
    connect(saveButton, &QToolButton::clicked, this, &TVeltoform::Sparavning1Click);
    // Runs through the menu action, so the button and the menu share one handler.
    connect(printButton, &QToolButton::clicked, Skrivut1, &QAction::trigger);
    connect(SpeedButton17, &QToolButton::clicked, Vljbokstav1, &QAction::trigger);
    connect(settingsButton, &QToolButton::clicked, this, &TVeltoform::Instllningar2Click);
    connect(introButton, &QToolButton::clicked, this, &TVeltoform::Introduktionstext1Click);
    connect(fontButton, &QToolButton::clicked, this, &TVeltoform::Font1Click);
    connect(helpButton, &QToolButton::clicked, this, [this] { showHelp(changed ? 31 : 3); });
}

QLineEdit *TVeltoform::fieldBox(int maxLength)
{
    // Panel1 must exist before this is called. The event filter is what brings focus changes and
    // keys to fieldEnter, fieldExit and fieldKeyPress.
    auto *box = new QLineEdit(Panel1);
    box->setMaxLength(maxLength);
    box->installEventFilter(this);
    return box;
}

void TVeltoform::buildEditingArea()
{
    Panel1 = new QWidget(this);
    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(Panel2);
    outer->addWidget(Panel1, 1);
    setCentralWidget(central);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    setAutoFillBackground(true);

    Edit1 = fieldBox(wordLimit);
    Edit2 = fieldBox(textLimit);
    Edit3 = fieldBox(textLimit);
    Edit6 = fieldBox(textLimit);
    const std::pair<QLineEdit *, FieldKind> kinds[] = {{Edit1, FieldKind::Word},
                                                       {Edit2, FieldKind::Text},
                                                       {Edit3, FieldKind::Text},
                                                       {Edit6, FieldKind::Text}};
    for (const auto &[box, kind] : kinds)
        box->setValidator(new FieldValidator(box, kind, [this](QChar c) { refuseCharacter(c); }));
    Edit4 = new QLineEdit(Panel1);
    Edit5 = new QLineEdit(Panel1);
    // These two show only the name of the sound or picture. They take no typing and no focus, so
    // eventFilter need not know them.
    for (QLineEdit *box : {Edit4, Edit5}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
    }

    ListBox1 = new QListWidget(Panel1);
    ListBox1->setEnabled(false);
    ListBox1->setUniformItemSizes(true);
    ListBox1->installEventFilter(this);
    // Covers the mouse; the keyboard comes in through the key releases in eventFilter. The key 0
    // matches none of the keys that move the focus to the word box.
    connect(ListBox1, &QListWidget::itemPressed, this, [this] { ListBox1KeyUp(0); });

    Label5 = new QLabel(QStringLiteral("Antal ord: 0"), Panel1);
    Button1 = new QPushButton(QStringLiteral("Nästa ord"), Panel1);
    BitBtn3 = new QPushButton(QStringLiteral("Sök..."), Panel1);
    BitBtn2 = new QPushButton(QStringLiteral("Skjut in ord"), Panel1);
    BitBtn1 = new QPushButton(QStringLiteral("Radera ord"), Panel1);
    BitBtn4 = new QPushButton(QStringLiteral("Lägg till"), Panel1);
    BitBtn6 = new QPushButton(QStringLiteral("Ta bort"), Panel1);
    BitBtn9 = new QPushButton(QStringLiteral("Spela"), Panel1);
    BitBtn5 = new QPushButton(QStringLiteral("Lägg till"), Panel1);
    BitBtn7 = new QPushButton(QStringLiteral("Ta bort"), Panel1);
    BitBtn4->setToolTip(QStringLiteral("Lägg till ljud"));
    BitBtn6->setToolTip(QStringLiteral("Ta bort ljud"));
    BitBtn5->setToolTip(QStringLiteral("Lägg till bild"));
    BitBtn7->setToolTip(QStringLiteral("Ta bort bild"));
    BitBtn9->setEnabled(false);

    previewPanel = new QLabel(QStringLiteral("Ingen bild vald"), Panel1);
    previewPanel->setAlignment(Qt::AlignCenter);
    previewPanel->setFixedSize(200, 130);
    previewPanel->setAutoFillBackground(true);
    QPalette white = previewPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    previewPanel->setPalette(white);
    previewPanel->setFrameShape(QFrame::StyledPanel);
    // Lies over the whole panel, so hiding it uncovers the text "Ingen bild vald". The picture is
    // stretched to 200 by 130 whatever its proportions.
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
    // In the order of the captions, not of the numbers in the names: Edit6 holds the tip in row 3,
    // and Edit4 and Edit5 hold the file names in rows 4 and 5, where the media buttons are placed.
    QLineEdit *boxes[] = {Edit1, Edit2, Edit3, Edit6, Edit4, Edit5};
    for (int i = 0; i < 6; ++i) {
        auto *label = new QLabel(captions[i], Panel1);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(boxes[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(boxes[i], i, 1);
    }
    Edit1->setMaximumWidth(320);
    auto *soundButtons = new QHBoxLayout;
    for (QPushButton *b : {BitBtn4, BitBtn6, BitBtn9})
        soundButtons->addWidget(b);
    soundButtons->addStretch();
    grid->addLayout(soundButtons, 4, 2);
    auto *pictureButtons = new QHBoxLayout;
    for (QPushButton *b : {BitBtn5, BitBtn7})
        pictureButtons->addWidget(b);
    pictureButtons->addStretch();
    grid->addLayout(pictureButtons, 5, 2);
    grid->setColumnStretch(1, 1);

    auto *left = new QVBoxLayout;
    left->addLayout(grid);
    auto *commandRow = new QHBoxLayout;
    for (QPushButton *b : {Button1, BitBtn3, BitBtn2, BitBtn1})
        commandRow->addWidget(b);
    commandRow->addStretch();
    left->addSpacing(12);
    left->addLayout(commandRow);
    left->addSpacing(12);
    left->addWidget(previewPanel, 0, Qt::AlignLeft);
    left->addStretch();

    auto *right = new QVBoxLayout;
    right->addWidget(ListBox1, 1);
    right->addWidget(Label5);

    auto *area = new QHBoxLayout(Panel1);
    area->setContentsMargins(16, 16, 16, 16);
    area->setSpacing(24);
    area->addLayout(left, 3);
    area->addLayout(right, 1);

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit6);
    setTabOrder(Edit6, Button1);

    connect(Button1, &QPushButton::clicked, this, &TVeltoform::Button1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TVeltoform::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TVeltoform::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        setorddata(current);
        comesLater(QStringLiteral("Sökningen"));
    });
    connect(BitBtn4, &QPushButton::clicked, this, &TVeltoform::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TVeltoform::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TVeltoform::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TVeltoform::BitBtn7Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TVeltoform::BitBtn9Click);
    // textChanged also fires when code sets or clears a box, not only on typing. Code that wants
    // the commands disabled must therefore call deadovn after its last change to the boxes.
    for (QLineEdit *box : boxes)
        connect(box, &QLineEdit::textChanged, this, &TVeltoform::liveovn);
}

void TVeltoform::finishStartUp()
{
    // The window may have been closed before the timer fired.
    if (closedDown)
        return;
    Panel2->show();
    Panel1->show();
    Edit1->setFocus();
    if (leftoverWordsPending)
        offerLeftoverWords();
}

void TVeltoform::offerLeftoverWords()
{
    leftoverWordsPending = false;
    fillListFromStore(); // the teacher sees the words behind the question
    const bool goOn =
        prompts->confirm(QStringLiteral("Veltrako avslutades inte som vanligt.\r"
                                        "Vill du fortsätta med de ord du arbetade med?"));
    if (closedDown)
        return;
    // The boxes are still empty at this point, so only the store and the list have to be emptied.
    if (!goOn) {
        if (!wordStore.reset())
            storeFailed();
        fillListFromStore();
        return;
    }
    current = 0;
    loadRecord(current);
    showorddata();
    ListBox1->setCurrentRow(ListBox1->count() > 0 ? 0 : -1);
    for (QAction *a : {Introduktionstext1, Font1, Instllningar2})
        a->setEnabled(true);
    liveovn();
    changed = true; // the words are in no exercise file yet
    Edit1->setFocus();
    // Edit1 got the focus in finishStartUp, so setFocus may bring no fieldEnter. Without this line
    // the loaded word would be compared with the empty text from before and taken for an edit.
    textAtEnter = Edit1->text();
}

// ---- The store ----

void TVeltoform::storeFailed()
{
    // Only tells the teacher. Each caller decides whether to stop; the commands that move between
    // words return before they change current, so the boxes keep what was typed.
    prompts->error(QStringLiteral("Arbetsfilen %1 kan inte skrivas i mappen\r%2\r"
                                  "Ändringen gjordes inte; det du skrivit finns kvar i rutorna.\r"
                                  "Frigör plats på disken och försök igen, eller spara övningen.")
                       .arg(editorStoreFileName, QDir::toNativeSeparators(globvar.workdir)));
}

bool TVeltoform::setorddata(int gox)
{
    if (closedDown)
        return false; // the window was closed during a dialog: its files are gone
    flags = PresenceFlags{!record.clue.isEmpty(), !record.tip.isEmpty(),
                          !record.soundFile.isEmpty(), !record.pictureFile.isEmpty()};
    // Only the texts come from the boxes. The media paths already stand in record, since Edit4 and
    // Edit5 show no more than a file name in capitals.
    record.word = Edit1->text();
    record.clue = Edit2->text();
    record.extraInfo = Edit3->text();
    record.tip = Edit6->text();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = wordStore.setorddata(gox, record, flags);
    // Restored before the failure is told, so that the message does not come up under a wait
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!ok)
        storeFailed();
    return ok;
}

void TVeltoform::loadRecord(int index)
{
    record = wordStore.loadRecord(index);
}

void TVeltoform::showorddata()
{
    // A text longer than its box's limit (from a file made elsewhere) is shown whole: the box
    // would cut it, and the next write-back would store the cut text.
    const auto show = [](QLineEdit *box, const QString &text, int limit) {
        // A word of 30 characters raises the limit from 23 to 30 while it is shown; the next word
        // of normal length brings it back to 23. The limit is set before the text, or setText
        // would cut it.
        box->setMaxLength(std::max<int>(limit, int(text.size())));
        box->setText(text);
    };
    show(Edit1, record.word, wordLimit);
    show(Edit2, record.clue, textLimit);
    show(Edit3, record.extraInfo, textLimit);
    show(Edit6, record.tip, textLimit);
    // For show only: the folder is lost and the case changed, so the file must be found through
    // record, not through this box.
    Edit4->setText(fileNameOf(record.soundFile).toUpper());
    Edit5->setText(fileNameOf(record.pictureFile).toUpper());
    // Comes after the boxes are filled, because it reads Edit4 and Edit5 to decide which buttons
    // are enabled.
    updatebutts();
}

void TVeltoform::CountWords()
{
    // Empty items stand for inserted words not yet typed and are left out: "katt", "", "hund"
    // gives 2 words in a list of 3. Positions are therefore compared with the list's count and not
    // with words.
    int count = 0;
    for (int i = 0; i < ListBox1->count(); ++i)
        count += !ListBox1->item(i)->text().isEmpty();
    words = count;
}

void TVeltoform::showWordCount()
{
    Label5->setText(QStringLiteral("Antal ord: ") + QString::number(words));
}

void TVeltoform::clearRecordBoxes()
{
    for (QLineEdit *box : {Edit1, Edit2, Edit3, Edit6, Edit4, Edit5})
        box->clear();
    // Undoes any widening showorddata made for a longer text, so that a new word starts with the
    // normal limits.
    Edit1->setMaxLength(wordLimit);
    for (QLineEdit *box : {Edit2, Edit3, Edit6})
        box->setMaxLength(textLimit);
    // setorddata does not take the paths from a box, so paths left here would follow along to the
    // next new word.
    record.soundFile.clear();
    record.pictureFile.clear();
    updatebutts();
}

// List item i shows the word of store record i, empty words included, on every path.
void TVeltoform::fillListFromStore()
{
    QStringList words;
    for (const WordRecord &r : wordStore.records())
        words << r.word;
    ListBox1->clear();
    ListBox1->addItems(words); // in one insertion: one at a time grows with the square
    ListBox1->setEnabled(ListBox1->count() > 0);
    CountWords();
    showWordCount();
    ListBox1->scrollToTop();
}

// ---- Moving between words ----

void TVeltoform::Button1Click()
{
    // Finishes the word shown and moves on to the next: the list is updated, the record stored,
    // and then either the next record is loaded or the boxes are emptied for a new word. An empty
    // word goes nowhere; the focus returns to its box.
    CountWords();
    if (Edit1->text().isEmpty()) {
        Edit1->setFocus();
        return;
    }
    // Leaving the word box usually added the item already, in Edit1Exit, and then the other branch
    // runs. This one covers a word that is not in the list yet, such as when the command comes
    // while the word box still has the focus.
    if (current >= ListBox1->count()) {
        ListBox1->addItem(Edit1->text());
        CountWords();
        ListBox1->setEnabled(true);
        showWordCount();
    } else {
        ListBox1->item(current)->setText(Edit1->text());
        CountWords();
        showWordCount();
    }
    if (!setorddata(current))
        return;
    ++current;
    // Selecting a row from code sends no itemPressed, so ListBox1KeyUp does not run and store the
    // record again. Row -1 takes the mark away at the new-word position.
    ListBox1->setCurrentRow(current < ListBox1->count() ? current : -1);
    if (current >= ListBox1->count()) {
        clearRecordBoxes();
    } else {
        loadRecord(current);
        showorddata();
    }
    stopPlayback();
    Edit1->setFocus();
}

void TVeltoform::BitBtn2Click()
{
    // Puts an empty word before the one shown. With "a", "b", "c" and current at 1, the list
    // becomes "a", "", "b", "c" and the boxes show the empty record at 1. The edited word is
    // stored first, because its index changes with the insertion.
    if (!setorddata(current))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = wordStore.insertEmpty(current);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        storeFailed();
        return;
    }
    // Follows the store's insertion at the same index, since list rows and store records must stay
    // paired.
    ListBox1->insertItem(current, QString());
    ListBox1->setEnabled(true);
    CountWords();
    showWordCount();
    loadRecord(current);
    showorddata();
    ListBox1->setCurrentRow(current);
    Edit1->setFocus();
}

void TVeltoform::BitBtn1Click()
{
    if (!setorddata(current) || current >= ListBox1->count())
        return; // the new-word position has nothing to delete
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = wordStore.remove(current);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        storeFailed();
        return;
    }
    // takeItem hands the item over to the caller, so it is deleted here.
    delete ListBox1->takeItem(current);
    CountWords();
    showWordCount();
    changed = true;
    // current stays put and now points at the word that followed. When the last word was removed
    // it equals the list's length, which is the new-word position.
    loadRecord(current);
    showorddata();
    ListBox1->setCurrentRow(current < ListBox1->count() ? current : -1);
    Edit1->setFocus();
}

// Shows the word picked in the list, after a mouse press (key 0) or a key release. By then the
// list has already moved its mark, while current still names the word in the boxes; so the boxes
// are stored under current before it is changed.
void TVeltoform::ListBox1KeyUp(int key)
{
    if (!setorddata(current)) {
        if (!closedDown) // the word that could not be stored stays the one being edited
            ListBox1->setCurrentRow(current < ListBox1->count() ? current : -1);
        return;
    }
    // With no row marked currentRow is -1, and the first record is shown instead.
    current = std::max(0, ListBox1->currentRow());
    loadRecord(current);
    showorddata();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
        Edit1->setFocus();
    stopPlayback();
}

// ---- The field boxes ----

bool TVeltoform::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListBox1 && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Held arrow keys send repeated releases. Only the real one counts, so the store is not
        // written and read for each row passed.
        if (!key->isAutoRepeat())
            ListBox1KeyUp(key->key());
        // The list must still get the key itself.
        return false;
    }
    const int field = watched == Edit1 ? fieldWord
        : watched == Edit2             ? fieldClue
        : watched == Edit3             ? fieldExtra
        : watched == Edit6             ? fieldTip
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
        // True from there swallows the key, so the box never sees it.
        return fieldKeyPress(field, static_cast<QKeyEvent *>(event));
    default:
        break;
    }
    return false;
}

void TVeltoform::fieldEnter(int field)
{
    // Pointers to members, indexed by the field ids 1 to 4. Entry 0 is null and is not reached,
    // because eventFilter returns before this for other widgets.
    static const std::array<QLineEdit * TVeltoform::*, 5> boxes = {
        nullptr, &TVeltoform::Edit1, &TVeltoform::Edit2, &TVeltoform::Edit3, &TVeltoform::Edit6};
    activeField = field;
    // The yardstick for whether the field was edited. Code that fills the focused box itself must
    // renew it, because no focus event comes then.
    textAtEnter = (this->*boxes[field])->text();
}

void TVeltoform::fieldExit(int field)
{
    if (field == fieldWord) {
        Edit1Exit();
        return;
    }
    const QLineEdit *box = field == fieldClue ? Edit2 : field == fieldExtra ? Edit3 : Edit6;
    // Compares only the start and the end, so a text typed and then put back does not count as a
    // change.
    if (box->text() != textAtEnter)
        changed = true;
}

// Runs when the focus leaves the word box. A new word is first checked against those in the store,
// then the list item for current is added or renamed. The store itself is not written here; that
// waits for the next setorddata.
void TVeltoform::Edit1Exit()
{
    const QString word = Edit1->text();
    const bool othersEmpty = Edit2->text().isEmpty() && Edit3->text().isEmpty()
        && Edit6->text().isEmpty() && Edit4->text().isEmpty() && Edit5->text().isEmpty();
    // Only a word with nothing else filled in is checked, so a finished record does not raise the
    // question each time its word box is left.
    if (!word.isEmpty() && othersEmpty) {
        // One pass over the store finds every earlier copy of the word.
        for (int i : wordStore.indexesOfWord(word, ListBox1->count())) {
            if (i == current)
                continue;
            // Asked for each copy found until the teacher chooses to change the word. Then the
            // method ends early, and the list is left as it was until the word box is left again.
            const bool change = prompts->changeDuplicate(word);
            if (closedDown)
                return;
            if (change) {
                Edit1->setFocus();
                // After the box has finished losing the focus, which clears a selection.
                QTimer::singleShot(0, Edit1, [box = Edit1] { box->selectAll(); });
                return;
            }
            Edit2->setFocus();
        }
    }
    if (word != textAtEnter)
        changed = true;
    if (current >= ListBox1->count()) {
        // A word box left empty at the new-word position lists nothing: there is no word yet.
        if (!word.isEmpty()) {
            // After this current is inside the list, so leaving the box a second time renames the
            // item and adds no second one.
            ListBox1->setEnabled(true);
            ListBox1->addItem(word);
        }
    } else {
        ListBox1->item(current)->setText(word);
    }
    CountWords();
    showWordCount();
}

// Lets Enter walk through the boxes and keeps the other fields closed while there is no word.
// Returns true when the key is used up. Keys without text, such as arrows and Shift, and Tab in
// both directions go on to the box untouched.
bool TVeltoform::fieldKeyPress(int field, QKeyEvent *key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool typed = enter || !key->text().isEmpty();
    if (!typed || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    const bool wordEmpty = Edit1->text().isEmpty();
    if (field == fieldWord) {
        if (enter && !wordEmpty) {
            Edit2->setFocus();
            return true;
        }
        return false;
    }
    if (wordEmpty) {
        Edit1->setFocus(); // a record begins with its word
        return true;
    }
    if (!enter)
        return false;
    // The last step of the walk: word, clue, extra information, tip, and from the tip on to the
    // next word.
    if (field == fieldClue)
        Edit3->setFocus();
    else if (field == fieldExtra)
        Edit6->setFocus();
    else
        Button1Click();
    return true;
}

void TVeltoform::refuseCharacter(QChar c)
{
    QApplication::beep();
    statusBar()->showMessage(refusalHint(c), hintMilliseconds);
}

// ---- Saving, new, open ----

bool TVeltoform::focusedFieldChanged() const
{
    // changed is set only when a box is left. An edit in the box that still has the focus, as
    // after a shortcut or a tool button, would go unnoticed without this.
    const QWidget *focused = QApplication::focusWidget();
    for (const QLineEdit *box : {Edit1, Edit2, Edit3, Edit6}) {
        if (focused == box)
            return box->text() != textAtEnter;
    }
    return false;
}

// Tells whether a command that would drop the present exercise can go on: nothing is unsaved, the
// teacher gives the changes up, or they were saved. False keeps everything as it is.
bool TVeltoform::goahead()
{
    if (!changed && !focusedFieldChanged())
        return true;
    prompts->beep();
    switch (prompts->askSaveChanges(QStringLiteral("      Spara gjorda ändringar?"))) {
    case EditorPrompts::Answer::No:
        // The changes are given up, so the pending command goes on without saving.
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
    return saveAs(chosen);
}

QList<WordRecord> TVeltoform::recordsAsShown() const
{
    QList<WordRecord> records = wordStore.records();
    // The shown record replaces the stored one, because the write to the store may have failed
    // just before. At the new-word position it is added, but only when it holds something.
    if (current < records.size())
        records[current] = record;
    else if (record != WordRecord{})
        records.append(record);
    return records;
}

bool TVeltoform::saveAs(const QString &path)
{
    SaveRequest request;
    request.filnamn = path;
    request.skipExistingCheck = skipExistingCheck;
    request.records = recordsAsShown();
    request.flags = flags;
    request.arkivdir = globvar.arkivdir;
    request.wordCount = words;
    const SaveResult result = spara(request, exercise, options, *prompts);
    // The question dialogs inside spara can outlast the window; after that neither the store nor
    // the boxes may be touched.
    if (closedDown)
        return result.written;
    if (result.reachedWriting) {
        globvar.savedir = QFileInfo(result.fileName).absolutePath();
        if (result.written) {
            fileName = result.fileName;
            changed = false;
            // The store takes over the records exactly as spara returned them, so that it matches
            // the file just written.
            if (!wordStore.reset(result.storeRecords))
                storeFailed();
            // Saving leaves out records with nothing in them; the list follows the store, and the
            // word shown stays the same word.
            int kept = 0;
            // Counts the records before current that survive the save. With "a", an empty record,
            // "b", "c" and current at 3, kept is 2, which is where "c" stands in the new list.
            for (int i = 0; i < std::min<int>(current, request.records.size()); ++i)
                kept += request.records[i] != WordRecord{};
            fillListFromStore();
            current = std::min<int>(kept, ListBox1->count());
            loadRecord(current);
            showorddata();
            ListBox1->setCurrentRow(current < ListBox1->count() ? current : -1);
            // What the focused box holds is saved now: it is no longer an unsaved edit.
            for (const QLineEdit *box : {Edit1, Edit2, Edit3, Edit6}) {
                if (box == QApplication::focusWidget())
                    textAtEnter = box->text();
            }
        }
        setWindowTitle(titlePrefix + result.fileName);
    }
    return result.written;
}

void TVeltoform::Sparavning1Click()
{
    setorddata(current); // a failure is told; the save takes the record from the boxes
    // An exercise that already has a file is saved over it without the question whether to replace
    // it. An unnamed one must get a name first, and then the question is wanted.
    skipExistingCheck = fileName != unnamedExercise;
    if (skipExistingCheck) {
        saveAs(fileName);
        return;
    }
    const QString chosen = prompts->chooseSaveFile(globvar.exerciseFolder(), proposedSaveName);
    if (!chosen.isEmpty())
        saveAs(chosen);
}

void TVeltoform::Sparasom1Click()
{
    setorddata(current); // a failure is told; the save takes the record from the boxes
    // The teacher may pick any existing file here, so the check stays on even when the exercise
    // has a name.
    skipExistingCheck = false;
    const QString chosen = prompts->chooseSaveFile(globvar.exerciseFolder(), proposedSaveName);
    if (!chosen.isEmpty())
        saveAs(chosen);
}

// Resets only the values in memory. The store, the list and the boxes still hold the old exercise
// afterwards, and the callers have to empty or refill them.
void TVeltoform::newExerciseDefaults()
{
    exercise = ExerciseSettings::editorDefaults(globvar.basefont);
    record = WordRecord{};
    words = 0;
    current = 0;
    changed = false;
}

void TVeltoform::Nyvning1Click()
{
    // The order is needed: the boxes go into record before goahead, whose save takes the record
    // from there, and closedDown is tested last because the question may have outlasted the
    // window.
    if (!setorddata(current) || !goahead() || closedDown)
        return;
    fileName = unnamedExercise;
    proposedSaveName.clear();
    setTitle();
    ListBox1->clear();
    ListBox1->setEnabled(false);
    if (!wordStore.reset())
        storeFailed();
    newExerciseDefaults();
    setfonts();
    // record was emptied by newExerciseDefaults, so this clears the boxes, sets their normal
    // limits and removes the preview.
    showorddata();
    showWordCount();
    Edit1->setFocus();
    textAtEnter = Edit1->text();
    // Must come last. Clearing the boxes fires textChanged and with it liveovn, and moving the
    // focus can make fieldExit set changed; this undoes both.
    deadovn();
}

// Reads either kind of exercise file into exercise and the store. False means that the file was
// refused or that the store could not be filled. refusal carries the reader's reason and can be
// empty, in which case the caller shows its plain message alone.
bool TVeltoform::readChosenFile(const QString &path, QString *refusal)
{
    if (isDosExercise(path)) {
        // The settings passed in are the defaults the caller has just set.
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
    // The store is filled only after a successful read, so a refused file leaves the earlier words
    // in it for the caller to clear.
    return read.read && wordStore.reset(read.records);
}

void TVeltoform::Hmtavning1Click()
{
    if (!setorddata(current) || !goahead() || closedDown)
        return;
    const QString path = prompts->chooseOpenFile(globvar.exerciseFolder());
    if (path.isEmpty() || closedDown)
        return;
    const QFileInfo info(path);
    globvar.opendir = info.absolutePath();
    // Everything before the first dot: "djur.ny.abc" proposes "djur".
    proposedSaveName = info.fileName().section(u'.', 0, 0);
    // Set before any word is shown, because updatebutts looks for pictures in the folder of
    // fileName.
    fileName = path;
    newExerciseDefaults();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString refusal;
    const bool ok = readChosenFile(path, &refusal);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // The old exercise was given up before the reading began, so its words must not stay
        // behind in the store, the list or the boxes.
        wordStore.reset();
        fillListFromStore();
        clearRecordBoxes();
        prompts->beep();
        const QString cannotOpen = QStringLiteral("Kan inte öppna filen");
        prompts->inform(refusal.isEmpty() ? cannotOpen : cannotOpen + u'\r' + refusal);
        fileName = unnamedExercise;
        setTitle();
        // After clearRecordBoxes, whose cleared boxes enable the commands again through liveovn.
        deadovn();
        return;
    }
    setfonts();
    for (QAction *a : {Sparavning1, Sparasom1, Introduktionstext1, Font1, Instllningar2})
        a->setEnabled(true);
    // The list comes before the boxes, since liveovn runs when the boxes change and enables
    // printing only if words has been counted.
    fillListFromStore();
    current = 0;
    loadRecord(0);
    showorddata();
    ListBox1->setCurrentRow(ListBox1->count() > 0 ? 0 : -1);
    Edit1->setFocus();
    // After setFocus: a clue box that loses the focus there holds the new text, differs from
    // textAtEnter and sets changed, though nothing was edited.
    changed = false;
    // Needed when Edit1 had the focus all along, as no fieldEnter comes then.
    textAtEnter = Edit1->text();
    setTitle();
}

void TVeltoform::setTitle()
{
    setWindowTitle(titlePrefix + fileName);
}

// ---- Settings, font, introduction ----

void TVeltoform::Instllningar2Click()
{
    if (!setorddata(current))
        return;
    // Both switches are set from whether any word has a clue or a tip. This happens before the
    // copy in before is taken, so these two settings alone do not count as a change by the
    // teacher.
    const auto [anyClue, anyTip] = wordStore.scanClueAndTip();
    exercise.showClues = anyClue;
    exercise.allowTips = anyTip;
    CountWords();
    const SettingsView view{QFileInfo(fileName).fileName(), words, anyClue, anyTip};
    // Changed settings are unsaved work too, so that closing asks before they are lost.
    const ExerciseSettings before = exercise;
    if (prompts->editSettings(exercise, view) && !closedDown && exercise != before)
        changed = true;
}

void TVeltoform::Introduktionstext1Click()
{
    if (!setorddata(current))
        return;
    const QString before = exercise.intro;
    introbox->load(before, exercise.usesExerciseFont(u'I') ? exercise.fontName : globvar.basefont);
    if (introbox->exec() != QDialog::Accepted || closedDown)
        return;
    exercise.intro = introbox->text();
    if (exercise.intro != before)
        changed = true;
}

void TVeltoform::Font1Click()
{
    if (!setorddata(current))
        return;
    const QString nameBefore = exercise.fontName;
    const QString placesBefore = exercise.fontPlaces;
    fontbox->load(exercise.fontName, exercise.fontPlaces);
    if (fontbox->exec() != QDialog::Accepted || closedDown)
        return;
    exercise.fontPlaces = fontbox->places();
    exercise.fontName = fontbox->chosenFont();
    // The dialog can be accepted with nothing altered, so both values are compared before the work
    // is marked as unsaved.
    if (exercise.fontName != nameBefore || exercise.fontPlaces != placesBefore)
        changed = true;
    setfonts();
}

void TVeltoform::setfonts()
{
    // Picks the face for one place: the exercise font where the settings ask for it, the base font
    // elsewhere. If only L is chosen, the clue box alone gets the exercise font.
    const auto apply = [this](QWidget *w, QChar place) {
        QFont font(exercise.usesExerciseFont(place) ? exercise.fontName : globvar.basefont);
        font.setPointSize(12);
        if (w->font() != font)
            w->setFont(font); // a new font lays a long word list out again
    };
    apply(Edit1, u'O');
    apply(ListBox1, u'O');
    apply(Edit2, u'L');
    apply(Edit3, u'M');
    apply(Edit6, u'T');
}

// ---- Enabling ----

void TVeltoform::deadovn()
{
    changed = false;
    for (QAction *a : {Sparavning1, Sparasom1, Skrivut1})
        a->setEnabled(false);
    for (QWidget *w :
         std::initializer_list<QWidget *>{saveButton, printButton, BitBtn1, BitBtn2, BitBtn3})
        w->setEnabled(false);
}

void TVeltoform::liveovn()
{
    for (QAction *a : {Sparavning1, Sparasom1})
        a->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{saveButton, BitBtn1, BitBtn2, BitBtn3})
        w->setEnabled(true);
    // words counts the words in the list, so text that stands only in the word box does not yet
    // enable printing.
    if (words > 0) {
        Skrivut1->setEnabled(true);
        printButton->setEnabled(true);
    }
}

// ---- Sound and picture ----

void TVeltoform::updatebutts()
{
    BitBtn6->setEnabled(!Edit4->text().isEmpty());
    BitBtn9->setEnabled(!Edit4->text().isEmpty());
    BitBtn7->setEnabled(!Edit5->text().isEmpty());
    // Called on every change of word, so the picture is searched for and loaded only when the path
    // differs from the last one handled.
    if (record.pictureFile == lastShownPicture)
        return;
    QString found;
    if (!record.pictureFile.isEmpty()) {
        const QString name = fileNameOf(record.pictureFile);
        // Tried in order: the stored path, the exercise's own folder by file name, and the
        // archive's picture folder. An exercise moved from another computer can so find its
        // pictures though the stored path is no longer valid. An unnamed exercise has no folder to
        // look in.
        if (QFileInfo(record.pictureFile).isFile())
            found = record.pictureFile;
        else if (fileName != unnamedExercise)
            found = findMediaFile(QFileInfo(fileName).absolutePath(), name);
        if (found.isEmpty())
            found = findMediaFile(globvar.arkivdir + QStringLiteral("Bilder"), name);
    }
    QPixmap picture;
    // A file that is found but cannot be loaded as a picture ends in the other branch, and the
    // panel's text shows.
    if (!Edit5->text().isEmpty() && !found.isEmpty() && picture.load(found)) {
        previewImage->setPixmap(picture);
        previewImage->show();
    } else {
        previewImage->clear();
        previewImage->hide();
    }
    // Set even when no picture was found, so a missing file is not searched for again until the
    // path changes.
    lastShownPicture = record.pictureFile;
}

void TVeltoform::stopPlayback()
{
    // sound stays null until the first time something is played.
    if (sound && sound->isPlaying(SoundPort::Channel::Word))
        sound->stop(SoundPort::Channel::Word);
    // Without this the timer would go on polling after the sound was stopped by hand.
    soundWatch->stop();
    BitBtn9->setText(QStringLiteral("Spela"));
}

void TVeltoform::BitBtn9Click()
{
    // The same button stops a sound that is playing, which its caption "Stop" announces.
    if (sound && sound->isPlaying(SoundPort::Channel::Word)) {
        stopPlayback();
        return;
    }
    if (!QFileInfo(record.soundFile).isFile())
        return; // nothing is played and the caption stays
    if (!sound)
        sound = new QtSoundPort(this); // made when first needed: it starts the sound system
    sound->play(SoundPort::Channel::Word, record.soundFile);
    BitBtn9->setText(QStringLiteral("Stop"));
    soundWatch->start();
}

void TVeltoform::addMedia(MediaKind kind)
{
    // The texts are stored before the dialog opens. A failed write ends the command here, as does
    // a window already closed.
    if (!setorddata(current))
        return;
    // A sound or picture belongs to a word, so an empty word box gets the focus and no file is
    // asked for.
    if (Edit1->text().isEmpty()) {
        Edit1->setFocus();
        return;
    }
    const bool isSound = kind == MediaKind::Sound;
    // arkivdir is joined to the folder name without a separator and so must end with one.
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
            (isSound ? Edit4 : Edit5)->setText(fileNameOf(path).toUpper());
            // The first write, before the dialog, knew nothing of the new path; this one puts it
            // into the store. A failure is told there, and the path stays in record for the next
            // write.
            setorddata(current);
        }
    }
    updatebutts();
    if (isSound)
        stopPlayback();
}

void TVeltoform::removeMedia(MediaKind kind)
{
    if (!setorddata(current))
        return;
    const bool isSound = kind == MediaKind::Sound;
    // Tested before the path is cleared, so pressing the button for a word without a file marks
    // nothing as changed.
    if (!(isSound ? record.soundFile : record.pictureFile).isEmpty())
        changed = true; // so that closing asks before the removal is lost
    (isSound ? Edit4 : Edit5)->clear();
    (isSound ? record.soundFile : record.pictureFile).clear();
    // The path is now gone from record and the box. The store follows at the next setorddata,
    // which the commands that leave the word begin with.
    updatebutts();
    if (isSound)
        stopPlayback();
}

void TVeltoform::BitBtn4Click()
{
    addMedia(MediaKind::Sound);
}

void TVeltoform::BitBtn5Click()
{
    addMedia(MediaKind::Picture);
}

void TVeltoform::BitBtn6Click()
{
    removeMedia(MediaKind::Sound);
}

void TVeltoform::BitBtn7Click()
{
    removeMedia(MediaKind::Picture);
}

// ---- Help, later features, closing ----

void TVeltoform::showHelp(int topic)
{
    // Help asked for from a modal dialog would be blocked by that dialog; it is then modal itself,
    // above the dialog, until the teacher closes it.
    const QWidget *modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted =
        modal && modal != helpWindow ? Qt::ApplicationModal : Qt::NonModal;
    if (helpWindow->windowModality() != wanted) {
        // Qt lets a new modality take effect only once a visible window has been hidden and shown
        // again.
        helpWindow->hide();
        helpWindow->setWindowModality(wanted);
    }
    helpWindow->showTopic(topic);
}

void TVeltoform::comesLater(const QString &what)
{
    prompts->inform(what + QStringLiteral(" kommer i en senare version av Veltrako."));
}

void TVeltoform::closeEvent(QCloseEvent *event)
{
    // When closeDown has already run there is nothing left to save or ask about, and the event is
    // simply accepted.
    if (!closedDown) {
        setorddata(current); // a failure is told; saving on the way out takes the boxes' record
        // Cancel, or a save that did not succeed, keeps the window open with all work in place.
        if (!goahead()) {
            event->ignore();
            return;
        }
        closeDown();
    }
    event->accept();
}

void TVeltoform::closeDown()
{
    // Reached both from closeEvent and from the destructor; the second call does nothing.
    if (closedDown)
        return;
    // Set before anything is taken down, so that code still waiting in a dialog finds it when the
    // dialog returns and leaves the store alone.
    closedDown = true;
    if (sound)
        sound->stop(SoundPort::Channel::Word);
    helpWindow->close();
    closeDownEditorFiles(globvar);
    // A normal close leaves no working files behind. Words found in the store at the next start
    // therefore mean that a session ended without coming here.
    wordStore.removeFiles();
    programFont.release();
}
