#include "resultsprinting.h"

#include "prompts.h"
#include "resultsdialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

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
    texts.rightCount = results.rightCountLabel->text().toInt();
    texts.wrongCount = results.wrongCountLabel->text().toInt();
    return texts;
}

namespace {

// One run as a print job of its own; the error in Swedish when it failed.
QString printShownRun(const ResultsDialog &results, const QString &name,
                      Printout::Destination destination, const QString &pdfFolder,
                      const QString &face, QStringList &pdfFiles)
{
    Printout printout(QStringLiteral("Mirvalden - resultat"), QStringLiteral("Mirvalden resultat"));
    if (!printout.open(destination, pdfFolder, QDateTime::currentDateTime()))
        return printout.errorString();
    const QStringList lines =
        resultsReportLines(reportTextsOf(results), name, QDate::currentDate());
    const PrintPage page = layOutResultsReport(
        lines, face, [&printout](const PrintFont &font) { return printout.lineHeight(font); });
    if (!printout.print({page}))
        return printout.errorString();
    if (printout.destination() == Printout::Destination::PdfFile)
        pdfFiles << printout.pdfPath();
    return {};
}

} // namespace

void printResults(ResultsDialog &results, PrintNameDialog &names, Prompts &prompts,
                  Printout::Destination destination, const QString &pdfFolder, const QString &face)
{
    const int choice = names.exec();
    if (choice != PrintNameDialog::PrintShown && choice != PrintNameDialog::PrintAll)
        return;
    const QString name = names.nameBox->text();
    const int shown = results.current();
    QStringList pdfFiles;
    QString error;
    if (choice == PrintNameDialog::PrintShown) {
        error = printShownRun(results, name, destination, pdfFolder, face, pdfFiles);
    } else {
        for (int run = 1; run <= results.count() && error.isEmpty(); ++run) {
            results.showRun(run);
            error = printShownRun(results, name, destination, pdfFolder, face, pdfFiles);
        }
    }
    results.showRun(shown);
    if (!error.isEmpty()) {
        prompts.warn(QStringLiteral("Resultaten kunde inte skrivas ut.\n") + error);
        return;
    }
    QString done = QStringLiteral("Utskriften är klar!");
    if (!pdfFiles.isEmpty())
        done += QStringLiteral("\nDet finns ingen skrivare. Utskriften sparades i ")
            + (pdfFiles.size() == 1 ? QStringLiteral("filen\n") : QStringLiteral("filerna\n"))
            + pdfFiles.join(u'\n');
    prompts.inform(done);
}
