// The results dialog: one logged exercise at a time, newest first, with paging back and forth,
// and the words the learner missed in it.
#pragma once

#include "resultslog.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

class HelpWindow;
class QLabel;
class QListWidget;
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

    // The log holds no words, so the player hands over the missed words of each run it logs;
    // run is the run's line number in the log (1-based).
    void rememberMissedWords(int run, const QStringList &words);
    // The missed words of the run shown, as the list shows them.
    QStringList missedWordsShown() const;

    QLabel *goalMarkLabel, *exerciseLabel;
    QLabel *wordsValue, *attemptsValue, *goalValue, *firstLetterValue, *cluesValue,
        *wordLengthValue, *capitalsValue, *tipsValue, *orderValue, *timePressureValue, *timeValue,
        *modeValue;
    QLabel *wrongCountLabel, *rightCountLabel;
    QLabel *missedWordsCaption;
    QListWidget *missedWordsList;
    VerticalGauge *wrongGauge, *rightGauge;
    QPushButton *previousButton, *nextButton, *printButton, *okButton, *progressButton;

signals:
    // "Skriv ut": the window that owns the printing takes it from here.
    void printRequested();
    // "Min utveckling": the window that holds the learner's history opens it.
    void progressRequested();

private:
    void page(int step);

    void showMissedWords(int resnum, int wrongCount);

    QStringList lines;
    int currentRun = 0;
    QHash<int, QStringList> missedWordsByRun;
};
