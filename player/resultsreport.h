// The printed report of one run: its lines, read from what the results dialog shows, and where
// they stand on the page.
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

// The report's lines, the heading first and the maker's name last.
QStringList resultsReportLines(const ResultsReportTexts &texts, const QString &learnerName,
                               const QDate &date);

// The lines placed in family down one page from a fixed left edge, each a line and a half below
// the one before; lineHeight gives a line's height in dots in a font.
PrintPage layOutResultsReport(const QStringList &lines, const QString &family,
                              const std::function<int(const PrintFont &font)> &lineHeight);
