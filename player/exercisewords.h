// The words of an exercise as the learner's history names them.
#pragma once

#include "exercisefile.h"

#include <QString>
#include <QStringList>

// The word as the exercise file spells it without the trailing spaces the editor may leave.
QString wordWithoutTrailingSpaces(QString word);

// Every counted record's word, in file order (record n at index n - 1), from the bytes the first
// pass kept, so that the file is not read again.
QStringList wordsOfExercise(const PlayerExercise &exercise);
