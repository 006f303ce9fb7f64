/*
 * Three dialogs for an exercise's settings, its font and its introduction text. Each is filled by
 * load before it is shown and read back afterwards: Tinst through store, Tgetfont through places,
 * with the face kept in chosen, and Tintro through text. None of them asks on reading how it was
 * closed, so a caller must read only after "Ok" if cancelling is to change nothing. They share the
 * button row from dialogButtons, whose help button is passed on as helpRequested. Tintro also
 * checks its text at every change, while the others limit the input by their widgets.
 */
#include "settingsdialogs.h"

#include "dialogs.h"
#include "fieldtext.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace veltrako {

namespace {

// ok and cancel are references to the caller's pointers, which are set only by this call, so
// anything that uses the buttons must come after it. The row has no parent yet; the caller puts it
// in its own layout.
QHBoxLayout *dialogButtons(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel, int helpTopic,
                           const std::function<void(int)> &help)
{
    auto *row = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("Ok"), dialog);
    cancel = new QPushButton(QStringLiteral("Avbryt"), dialog);
    auto *helpButton = new QPushButton(QStringLiteral("Hjälp"), dialog);
    ok->setDefault(true);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addWidget(helpButton);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // help is captured by value: the callers pass a lambda, and the std::function made from it is
    // gone long before the button is clicked.
    QObject::connect(helpButton, &QPushButton::clicked, dialog,
                     [help, helpTopic] { help(helpTopic); });
    return row;
}

// QSpinBox draws a value outside the range to the nearest end, so in a box from 5 to 999 a loaded
// 3 is shown as 5 and read back as 5.
QSpinBox *spinBox(int low, int high, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setRange(low, high);
    return box;
}

} // namespace

// ---- Tinst ----

Tinst::Tinst(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    exerciseLabel = new QLabel(this);
    layout->addWidget(exerciseLabel);

    auto *numbers = new QFormLayout;
    wordsBox = spinBox(5, 999, this);
    attemptsBox = spinBox(1, 5, this);
    goalBox = spinBox(25, 100, this);
    numbers->addRow(QStringLiteral("antal ord per övning"), wordsBox);
    numbers->addRow(QStringLiteral("antal försök per ord"), attemptsBox);
    numbers->addRow(QStringLiteral("mål, procent rätta svar"), goalBox);
    layout->addLayout(numbers);

    showFirstBox = new QCheckBox(QStringLiteral("visa första"), this);
    showCluesBox = new QCheckBox(QStringLiteral("visa ledtrådar"), this);
    showLengthBox = new QCheckBox(QStringLiteral("visa ordets längd"), this);
    allCapitalsBox = new QCheckBox(QStringLiteral("alla tecken stora"), this);
    allowTipsBox = new QCheckBox(QStringLiteral("tillåt tips"), this);
    for (QCheckBox *box : {showFirstBox, showCluesBox, showLengthBox, allCapitalsBox, allowTipsBox})
        layout->addWidget(box);
    auto *lockPanel = new QGroupBox(this);
    auto *lockLayout = new QVBoxLayout(lockPanel);
    lockedBox = new QCheckBox(QStringLiteral("lås inställningar"), lockPanel);
    lockLayout->addWidget(lockedBox);
    layout->addWidget(lockPanel);

    auto *groups = new QHBoxLayout;
    auto *draw = new QGroupBox(QStringLiteral("Dra orden"), this);
    auto *drawLayout = new QVBoxLayout(draw);
    // These two exclude each other as children of the same group box, so store needs to ask only
    // sortedButton.
    randomButton = new QRadioButton(QStringLiteral("slumpmässigt"), draw);
    sortedButton = new QRadioButton(QStringLiteral("sorterat"), draw);
    drawLayout->addWidget(randomButton);
    drawLayout->addWidget(sortedButton);
    groups->addWidget(draw);
    auto *pressure = new QGroupBox(QStringLiteral("Tidspress"), this);
    auto *pressureLayout = new QVBoxLayout(pressure);
    // The ids 0 to 3 are the timePressure values that load and store use, so the order of speeds
    // must not change without them.
    pressureGroup = new QButtonGroup(this);
    const QStringList speeds = {QStringLiteral("av"), QStringLiteral("långsam"),
                                QStringLiteral("medelsnabb"), QStringLiteral("snabb")};
    for (int i = 0; i < speeds.size(); ++i) {
        auto *button = new QRadioButton(speeds[i], pressure);
        pressureGroup->addButton(button, i);
        pressureLayout->addWidget(button);
    }
    groups->addWidget(pressure);
    layout->addLayout(groups);

    layout->addLayout(
        dialogButtons(this, okButton, cancelButton, 7, [this](int t) { emit helpRequested(t); }));
    makeFixedDialog(this, QStringLiteral("Inställningar"));
}

