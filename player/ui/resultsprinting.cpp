/*
 * Asks for a name, turns what the results dialog shows into report pages and prints them as one
 * job, on paper or into a PDF. The report texts are read back from the dialog's labels, not from
 * the log, so a run has to be shown before it can be laid out. Printing every run therefore steps
 * the dialog through them and then returns it to the run it stood on. The name dialog's exit code
 * carries the choice of what to print.
 */
#include "resultsprinting.h"

#include "prompts.h"
#include "resultsdialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

// With these hints the title bar has no close button, so the box is left by its three buttons or
// by Escape, which ends it with QDialog::Rejected (0), a value outside Choice.
PrintNameDialog::PrintNameDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , nameBox(new QLineEdit(this))
    , cancelButton(new QPushButton(QStringLiteral("Avbryt"), this))
    , printAllButton(new QPushButton(QStringLiteral("Skriv ut alla"), this))
    , printShownButton(new QPushButton(QStringLiteral("Skriv ut denna"), this))
{
    setWindowTitle(QStringLiteral("Utskrift"));
    setFixedSize(378, 147);
    auto *first = new QLabel(QStringLiteral("Programmet behöver ditt namn till utskriften."), this);
    first->move(16, 12);
    auto *second = new QLabel(QStringLiteral("Skriv in ditt namn och välj önskad utskrift."), this);
    second->move(16, 32);
    nameBox->setGeometry(15, 57, 349, 25);
    cancelButton->setGeometry(16, 104, 110, 25);
    printAllButton->setGeometry(136, 104, 110, 25);
    printShownButton->setGeometry(256, 104, 110, 25);
    // Enter in the name box presses this button, so a typed name and Enter print the run shown.
    printShownButton->setDefault(true);
    connect(cancelButton, &QPushButton::clicked, this, [this] { done(Cancelled); });
    connect(printAllButton, &QPushButton::clicked, this, [this] { done(PrintAll); });
    connect(printShownButton, &QPushButton::clicked, this, [this] { done(PrintShown); });
}

void PrintNameDialog::showEvent(QShowEvent *event)
{
    // In the middle of the screen, not over the results it is about; each time, as the main
    // window may have moved. The frame is known once the box has been shown.
    const QWidget *window = parentWidget() ? parentWidget()->window() : nullptr;
    if (const QScreen *screen = window ? window->screen() : QGuiApplication::primaryScreen()) {
        const QSize outer = frameGeometry().size();
        // Half the frame is taken off the centre to get the top left corner: with the centre at
        // (959, 519) and a frame of 378 by 147 the box moves to (770, 446).
        move(screen->availableGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
    }
    QDialog::showEvent(event);
    if (nameBox->text().isEmpty())
        nameBox->setFocus();
    else
        printShownButton->setFocus();
}

ResultsReportTexts reportTextsOf(const ResultsDialog &results)
{
    ResultsReportTexts texts;
    texts.exerciseLine = results.exerciseLabel->text();
    texts.mode = results.modeValue->text();
    texts.words = results.wordsValue->text();
    texts.goal = results.goalValue->text();
    texts.attempts = results.attemptsValue->text();
    texts.firstLetter = results.firstLetterValue->text();
    texts.clues = results.cluesValue->text();
    texts.wordLength = results.wordLengthValue->text();
    texts.capitals = results.capitalsValue->text();
    texts.tips = results.tipsValue->text();
    texts.order = results.orderValue->text();
    texts.timePressure = results.timePressureValue->text();
    texts.time = results.timeValue->text();
    texts.missedWords = results.missedWordsShown();
    // toInt gives 0 when the label's text is not a whole number.
    texts.rightCount = results.rightCountLabel->text().toInt();
    texts.wrongCount = results.wrongCountLabel->text().toInt();
    return texts;
}

namespace {

// The pages of the run the results dialog shows.
QList<PrintPage> pagesOfShownRun(const ResultsDialog &results, const QString &name,
                                 const Printout &printout, const QString &face)
{
    const QStringList lines =
        resultsReportLines(reportTextsOf(results), name, QDate::currentDate());
    // Page, text width and line heights are those of the printout, which printResults opens before
    // it gets here.
    return layOutResultsReport(
        lines, face, printout.page(), printout.textWidth(),
        [&printout](const PrintFont &font) { return printout.lineHeight(font); });
}

} // namespace

void printResults(ResultsDialog &results, PrintNameDialog &names, Prompts &prompts,
                  Printout::Destination destination, const QString &pdfFolder, const QString &face)
{
    const int choice = names.exec();
    // Tests for the two print choices rather than for Cancelled, as Escape gives 0 and must stop
    // here too.
    if (choice != PrintNameDialog::PrintShown && choice != PrintNameDialog::PrintAll)
        return;
    const QString name = names.nameBox->text();
    const int shown = results.current();
    // Every run in one job: a printer gets one stack of pages and a learner without a printer
    // one PDF file, a page or more per run.
    Printout printout(QStringLiteral("Mirvalden - resultat"), QStringLiteral("Mirvalden resultat"));
    bool printed = printout.open(destination, pdfFolder, QDateTime::currentDateTime());
    if (printed) {
        QList<PrintPage> pages;
        if (choice == PrintNameDialog::PrintShown) {
            pages = pagesOfShownRun(results, name, printout, face);
        } else {
            // With three logged runs this shows 1, 2 and 3 in turn and appends the pages of each,
            // so the job follows the numbering of the log.
            for (int run = 1; run <= results.count(); ++run) {
                results.showRun(run);
                pages << pagesOfShownRun(results, name, printout, face);
            }
        }
        // Comes before print, so the dialog is back on its run whether printing succeeds or fails.
        results.showRun(shown);
        printed = printout.print(pages);
    }
    // False comes from a failed open, which skips the layout, or from a failed print.
    if (!printed) {
        prompts.warn(QStringLiteral("Resultaten kunde inte skrivas ut.\n")
                     + printout.errorString());
        return;
    }
    QString done = QStringLiteral("Utskriften är klar!");
    if (printout.destination() == Printout::Destination::PdfFile)
        done += QStringLiteral("\nDet finns ingen skrivare. Utskriften sparades i filen\n")
            + printout.pdfPath();
    prompts.inform(done);
}
