// The settings of the exercise: what the player asks, shows and allows, and whether the learner may
// change it.
#pragma once

#include "editorprompts.h"
#include "exercise.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class ExerciseSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ExerciseSettingsDialog(QWidget *parent = nullptr);

    // On activation: every control from the settings, the word count in the words box.
    void load(const ExerciseSettings &settings, const SettingsView &view);
    // "Ok": every control into the settings.
    void store(ExerciseSettings &settings) const;

    // The language spoken words are made in, from the voices installed; a language this
    // computer has no voice for stays in the list, so that opening the dialog does not lose it.
    void loadSpeechLanguage(const QString &language);
    QString speechLanguage() const;

    QLabel *exerciseLabel;
    QSpinBox *wordsBox;
    QSpinBox *attemptsBox;
    QSpinBox *goalBox;
    QComboBox *speechLanguageBox;
    QCheckBox *showFirstBox;
    QCheckBox *showCluesBox;
    QCheckBox *showLengthBox;
    QCheckBox *allCapitalsBox;
    QCheckBox *allowTipsBox;
    QCheckBox *lockedBox;
    QRadioButton *randomButton;
    QRadioButton *sortedButton;
    QButtonGroup *pressureGroup; // ids 0..3
    QPushButton *okButton;
    QPushButton *cancelButton;

signals:
    void helpRequested(int topic);
};