void Tinst::load(const ExerciseSettings &s, const SettingsView &view)
{
    exerciseLabel->setText(QStringLiteral("Övning: ") + view.exerciseName);
    // The number comes from view and not from s.wordsPerExercise, though store writes the box back
    // to that field.
    wordsBox->setValue(view.wordCount);
    attemptsBox->setValue(s.attemptsPerWord);
    goalBox->setValue(s.goalPercent);
    showFirstBox->setChecked(s.showFirst);
    showCluesBox->setChecked(s.showClues);
    showLengthBox->setChecked(s.showLength);
    allCapitalsBox->setChecked(s.allCapitals);
    allowTipsBox->setChecked(s.allowTips);
    lockedBox->setChecked(s.locked);
    (s.sortedDraw ? sortedButton : randomButton)->setChecked(true);
    // A value outside the four speeds goes to the nearest: 7 checks "snabb" and -1 checks "av".
    if (QAbstractButton *b = pressureGroup->button(std::clamp(s.timePressure, 0, 3)))
        b->setChecked(true);
    // Only disabled, not unchecked: the saved tick stays and goes back through store even when the
    // exercise has no clue or tip.
    showCluesBox->setEnabled(view.hasClue);
    allowTipsBox->setEnabled(view.hasTip);
    okButton->setFocus();
}

// Overwrites the fields of the caller's s that have a widget here, including those whose box is
// disabled.
void Tinst::store(ExerciseSettings &s) const
{
    s.wordsPerExercise = wordsBox->value();
    s.attemptsPerWord = attemptsBox->value();
    s.goalPercent = goalBox->value();
    s.showFirst = showFirstBox->isChecked();
    s.showClues = showCluesBox->isChecked();
    s.showLength = showLengthBox->isChecked();
    s.allCapitals = allCapitalsBox->isChecked();
    s.allowTips = allowTipsBox->isChecked();
    s.locked = lockedBox->isChecked();
    s.sortedDraw = sortedButton->isChecked();
    // checkedId is -1 when no button is checked, which is stored as 0, "av".
    s.timePressure = std::max(0, pressureGroup->checkedId());
}

// ---- Tgetfont ----

Tgetfont::Tgetfont(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QHBoxLayout(this);
    fontList = new QListWidget(this);
    fontList->setMinimumSize(220, 300);
    layout->addWidget(fontList);

    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Exempel:"), this));
    sample = new QLineEdit(this);
    sample->setReadOnly(true);
    sample->setMinimumWidth(260);
    right->addWidget(sample);
    auto *places = new QGroupBox(QStringLiteral("Använd fonten i:"), this);
    auto *placesLayout = new QVBoxLayout(places);
    // In step with allFontPlaces: load and places pair box i with letter i, so the two orders must
    // be changed together.
    const QStringList names = {QStringLiteral("Ord"), QStringLiteral("Ledtråd"),
                               QStringLiteral("Extra-info"), QStringLiteral("Tips text"),
                               QStringLiteral("Introduktionstext")};
    for (int i = 0; i < 5; ++i) {
        placeBoxes[i] = new QCheckBox(names[i], places);
        placesLayout->addWidget(placeBoxes[i]);
    }
    right->addWidget(places);
    right->addStretch();
    right->addLayout(
        dialogButtons(this, okButton, cancelButton, 25, [this](int t) { emit helpRequested(t); }));
    layout->addLayout(right);

    // Both signals are needed: the arrow keys change the current row without a click, and a click
    // on the row that is already current sends no currentTextChanged.
    connect(fontList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { choose(item->text()); });
    // The text is empty when no row is current, and that must not replace the chosen face.
    connect(fontList, &QListWidget::currentTextChanged, this, [this](const QString &face) {
        if (!face.isEmpty())
            choose(face);
    });
    makeFixedDialog(this, QStringLiteral("Välj font"));
}

// Four names are left out by exact match, so "Courier" goes but "Courier New" stays. Sorting
// ignores case, so small letters do not end up after all the capitals.
QStringList Tgetfont::listedFaces(const QStringList &families)
{
    static const QStringList left = {QStringLiteral("System"), QStringLiteral("Terminal"),
                                     QStringLiteral("Courier"), QStringLiteral("Fixedsys")};
    QStringList faces;
    for (const QString &f : families) {
        if (!left.contains(f))
            faces << f;
    }
    faces.sort(Qt::CaseInsensitive);
    return faces;
}

// Does not move the list's selection, so the list's own signals can call it without going round in
// a circle.
void Tgetfont::choose(const QString &face)
{
    chosen = face;
    sample->setText(face);
    QFont font(face);
    font.setPointSize(14);
    sample->setFont(font);
}

