// The exercise printout from the editor: the choice of what goes beside the words, a small
// window with the progress while the pages are laid out and printed, and the word on where a
// PDF went or why the printout failed.
#pragma once

#include "printout.h"

#include <QDialog>

class QLabel;
class QProgressBar;
struct EditorDocument;

// The progress window: "Skriver ut: " and the exercise's name over a bar.
class PrintProgressDialog : public QDialog
{
    Q_OBJECT

public:
    PrintProgressDialog(const QString &exerciseName, QWidget *parent);
    void setProgress(int percent);

    QLabel *caption;
    QProgressBar *bar;
};

// Prints the exercise as the document holds it to destination, a PDF going into pdfFolder;
// false when the teacher cancelled or the printout failed (and was reported).
bool printExercise(EditorDocument &document, Printout::Destination destination,
                   const QString &pdfFolder, QWidget *parent);
