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

class Tinst : public QDialog
{
    Q_OBJECT

public:
    explicit Tinst(HelpWindow *help, QWidget *parent = nullptr);

    // Shows the settings of the exercise named exerciseFileName, forced to what the mask allows,
    // and stores the dialog's values in settings when the learner confirms with "Ok".
    bool confirmSettings(ExerciseSettings &settings, const ModeOptionMask &mask,
                         const QString &exerciseFileName);

    QSpinBox *SpinEdit1, *SpinEdit2, *SpinEdit3;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5;
    QGroupBox *RadioGroup1, *RadioGroup2;
    QButtonGroup *orderChoice, *pressureChoice;
    QLabel *Label1, *Label3, *Label5;
    QWidget *Panel1;

private:
    void load(const ExerciseSettings &settings);
    void store(ExerciseSettings &settings) const;
    void showLock(bool locked);
    void enableByMask(const ModeOptionMask &mask);
    void timePressureChanged();
};
