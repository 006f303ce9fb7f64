/*
 * Shows an exercise's settings in a modal dialog and writes the learner's changes back when "Ok"
 * is pressed. The constructor builds the controls once; confirmSettings then runs each round, from
 * forcing and loading the settings through enabling the controls to storing them. Numeric choices
 * travel as button ids, so the order of the radio buttons is part of the meaning of the settings.
 * Whether the tips box is enabled matters beyond its looks, because storing reads that state too.
 */
#include "tinst.h"

#include "helpwindow.h"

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
    auto *field = new QSpinBox(parent);
    // The range also bounds what load sets: a goal of 10 in the settings shows as 25, and "Ok"
    // then stores 25.
    field->setRange(minimum, maximum);
    field->setGeometry(16, y, 60, 24);
    return field;
}

QLabel *caption(QWidget *parent, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, parent);
    label->move(x, y + 4);
    // No layout manages the label, so it has to be sized to its text here.
    label->adjustSize();
    return label;
}

// Buttons stand 20 pixels apart from y = 22, so four items end with one at 82, which the 104 high
// box for time pressure has room for. Ids count from 0 in the order of items.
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

Tinst::Tinst(HelpWindow *help, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Inställningar"));
    setFixedSize(353, 378);

    Label1 = new QLabel(this);
    Label1->setGeometry(16, 10, 220, 20);
    SpinEdit1 = numberField(this, 38, 5, 999);
    caption(this, QStringLiteral("antal ord per övning"), 85, 38);
    SpinEdit2 = numberField(this, 71, 1, 5);
    // The one caption beside a number field that is kept, since enableByMask and showLock change
    // it along with SpinEdit2.
    Label3 = caption(this, QStringLiteral("antal försök per ord"), 85, 71);
    SpinEdit3 = numberField(this, 104, 25, 100);
    caption(this, QStringLiteral("mål, procent rätta svar"), 85, 104);

    auto *checks = new QGroupBox(this);
    checks->setGeometry(15, 132, 169, 170);
    const QStringList checkTexts = {QStringLiteral("visa första"), QStringLiteral("visa ledtrådar"),
                                    QStringLiteral("visa ordets längd"),
                                    QStringLiteral("alla tecken stora"),
                                    QStringLiteral("tillåt tips")};
    // Entry i receives the box with text i, so this list and checkTexts must be changed together.
    QCheckBox **boxes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5};
    for (int i = 0; i < 5; ++i) {
        *boxes[i] = new QCheckBox(checkTexts[i], checks);
        (*boxes[i])->move(12, 14 + 30 * i);
    }

    RadioGroup1 = radioGroup(this, QStringLiteral("Dra orden"),
                             {QStringLiteral("slumpmässigt"), QStringLiteral("sorterat")},
                             QRect(199, 133, 138, 80), orderChoice);
    RadioGroup2 = radioGroup(this, QStringLiteral("Tidspress"),
                             {QStringLiteral("av"), QStringLiteral("långsam"),
                              QStringLiteral("medelsnabb"), QStringLiteral("snabb")},
                             QRect(199, 221, 138, 104), pressureChoice);
    // Only the button going on is handled; by then checkedId already names the new choice.
    connect(pressureChoice, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            timePressureChanged();
    });

    Panel1 = new QWidget(this);
    Panel1->setGeometry(15, 311, 169, 50);
    // Needed for the red of a locked exercise to show, as a plain child widget paints no
    // background by default.
    Panel1->setAutoFillBackground(true);
    Label5 = new QLabel(Panel1);

    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setGeometry(247, 25, 90, 28);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *cancel = new QPushButton(QStringLiteral("Avbryt"), this);
    cancel->setGeometry(247, 56, 90, 28);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *helpButton = new QPushButton(QStringLiteral("Hjälp"), this);
    helpButton->setGeometry(247, 88, 90, 28);
    // The lambda holds the bare pointer, so help has to be valid whenever the button can be
    // pressed.
    connect(helpButton, &QPushButton::clicked, this, [help] { help->showTopic(7); });
}

bool Tinst::confirmSettings(ExerciseSettings &settings, const ModeOptionMask &mask,
                            const QString &exerciseFileName)
{
    // Done before load, so that the controls show the forced values; leaving with "Avbryt" skips
    // store but does not take the forcing back.
    forceModeSettings(settings, mask);
    Label1->setText(QStringLiteral("Övning: ") + exerciseFileName);
    load(settings);
    timePressureChanged(); // as loading the choice does; the lock and the mode then decide
    showLock(settings.locked);
    // Skipped for a locked exercise, since the mask would enable controls again that the lock has
    // just disabled.
    if (!settings.locked)
        enableByMask(mask);
    if (exec() != QDialog::Accepted)
        return false;
    store(settings);
    return true;
}

