// The printed report of one run: its lines, read from what the results dialog shows, and where
// they stand on its pages.
#pragma once

#include "printpage.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// The texts of one run as the results dialog shows them.
struct ResultsReportTexts
{
    QString exerciseLine; // the top line: "Övning: " and the exercise's path, perhaps shortened
    QString mode, words, goal, attempts, firstLetter, clues, wordLength, capitals, tips, order,
        timePressure, time;
    QStringList missedWords;
    int rightCount = 0;
    int wrongCount = 0;
};

inline constexpr int reportHeadingPointSize = 24;
inline constexpr int reportBodyPointSize = 14;

// The date as six digits, year, month and day two each: 14 March 2026 is "260314".
QString reportDate(const QDate &date);

// The exercise's folder and file name from the dialog's top line: the last two parts of the
// path after the "Övning: " prefix.
QString exerciseFolderAndFile(const QString &exerciseLine);

// The report's lines, the heading first and the maker's name last. The missed words stand on
// one line here, separated by ", ", for the layout to break.
QStringList resultsReportLines(const ResultsReportTexts &texts, const QString &learnerName,
                               const QDate &date);

// The line cut after its ", " separators into pieces no wider than maxWidth, so that a word is
// never split; a piece that cannot be cut stays whole however wide it is.
QStringList breakAtSeparators(const QString &line, int maxWidth,
                              const std::function<int(const QString &text)> &width);

// The lines placed in family down the page from a fixed left edge, each a line and a half below
// the one before, a line too wide for the page broken at its separators, and a new page begun
// where the next line would reach the bottom margin. Blank lines that would push the next line
// onto a new page are left out instead. lineHeight gives a line's height in dots in a font.
QList<PrintPage> layOutResultsReport(const QStringList &lines, const QString &family,
                                     const PageGeometry &page, const TextWidth &width,
                                     const std::function<int(const PrintFont &font)> &lineHeight);
