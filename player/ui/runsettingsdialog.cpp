/*
 * Lets the learner adjust an exercise's settings before a run, in a modal dialog with fixed
 * positions. One call to confirmSettings does a whole round: it forces the settings to the mode,
 * loads them into the controls, sets which controls are enabled, waits for the learner and stores
 * the values only on "Ok". The enabled state is shared by three methods that overwrite one
 * another, so their order decides the outcome. The dialog can be used again, since each round sets
 * the values, the lock and its colours afresh.
 */
#include "runsettingsdialog.h"

#include "helpwindow.h"
#include "numberbox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

QSpinBox *numberField(QWidget *parent, int y, int minimum, int maximum)
{
    QSpinBox *field = newNumberBox(minimum, maximum, parent);
    field->setGeometry(16, y, 60, 24);
    return field;
}

QLabel *caption(QWidget *parent, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, parent);
    // The caller passes the y of the field beside it; the 4 pixels bring the text down towards the
    // middle of the 24 pixel high field.
    label->move(x, y + 4);
    label->adjustSize();
    return label;
}

// Each button's id is its index in items, which load and store rely on: reordering the items
// changes what a stored number means. The button group is handed back through group and belongs to
// the box.
QGroupBox *radioGroup(QWidget *parent, const QString &title, const QStringList &items, QRect place,
                      QButtonGroup *&group)
{
    auto *box = new QGroupBox(title, parent);
    box->setGeometry(place);
    group = new QButtonGroup(box);
    int y = 22;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], box);
        button->move(10, y);
        y += 20;
        group->addButton(button, i);
    }
    return box;
}

} // namespace

RunSettingsDialog::RunSettingsDialog(HelpWindow *help, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Inställningar"));
    setFixedSize(353, 378);

    exerciseNameLabel = new QLabel(this);
    exerciseNameLabel->setGeometry(16, 10, 220, 20);
    wordCountField = numberField(this, 38, 5, 999);
    caption(this, QStringLiteral("antal ord per övning"), 85, 38);
    attemptsField = numberField(this, 71, 1, 5);
    // Kept in a member, as the mode's mask can disable it together with its field.
    attemptsCaption = caption(this, QStringLiteral("antal försök per ord"), 85, 71);
    goalField = numberField(this, 104, 25, 100);
    caption(this, QStringLiteral("mål, procent rätta svar"), 85, 104);

    auto *checks = new QGroupBox(this);
    checks->setGeometry(15, 132, 169, 170);
    const QStringList checkTexts = {QStringLiteral("visa första"), QStringLiteral("visa ledtrådar"),
                                    QStringLiteral("visa ordets längd"),
                                    QStringLiteral("alla tecken stora"),
                                    QStringLiteral("tillåt tips")};
    // Pointers to the members, so the loop can create the boxes in place; the order must match
    // checkTexts.
    QCheckBox **boxes[] = {&showFirstBox, &showCluesBox, &showLengthBox, &allCapitalsBox,
                           &allowTipsBox};
    for (int i = 0; i < 5; ++i) {
        *boxes[i] = new QCheckBox(checkTexts[i], checks);
        (*boxes[i])->move(12, 14 + 30 * i);
    }

    wordOrderGroup = radioGroup(this, QStringLiteral("Dra orden"),
                                {QStringLiteral("slumpmässigt"), QStringLiteral("sorterat")},
                                QRect(199, 133, 138, 80), orderChoice);
    timePressureGroup = radioGroup(this, QStringLiteral("Tidspress"),
                                   {QStringLiteral("av"), QStringLiteral("långsam"),
                                    QStringLiteral("medelsnabb"), QStringLiteral("snabb")},
                                   QRect(199, 221, 138, 104), pressureChoice);
    // A change of choice toggles two buttons, the old one off and the new one on; only the second
    // is acted on. It also fires when load checks another button.
    connect(pressureChoice, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            timePressureChanged();
    });

    lockPanel = new QWidget(this);
    lockPanel->setGeometry(15, 311, 169, 50);
    // Without this the panel would not paint the background colour that showLock puts in its
    // palette.
    lockPanel->setAutoFillBackground(true);
    lockLabel = new QLabel(lockPanel);

    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setGeometry(247, 25, 90, 28);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *cancel = new QPushButton(QStringLiteral("Avbryt"), this);
    cancel->setGeometry(247, 56, 90, 28);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *helpButton = new QPushButton(QStringLiteral("Hjälp"), this);
    helpButton->setGeometry(247, 88, 90, 28);
    // The pointer is kept for the dialog's whole life, so the help window must outlive it.
    connect(helpButton, &QPushButton::clicked, this, [help] { help->showTopic(7); });
    pressHelpButtonOnF1(helpButton);
}

