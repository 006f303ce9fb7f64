// What the learner's history keeps of one finished pass of a run, and what each word's outcome
// means to the memory model.
#pragma once

#include "exercise.h"
#include "trainingmode.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// How one word of a pass went.
struct WordOutcome
{
    int recordNumber = 0; // in the exercise file, from 1
    // As the exercise file spells it, trailing spaces removed and never in capitals: the word's
    // identity in the history, so that a changed word is a new word and the same word met in
    // another exercise is the same word.
    QString word;
    QString clue;
    int attemptsUsed = 0; // attempts judged, from 1
    bool tipSeen = false;
    bool extraInfoSeen = false;
    int milliseconds = 0; // from the word's presentation to its judgement
    bool right = false;

    bool operator==(const WordOutcome &) const = default;
};

struct RunRecord
{
    QString id; // a UUID, so that the same run kept or handed in twice is one run
    QString learner; // the name given under "Vem övar?"; empty for the account itself
    QDateTime startedAt; // UTC
    QDateTime finishedAt; // UTC
    QString exercisePath;
    QString exerciseFingerprint; // exerciseFingerprint() of the exercise's words
    TrainingMode mode = TrainingMode::Normal;
    ExerciseSettings settings; // as applied to the pass
    int pass = 0; // 0 the first pass, 1 the first retraining pass, and so on
    int rightCount = 0;
    int wrongCount = 0;
    int tipsUsed = 0;
    int elapsedSeconds = 0;
    QList<WordOutcome> words; // in the order asked

    bool operator==(const RunRecord &) const = default;
};

// The grades of the memory model, in its own numbering.
enum class RecallGrade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

// Right at the first attempt without the tip is Good, right after more attempts or with the tip
// is Hard, a missed word is Again. Nothing a learner does here is Easy.
RecallGrade recallGradeOf(const WordOutcome &outcome);

// The same for every copy of an exercise, whatever its file is called and in whatever order its
// words stand; any changed, added or removed word changes it. Hex SHA-256 of the sorted words.
QString exerciseFingerprint(QStringList words);
