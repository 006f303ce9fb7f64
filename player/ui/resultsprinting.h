// The results report on paper: the name dialog, and the printout of the run the results dialog
// shows or of every logged run, as one print job on the default printer or into one PDF.
#pragma once

#include "printout.h"
#include "resultsreport.h"

#include <QDialog>

class Prompts;
class QLineEdit;
class QPushButton;
class ResultsDialog;

// "Utskrift": the learner's name and which runs to print. It lives as long as the player, so the
// name stays filled in for the next printout.
class PrintNameDialog : public QDialog
{
    Q_OBJECT

public:
    // The dialog's results, as the buttons set them.
    enum Choice { PrintShown = 1, Cancelled = 3, PrintAll = 6 };

    explicit PrintNameDialog(QWidget *parent = nullptr);

    QLineEdit *nameBox;
    QPushButton *cancelButton, *printAllButton, *printShownButton;

protected:
    // Centred on the screen. The focus goes to "Skriv ut denna" when a name is there, else to
    // the name box.
    void showEvent(QShowEvent *event) override;
};

// The texts of the run the results dialog shows.
ResultsReportTexts reportTextsOf(const ResultsDialog &results);

// Asks for the name and prints; tells the learner when it is done, or why it failed. The
// results dialog shows the run it showed before, whatever happens.
void printResults(ResultsDialog &results, PrintNameDialog &names, Prompts &prompts,
                  Printout::Destination destination, const QString &pdfFolder, const QString &face);
