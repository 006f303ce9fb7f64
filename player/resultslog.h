// The results log: one line per finished exercise in the working folder, kept while the player
// runs, and what the results dialog makes of a line.
#pragma once

#include "exercise.h"
#include "trainingmode.h"

#include <QString>
#include <QStringList>

#include <functional>

struct ResultEntry
{
    QString exercisePath;
    TrainingMode mode = TrainingMode::Normal;
    int rightCount = 0;
    ExerciseSettings settings; // as in force for the run
    int tipsUsed = 0;
    int elapsedSeconds = 0;
};

// The log line without its line end: 14 fields separated by "|".
QString resultLine(const ResultEntry &entry);

// Appends one line (UTF-8, CR LF), creating the log when it does not exist. The whole line or
// nothing: a failed append leaves the log byte for byte as it was.
bool appendResult(const QString &logPath, const ResultEntry &entry);

// Every line of the log, oldest first; empty when it cannot be read.
QStringList readResultLines(const QString &logPath);

// What the results dialog shows for one logged line.
struct ResultView
{
    QString exercise; // field 1, the exercise path
    QString mode, words, attempts, goal, firstLetter, clues, wordLength, capitals, tips, order;
    QString timePressure; // empty for an unknown value: the dialog then keeps its previous text
    QString time;
    int right = 0;
    int wordCount = 0;
    int goalPercent = 0;
    int rightPercent = 0; // the green bar
    int wrongPercent = 0; // the red bar
};

ResultView viewOfResultLine(const QString &line);

// The exercise clock as minutes and seconds: "00:00", "01:05", "100:00".
QString clockText(int elapsedSeconds);

// One pass of shortening a path for display: keeps the file name, its folder and everything from
// the fourth separator from the end leftwards, and puts ".../" for the two folders between.
QString shortenPathOnce(const QString &text);

// The caption and path as wide as maxWidth at most, the caption always whole: first pass by pass
// while the path keeps its root ("/.../Övningar/djur.mvx" at the shortest), then, for a file name
// too long even so, with the middle of the path cut out for "...". Only a width too narrow for the
// caption and "..." leaves it wider.
QString shortenPathToFit(const QString &caption, QString path,
                         const std::function<int(const QString &)> &width, int maxWidth);
