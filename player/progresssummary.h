// What the progress window shows of one exercise: the score of each pass over time, how many of
// its words are new, being learnt or known, and the words missed most often.
#pragma once

#include "learnerhistory.h"
#include "wordmemory.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The score of one first pass: the right words in percent of the words it asked.
struct ScorePoint
{
    QDateTime finishedAt; // UTC
    double percent = 0;

    bool operator==(const ScorePoint &) const = default;
};

struct WordCounts
{
    int fresh = 0; // never practised
    int learning = 0; // practised, and the chance of recall now below the desired retention
    int known = 0; // the chance of recall now at the desired retention or above

    bool operator==(const WordCounts &) const = default;
};

struct ProgressSummary
{
    bool hasHistory = false; // the learner has passes of the exercise
    QList<ScorePoint> scores; // first passes only, oldest first
    int goalPercent = 0; // the latest pass's goal
    WordCounts words;
    QList<MissedWord> mostMissed;
};

// How many words the progress window lists as missed most often.
constexpr int mostMissedShown = 10;

// The first passes' scores, oldest first. A retraining pass asks only the words missed before,
// so its score says little of how well the exercise is known and is left out; so is a pass
// that asked no word.
QList<ScorePoint> scoresOfFirstPasses(const QList<RunSummary> &runs);

// The words sorted by the learner's memory of them at `now`. A word listed twice counts once; an
// empty word not at all.
WordCounts countWordsByMemory(const QStringList &words, const QHash<QString, WordMemory> &memory,
                              const QDateTime &now);

// The exercise's words as the history names them, read from its file; empty when the file cannot
// be read.
QStringList wordsOfExerciseFile(const QString &path, const QString &basefont);

// Everything the window shows of the exercise. exerciseWords are the words of its file; when
// empty (the file is gone), the words the learner has been asked in it stand in for them.
ProgressSummary summariseProgress(const LearnerHistory &history, const QString &learner,
                                  const ExerciseIdentity &exercise,
                                  const QStringList &exerciseWords, const QDateTime &now);
