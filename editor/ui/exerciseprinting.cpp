/*
 * Prints the open exercise, with a small progress window meanwhile. printExercise asks what to
 * print, gathers the document's settings and records into one input, opens the printout, lays out
 * the pages to its measures and prints them. The layout reports percentages back to the progress
 * window. Cancelling and failing both return false, but only a failure shows a message.
 */
#include "exerciseprinting.h"

#include "editordocument.h"
#include "printlayout.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

PrintProgressDialog::PrintProgressDialog(const QString &exerciseName, QWidget *parent)
    : QDialog(parent)
    , caption(new QLabel(QStringLiteral("Skriver ut: ") + exerciseName, this))
    , bar(new QProgressBar(this))
{
    setWindowTitle(QStringLiteral("Utskrift"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    caption->setAlignment(Qt::AlignCenter);
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    QPalette blue = bar->palette();
    blue.setColor(QPalette::Highlight, QColor(0, 0, 255));
    bar->setPalette(blue);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(bar);
    // Fixed last, when the layout holds both widgets and sizeHint can account for the exercise's
    // name.
    setFixedSize(sizeHint().width() + 20, sizeHint().height());
}

// Drawn at once: the layout runs without returning to the event loop.
void PrintProgressDialog::setProgress(int percent)
{
    bar->setValue(percent);
    bar->repaint();
}

bool printExercise(EditorDocument &document, Printout::Destination destination,
                   const QString &pdfFolder, QWidget *parent)
{
    const std::optional<PrintChoice> choice =
        document.prompts->choosePrintout(document.flags.hasSound, document.flags.hasPicture);
    if (!choice)
        return false;

    ExercisePrintInput input;
    input.settings = document.settings;
    input.filePath = document.fileName;
    input.records = document.store.records();
    input.choice = *choice;
    input.basefont = document.folders.basefont;

    PrintProgressDialog progress(QFileInfo(document.fileName).fileName(), parent);
    progress.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Printout printout(QStringLiteral("Veltrako - ") + QFileInfo(document.fileName).fileName(),
                      QStringLiteral("Mirvalden övning"));
    bool printed = printout.open(destination, pdfFolder, QDateTime::currentDateTime());
    // The pages are laid out only after a successful open, since the layout needs the printout's
    // page and text width.
    if (printed) {
        const QList<PrintPage> pages =
            layOutExercisePrintout(input, printout.page(), printout.textWidth(),
                                   [&progress](int percent) { progress.setProgress(percent); });
        printed = printout.print(pages);
    }
    // Runs on success and failure alike, so the wait cursor and progress window are gone before a
    // message appears.
    QApplication::restoreOverrideCursor();
    progress.close();

    if (!printed) {
        document.prompts->warn(QStringLiteral("Övningen kunde inte skrivas ut.\r")
                               + printout.errorString());
        return false;
    }
    // Asks the printout where it went, not the destination argument, and tells the teacher where
    // to find the file. Other destinations finish silently.
    if (printout.destination() == Printout::Destination::PdfFile)
        document.prompts->inform(QStringLiteral("Det finns ingen skrivare. Utskriften sparades "
                                                "i filen\r")
                                 + printout.pdfPath());
    return true;
}