void Tinst::load(const ExerciseSettings &s)
{
    SpinEdit1->setValue(s.wordsPerExercise);
    SpinEdit2->setValue(s.attemptsPerWord);
    SpinEdit3->setValue(s.goalPercent);
    CheckBox1->setChecked(s.showFirst);
    CheckBox2->setChecked(s.showClues);
    CheckBox3->setChecked(s.showLength);
    CheckBox4->setChecked(s.allCapitals);
    CheckBox5->setChecked(s.allowTips);
    orderChoice->button(s.sortedDraw ? 1 : 0)->setChecked(true);
    // An id outside 0 to 3 has no button, and the earlier choice is left standing.
    if (QAbstractButton *pressure = pressureChoice->button(s.timePressure))
        pressure->setChecked(true);
}

void Tinst::store(ExerciseSettings &s) const
{
    s.wordsPerExercise = SpinEdit1->value();
    s.attemptsPerWord = SpinEdit2->value();
    s.goalPercent = SpinEdit3->value();
    s.showFirst = CheckBox1->isChecked();
    s.showClues = CheckBox2->isChecked();
    s.showLength = CheckBox3->isChecked();
    s.allCapitals = CheckBox4->isChecked();
    // Both conditions count: with time pressure chosen the box may still be ticked but is
    // disabled, and false is stored.
    s.allowTips = CheckBox5->isChecked() && CheckBox5->isEnabled();
    s.sortedDraw = orderChoice->checkedId() == 1;
    // With no button checked the id is -1, which becomes 0, the id of "av".
    s.timePressure = std::max(0, pressureChoice->checkedId());
}

void Tinst::showLock(bool locked)
{
    // Disabling a group box disables the radio buttons inside it, so those need no entries of
    // their own.
    QWidget *controls[] = {SpinEdit1, SpinEdit2, SpinEdit3, Label3,      CheckBox1,  CheckBox2,
                           CheckBox3, CheckBox4, CheckBox5, RadioGroup1, RadioGroup2};
    for (QWidget *control : controls)
        control->setEnabled(!locked);
    Label5->setText(locked ? QStringLiteral("Inställningarna låsta")
                           : QStringLiteral("Inställningarna ej låsta"));
    // A fresh copy of the dialog's palette each time, so no red is left from an earlier locked
    // exercise.
    QPalette colours = palette();
    if (locked) {
        colours.setColor(QPalette::Window, Qt::red);
        colours.setColor(QPalette::WindowText, Qt::yellow);
    } else {
        colours.setColor(QPalette::WindowText, Qt::black);
    }
    Panel1->setPalette(colours);
    Label5->setPalette(colours);
    // The two texts differ in length, so the size is renewed before the centring below uses it. In
    // the 50 high panel a label 16 high lands at y = 25 - 8 = 17.
    Label5->adjustSize();
    Label5->move(Panel1->width() / 2 - Label5->width() / 2,
                 Panel1->height() / 2 - Label5->height() / 2);
}

// Runs after showLock and overrides it for the controls named here; SpinEdit1 and SpinEdit3 are
// not among them and stay enabled in every mode.
void Tinst::enableByMask(const ModeOptionMask &mask)
{
    using namespace modeoption;
    SpinEdit2->setEnabled(mask[Attempts]);
    Label3->setEnabled(mask[Attempts]);
    CheckBox1->setEnabled(mask[ShowFirst]);
    CheckBox2->setEnabled(mask[ShowClues]);
    CheckBox3->setEnabled(mask[ShowLength]);
    CheckBox4->setEnabled(mask[AllCapitals]);
    CheckBox5->setEnabled(mask[AllowTips]);
    RadioGroup1->setEnabled(mask[WordOrder]);
    RadioGroup2->setEnabled(mask[TimePressure]);
}

// Id 0 is "av"; the three speeds have ids 1 to 3 and disable the box without clearing its tick, so
// the tick is still there when the learner goes back to "av".
void Tinst::timePressureChanged()
{
    // Tips are no help against the clock: they go with time pressure off only.
    CheckBox5->setEnabled(pressureChoice->checkedId() == 0);
}
