// "Min utveckling": how the learner is doing in one exercise at a time, from the learner's
// history: the score of each pass over time against the goal, how many words are new, being
// learnt or known, and the words missed most often, which can be practised at once.
#pragma once

#include "learnerhistory.h"
#include "progresssummary.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class HelpWindow;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;

QT_BEGIN_NAMESPACE
class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;
QT_END_NAMESPACE

class ProgressWindow : public QDialog
{
    Q_OBJECT

public:
    // history may be missing or unopened: the window then says that nothing is practised yet.
    // basefont is the face an exercise file names when it names none, for reading its words.
    ProgressWindow(const LearnerHistory *history, QString learner, QString basefont,
                   HelpWindow *help, QWidget *parent = nullptr);

    // Lists the learner's exercises and shows the one the current run practises, if it has a
    // history, otherwise the one practised last.
    void showExercises(const ExerciseIdentity &current = {});

    // After "Öva på de här orden": the exercise file and the words to practise.
    QString exerciseToPractise() const { return practisePath; }
    QStringList wordsToPractise() const { return practiseWords; }

    const QList<ExerciseIdentity> &exercisesListed() const { return exercises; }
    const ProgressSummary &summaryShown() const { return summary; }

    QLabel *exerciseCaption;
    QComboBox *exerciseBox;
    QStackedWidget *pages;
    QLabel *nothingYetNotice;
    QChartView *scoreChartView;
    QLineSeries *scoreSeries, *goalSeries;
    QDateTimeAxis *timeAxis;
    QValueAxis *percentAxis;
    QLabel *newWordsValue, *learningWordsValue, *knownWordsValue;
    QTableWidget *missedTable;
    QPushButton *practiseButton, *helpButton, *closeButton;

private:
    QWidget *createProgressPage();
    void showExercise(int index);
    void showScores();
    void showMissedWords();
    void practiseMissedWords();

    const LearnerHistory *history;
    QString learner;
    QString basefont;
    QList<ExerciseIdentity> exercises;
    ExerciseIdentity shownExercise;
    ProgressSummary summary;
    QString practisePath;
    QStringList practiseWords;
};