bool RunSettingsDialog::confirmSettings(ExerciseSettings &settings, const ModeOptionMask &mask,
                                        const QString &exerciseFileName)
{
    forceModeSettings(settings, mask);
    exerciseNameLabel->setText(QStringLiteral("Övning: ") + exerciseFileName);
    load(settings);
    // Called directly because idToggled stays silent when load picks the button that is already
    // checked.
    timePressureChanged(); // as loading the choice does; the lock and the mode then decide
    // Sets every control listed there, the tips box included, so it must come before the mask,
    // which then narrows what the lock left enabled.
    showLock(settings.locked);
    if (!settings.locked)
        enableByMask(mask);
    // "Avbryt" and Escape both end here, and the values in the controls are dropped.
    if (exec() != QDialog::Accepted)
        return false;
    store(settings);
    return true;
}

void RunSettingsDialog::load(const ExerciseSettings &s)
{
    wordCountField->setValue(s.wordsPerExercise);
    attemptsField->setValue(s.attemptsPerWord);
    goalField->setValue(s.goalPercent);
    showFirstBox->setChecked(s.showFirst);
    showCluesBox->setChecked(s.showClues);
    showLengthBox->setChecked(s.showLength);
    allCapitalsBox->setChecked(s.allCapitals);
    allowTipsBox->setChecked(s.allowTips);
    // Ids 0 and 1 both exist, so the pointer needs no check; the group is exclusive, so checking
    // one clears the other.
    orderChoice->button(s.sortedDraw ? 1 : 0)->setChecked(true);
    // button() gives null for an id outside 0 to 3; the choice then stays as it was, which on
    // first use means no button checked.
    if (QAbstractButton *pressure = pressureChoice->button(s.timePressure))
        pressure->setChecked(true);
}

void RunSettingsDialog::store(ExerciseSettings &s) const
{
    s.wordsPerExercise = wordCountField->value();
    s.attemptsPerWord = attemptsField->value();
    s.goalPercent = goalField->value();
    s.showFirst = showFirstBox->isChecked();
    s.showClues = showCluesBox->isChecked();
    s.showLength = showLengthBox->isChecked();
    s.allCapitals = allCapitalsBox->isChecked();
    // A ticked box that is disabled counts as off: tick tips, then choose "snabb", and false is
    // stored.
    s.allowTips = allowTipsBox->isChecked() && allowTipsBox->isEnabled();
    s.sortedDraw = orderChoice->checkedId() == 1;
    // checkedId is -1 when no button is checked; that is stored as 0, "av".
    s.timePressure = std::max(0, pressureChoice->checkedId());
}

void RunSettingsDialog::showLock(bool locked)
{
    QWidget *controls[] = {wordCountField, attemptsField,  goalField,        attemptsCaption,
                           showFirstBox,   showCluesBox,   showLengthBox,    allCapitalsBox,
                           allowTipsBox,   wordOrderGroup, timePressureGroup};
    for (QWidget *control : controls)
        control->setEnabled(!locked);
    lockLabel->setText(locked ? QStringLiteral("Inställningarna låsta")
                              : QStringLiteral("Inställningarna ej låsta"));
    // Starts from the dialog's own palette, so an unlocked exercise gets the normal background
    // back after a locked one turned it red.
    QPalette colours = palette();
    if (locked) {
        colours.setColor(QPalette::Window, Qt::red);
        colours.setColor(QPalette::WindowText, Qt::yellow);
    } else {
        colours.setColor(QPalette::WindowText, Qt::black);
    }
    lockPanel->setPalette(colours);
    lockLabel->setPalette(colours);
    // The label must have its new size before it is centred: 120 wide in the 169 wide panel gives
    // x = 84 - 60 = 24.
    lockLabel->adjustSize();
    lockLabel->move(lockPanel->width() / 2 - lockLabel->width() / 2,
                    lockPanel->height() / 2 - lockLabel->height() / 2);
}

// Word count and goal have no entry here, so they stay as showLock left them in every mode.
void RunSettingsDialog::enableByMask(const ModeOptionMask &mask)
{
    using namespace modeoption;
    attemptsField->setEnabled(mask[Attempts]);
    attemptsCaption->setEnabled(mask[Attempts]);
    showFirstBox->setEnabled(mask[ShowFirst]);
    showCluesBox->setEnabled(mask[ShowClues]);
    showLengthBox->setEnabled(mask[ShowLength]);
    allCapitalsBox->setEnabled(mask[AllCapitals]);
    allowTipsBox->setEnabled(mask[AllowTips]);
    wordOrderGroup->setEnabled(mask[WordOrder]);
    timePressureGroup->setEnabled(mask[TimePressure]);
}

void RunSettingsDialog::timePressureChanged()
{
    // Tips are no help against the clock: they go with time pressure off only.
    allowTipsBox->setEnabled(pressureChoice->checkedId() == 0);
}
