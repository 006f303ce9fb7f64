// The state of one practice run, reset when a run starts and never saved.
#pragma once

#include "exercisefile.h"
#include "runrecord.h"
#include "trainingmode.h"
#include "worddraw.h"

#include <QBitArray>
#include <QDateTime>
#include <QElapsedTimer>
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

    // The pass as the learner's history keeps it: what each word asked so far came to, and the
    // word on the board, whose clock runs from its presentation to its judgement.
    QString learner; // as named when the run started
    QStringList exerciseWords; // every record's word, as wordsOfExercise() names them
    QString exerciseFingerprint;
    int pass = 0; // 0 the first pass, then one more for each retraining pass
    QDateTime passStartedAt;
    QList<WordOutcome> passOutcomes;
    WordOutcome currentOutcome;
    QElapsedTimer wordClock;

    // The ordinal of the word in the pass, counting from 0.
    int wordOrdinal() const { return rightCount + wrongCount; }
    bool passComplete() const { return rightCount + wrongCount >= settings.wordsPerExercise; }
};
