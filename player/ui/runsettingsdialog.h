// The settings dialog shown each time an exercise is opened: the learner may change what the
// teacher did not lock, within what the training mode allows.
#pragma once

#include "exercise.h"
#include "trainingmode.h"

#include <QDialog>

class HelpWindow;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QSpinBox;

class RunSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RunSettingsDialog(HelpWindow *help, QWidget *parent = nullptr);

    // Shows the settings of the exercise named exerciseFileName, forced to what the mask allows,
    // and stores the dialog's values in settings when the learner confirms with "Ok".
    bool confirmSettings(ExerciseSettings &settings, const ModeOptionMask &mask,
                         const QString &exerciseFileName);

    QSpinBox *wordCountField, *attemptsField, *goalField;
    QCheckBox *showFirstBox, *showCluesBox, *showLengthBox, *allCapitalsBox, *allowTipsBox;
    QGroupBox *wordOrderGroup, *timePressureGroup;
    QButtonGroup *orderChoice, *pressureChoice;
    QLabel *exerciseNameLabel, *attemptsCaption, *lockLabel;
    QWidget *lockPanel;

private:
    void load(const ExerciseSettings &settings);
    void store(ExerciseSettings &settings) const;
    void showLock(bool locked);
    void enableByMask(const ModeOptionMask &mask);
    void timePressureChanged();
};