void Tgetfont::load(const QString &fontName, const QString &fontPlaces)
{
    // fontPlaces is a set of letters in any order; a place is ticked when its letter occurs in it.
    for (int i = 0; i < 5; ++i)
        placeBoxes[i]->setChecked(fontPlaces.contains(allFontPlaces[i]));
    // Holds the list's signals back until the method ends, so that filling it and selecting a row
    // do not reach choose. That is why choose is called by hand below.
    const QSignalBlocker blocker(fontList);
    fontList->clear();
    fontList->addItems(listedFaces(QFontDatabase::families()));
    // Set before the search: when the face is not in the list no row is selected, but chosen still
    // holds the saved name.
    chosen = fontName;
    const QList<QListWidgetItem *> found = fontList->findItems(fontName, Qt::MatchExactly);
    if (found.isEmpty())
        return;
    const int j = fontList->row(found.first());
    const int n = fontList->count();
    fontList->setCurrentRow(j);
    choose(fontName);
    int top = 0;
    // Aims to show the chosen face as the ninth row, with the ends of the list as exceptions. Of
    // 40 faces, row 20 gives top 12, row 5 gives 0 and row 35 gives 31. With fewer than nine faces
    // n - 9 is negative and top stays 0.
    if (j >= 9 && j <= n - 9)
        top = j - 8;
    else if (j > n - 9)
        top = std::max(0, n - 9);
    fontList->scrollToItem(fontList->item(top), QAbstractItemView::PositionAtTop);
}

// Gives the letters in the order of allFontPlaces, whatever order load received; no box ticked
// gives an empty string.
QString Tgetfont::places() const
{
    QString letters;
    for (int i = 0; i < 5; ++i) {
        if (placeBoxes[i]->isChecked())
            letters += allFontPlaces[i];
    }
    return letters;
}

// ---- Tintro ----

Tintro::Tintro(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setFixedSize(460, 140);
    // Tab moves on to the next widget instead of going into the text.
    Memo1->setTabChangesFocus(true);
    Memo1->installEventFilter(this);
    layout->addWidget(Memo1, 0, Qt::AlignHCenter);
    hint = new QLabel(this);
    layout->addWidget(hint);
    charButton = new QPushButton(QStringLiteral("Välj bokstav / tecken"), this);
    layout->addWidget(charButton, 0, Qt::AlignLeft);
    layout->addLayout(
        dialogButtons(this, okButton, cancelButton, 5, [this](int t) { emit helpRequested(t); }));
    // Undoes the default set by dialogButtons, so that Enter does not close the dialog through
    // "Ok". Auto-default goes too, because Qt can turn such a button into the default again when
    // it takes the focus.
    okButton->setDefault(false);
    okButton->setAutoDefault(false);
    connect(charButton, &QPushButton::clicked, this, &Tintro::characterPickerRequested);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &Tintro::checkText);
    makeFixedDialog(this, QStringLiteral("Introduktionstext"));
}

// Returning true swallows the key before Memo1 sees it. Only typed line breaks are stopped here;
// pasted text is looked at in checkText.
bool Tintro::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true; // the introduction is one line in the exercise file
    }
    return QDialog::eventFilter(watched, event);
}

// Runs after the text has changed, so refusing means putting accepted back. accepted moves forward
// only when a change passes both the length and the character test; otherwise the reason stands in
// hint until the next change that passes.
void Tintro::checkText()
{
    if (checking)
        return;
    const QString now = Memo1->toPlainText();
    QString why;
    if (now.size() > maxLength)
        why = QStringLiteral("Introduktionstexten får vara högst %1 tecken.").arg(maxLength);
    else if (const std::optional<QChar> c = addedRefusedCharacter(accepted, now, FieldKind::Intro))
        why = refusalHint(*c);
    if (why.isEmpty()) {
        accepted = now;
        hint->clear();
        return;
    }
    // Put the last good text back with the caret where the refused input began.
    const int caret = std::min<int>(Memo1->textCursor().position(), int(accepted.size()));
    // setPlainText sends textChanged and so calls this method again; the flag makes that inner
    // call return at once.
    checking = true;
    Memo1->setPlainText(accepted);
    QTextCursor cursor = Memo1->textCursor();
    cursor.setPosition(std::min<int>(caret, int(accepted.size())));
    Memo1->setTextCursor(cursor);
    checking = false;
    hint->setText(why);
    QApplication::beep();
}

void Tintro::load(const QString &intro, const QString &face)
{
    QFont font(face);
    font.setPointSize(12);
    Memo1->setFont(font);
    // The loaded text is taken as it is, without the tests in checkText, and becomes the text that
    // later refusals go back to.
    checking = true;
    Memo1->setPlainText(intro);
    checking = false;
    accepted = intro;
    hint->clear();
    Memo1->moveCursor(QTextCursor::End);
    Memo1->setFocus();
}

// A refused change has been put back before checkText returns, so it does not turn up here.
QString Tintro::text() const
{
    return Memo1->toPlainText();
}

} // namespace veltrako
