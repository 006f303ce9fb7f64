// The results dialog: one logged exercise at a time, newest first, with paging back and forth.
#pragma once

#include "resultslog.h"

#include <QDialog>
#include <QStringList>

class HelpWindow;
class QLabel;
class QPushButton;
class VerticalGauge;

class ResultsDialog : public QDialog
{
    Q_OBJECT

public:
    ResultsDialog(HelpWindow *help, QWidget *parent = nullptr);

    // Reads the log and shows its newest run modally; nothing is shown when it cannot be read.
    void showLog(const QString &logPath);
    // Fills the dialog from run resnum (1-based) of the log as read by showLog.
    void showRun(int resnum);

    int count() const { return int(lines.size()); }
    int current() const { return currentRun; }

    QLabel *goalMarkLabel, *exerciseLabel;
    QLabel *wordsValue, *attemptsValue, *goalValue, *firstLetterValue, *cluesValue,
        *wordLengthValue, *capitalsValue, *tipsValue, *orderValue, *timePressureValue, *timeValue,
        *modeValue;
    QLabel *wrongCountLabel, *rightCountLabel;
    VerticalGauge *wrongGauge, *rightGauge;
    QPushButton *previousButton, *nextButton, *printButton, *okButton;

signals:
    // "Skriv ut": the window that owns the printing takes it from here.
    void printRequested();

private:
    void page(int step);

    QStringList lines;
    int currentRun = 0;
};
