// The exercise printout laid out without a printer: the title, the settings in two columns, the
// introduction and the word list, broken into pages, as text runs at positions in the printer's
// dots. A printer and a PDF file draw the same list of pages.
#pragma once

#include "exercise.h"
#include "printpage.h"

#include <QList>
#include <QString>

#include <functional>

// What goes beside each word.
enum class PrintChoice { Clue = 1, SoundFile = 2, PictureFile = 3 };

struct ExercisePrintInput
{
    ExerciseSettings settings; // with the introduction, the exercise face and its places
    QString filePath; // the exercise's file, or "NAMNLÖS.MVX" for a new one
    QList<WordRecord> records;
    PrintChoice choice = PrintChoice::Clue;
    QString basefont;
};

// Sizes in points, the same at every resolution so that the text reads alike on any printer.
inline constexpr int printBodyPointSize = 11;
// The title tries these sizes from the largest down until it fits across the page.
QList<int> printTitlePointSizes();

// "Övning till MIRVALDEN: " and the exercise's folder and name in capitals.
QString exercisePrintTitle(const QString &filePath);

// The pages of the printout. progress, when given, hears the share of records laid out so far
// (0 to 100).
QList<PrintPage> layOutExercisePrintout(const ExercisePrintInput &input, const PageGeometry &page,
                                        const TextWidth &width,
                                        const std::function<void(int percent)> &progress = {});
