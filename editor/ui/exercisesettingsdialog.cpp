/*
 * Builds the settings window by hand and carries values between its controls and an
 * ExerciseSettings. The constructor makes the widgets, load fills them and store reads them back,
 * so the settings stay untouched while the teacher edits. The speech language travels apart from
 * the rest, through loadSpeechLanguage and speechLanguage, and store does not write it. A caller
 * that wants to keep everything the window shows has to use both pairs.
 */
#include "exercisesettingsdialog.h"

#include "dialogparts.h"
#include "numberbox.h"
#include "speechlanguages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

ExerciseSettingsDialog::ExerciseSettingsDialog(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    exerciseLabel = new QLabel(this);
    layout->addWidget(exerciseLabel);

    auto *numbers = new QFormLayout;
    wordsBox = newNumberBox(5, 999, this);
    attemptsBox = newNumberBox(1, 5, this);
    goalBox = newNumberBox(25, 100, this);
    numbers->addRow(QStringLiteral("antal ord per övning"), wordsBox);
    numbers->addRow(QStringLiteral("antal försök per ord"), attemptsBox);
    numbers->addRow(QStringLiteral("mål, procent rätta svar"), goalBox);
    speechLanguageBox = new QComboBox(this);
    speechLanguageBox->setToolTip(QStringLiteral("Språket som talsyntesen läser orden på när "
                                                 "den skapar uttal"));
    numbers->addRow(QStringLiteral("språk för uttal"), speechLanguageBox);
    layout->addLayout(numbers);

    showFirstBox = new QCheckBox(QStringLiteral("visa första"), this);
    showCluesBox = new QCheckBox(QStringLiteral("visa ledtrådar"), this);
    showLengthBox = new QCheckBox(QStringLiteral("visa ordets längd"), this);
    allCapitalsBox = new QCheckBox(QStringLiteral("alla tecken stora"), this);
    allowTipsBox = new QCheckBox(QStringLiteral("tillåt tips"), this);
    for (QCheckBox *box : {showFirstBox, showCluesBox, showLengthBox, allCapitalsBox, allowTipsBox})
        layout->addWidget(box);
    // The lock is only a flag here: ticking it disables none of the other controls.
    auto *lockPanel = new QGroupBox(this);
    auto *lockLayout = new QVBoxLayout(lockPanel);
    lockedBox = new QCheckBox(QStringLiteral("lås inställningar"), lockPanel);
    lockLayout->addWidget(lockedBox);
    layout->addWidget(lockPanel);

    auto *groups = new QHBoxLayout;
    // The two buttons exclude each other because they share this group box as parent, so neither
    // can be moved to another parent alone.
    auto *draw = new QGroupBox(QStringLiteral("Dra orden"), this);
    auto *drawLayout = new QVBoxLayout(draw);
    randomButton = new QRadioButton(QStringLiteral("slumpmässigt"), draw);
    sortedButton = new QRadioButton(QStringLiteral("sorterat"), draw);
    drawLayout->addWidget(randomButton);
    drawLayout->addWidget(sortedButton);
    groups->addWidget(draw);
    auto *pressure = new QGroupBox(QStringLiteral("Tidspress"), this);
    auto *pressureLayout = new QVBoxLayout(pressure);
    pressureGroup = new QButtonGroup(this);
    const QStringList speeds = {QStringLiteral("av"), QStringLiteral("långsam"),
                                QStringLiteral("medelsnabb"), QStringLiteral("snabb")};
    for (int i = 0; i < speeds.size(); ++i) {
        auto *button = new QRadioButton(speeds[i], pressure);
        // The loop index becomes the button's id and is the number kept in timePressure, so the
        // order of speeds is part of the stored data: "medelsnabb" is 2. A speed inserted in the
        // middle would change what existing settings mean.
        pressureGroup->addButton(button, i);
        pressureLayout->addWidget(button);
    }
    groups->addWidget(pressure);
    layout->addLayout(groups);

    layout->addLayout(
        dialogButtons(this, okButton, cancelButton, 7, [this](int t) { emit helpRequested(t); }));
    makeFixedDialog(this, QStringLiteral("Inställningar"));
}

void ExerciseSettingsDialog::load(const ExerciseSettings &s, const SettingsView &view)
{
    exerciseLabel->setText(QStringLiteral("Övning: ") + view.exerciseName);
    // The count comes from the view and not from s.wordsPerExercise, yet store writes the box to
    // wordsPerExercise. Storing therefore puts this count in the settings even when the teacher
    // never touched the box.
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
    // A number outside the ids goes to the nearest speed, 7 to "snabb" and -1 to "av", so one
    // button is marked whatever was stored.
    if (QAbstractButton *b = pressureGroup->button(std::clamp(s.timePressure, 0, 3)))
        b->setChecked(true);
    // Disabling a box leaves its tick as loaded, and store reads it all the same, so the setting
    // survives while there is no clue or tip to show.
    showCluesBox->setEnabled(view.hasClue);
    allowTipsBox->setEnabled(view.hasTip);
    okButton->setFocus();
}

void ExerciseSettingsDialog::loadSpeechLanguage(const QString &language)
{
    // An empty list means the first call. The code below leaves at least one entry, so the voices
    // are asked for once per dialog, even when none is installed.
    if (speechLanguageBox->count() == 0) {
        // The synthesiser starts on the first use.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QList<SpeechLanguage> installed = installedSpeechLanguages();
        QApplication::restoreOverrideCursor();
        for (const SpeechLanguage &each : installed)
            speechLanguageBox->addItem(each.name, each.code);
    }
    // findData gives -1 for a code that is not listed. The entry added then stays, so a later call
    // with the same code finds it and adds no duplicate.
    int index = speechLanguageBox->findData(language);
    if (index < 0) {
        speechLanguageBox->addItem(swedishLanguageName(language), language);
        index = speechLanguageBox->count() - 1;
    }
    speechLanguageBox->setCurrentIndex(index);
}

QString ExerciseSettingsDialog::speechLanguage() const
{
    // Before loadSpeechLanguage has run the list is empty and the code comes out as "", which
    // gives the default.
    const QString code = speechLanguageBox->currentData().toString();
    return code.isEmpty() ? defaultSpeechLanguage : code;
}

void ExerciseSettingsDialog::store(ExerciseSettings &s) const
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
    // checkedId is -1 when no button is marked, as before the first load, and that is stored as 0,
    // "av".
    s.timePressure = std::max(0, pressureGroup->checkedId());
}
