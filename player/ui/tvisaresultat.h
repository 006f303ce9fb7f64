// The results dialog: one logged exercise at a time, newest first, with paging back and forth.
#pragma once

#include "resultslog.h"

#include <QDialog>
#include <QStringList>

class HelpWindow;
class Prompts;
class QLabel;
class QPushButton;
class VerticalGauge;

class Tvisaresultat : public QDialog
{
    Q_OBJECT

public:
    Tvisaresultat(HelpWindow *help, Prompts &prompts, QWidget *parent = nullptr);

    // Reads the log and shows its newest run modally; nothing is shown when it cannot be read.
    void showLog(const QString &logPath);
    // Fills the dialog from run resnum (1-based) of the log as read by showLog.
    void showresults(int resnum);

    int count() const { return int(lines.size()); }
    int current() const { return currentRun; }

    QLabel *Label1, *Label2;
    QLabel *Label14, *Label15, *Label16, *Label17, *Label18, *Label19, *Label20, *Label21, *Label22,
        *Label23, *Label24, *Label26;
    QLabel *fLabel, *rlabel;
    VerticalGauge *Gauge1, *Gauge2;
    QPushButton *previousButton, *nextButton, *printButton, *okButton;

private:
    void page(int step);

    QStringList lines;
    int currentRun = 0;
};
