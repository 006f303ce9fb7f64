// The state of one practice run, reset when a run starts and never saved.
#pragma once

#include "exercisefile.h"
#include "trainingmode.h"
#include "worddraw.h"

#include <QBitArray>
#include <QString>
#include <QStringList>

struct RunState
{
    QString exercisePath;
    PlayerExercise exercise; // the first pass over the file
    ExerciseSettings settings; // as read, then as confirmed in the settings dialog
    ModeOptionMask modeOptionMask{};

    bool running = false; // a word is on the board
    WordRecord currentRecord;
    int drawnNumber = 0;
    WordDraw draw;
    QBitArray missedMark; // by record number
    QStringList missedWords; // of the logged pass, spelled as its right answers were shown

    int rightCount = 0;
    int wrongCount = 0;
    int tipsUsed = 0;
    int lastTipWord = -1; // none yet
    bool wordSolved = false;
    bool busy = false;
    bool retraining = false;
    bool waitingForContinue = false;
    bool runEnded = true;
    int generation = 0; // counts the runs ended, so an action can tell that its run is over
    int elapsedSeconds = 0;
    int stressTicks = 0;
    bool showExtraInfo = true;

    // The ordinal of the word in the pass, counting from 0.
    int wordOrdinal() const { return rightCount + wrongCount; }
    bool passComplete() const { return rightCount + wrongCount >= settings.wordsPerExercise; }
};
