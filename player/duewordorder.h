// The order in which a run asks its words when the words that need practice come first.
#pragma once

#include "memorymodel.h"
#include "wordmemory.h"

#include <QDateTime>
#include <QList>
#include <QRandomGenerator>

#include <optional>

// One record of the exercise and what the learner's history remembers of its word.
struct DueCandidate
{
    int recordNumber = 0; // in the exercise file, from 1
    std::optional<WordMemory> memory; // none when the word was never practised
};

// Every record number once, in asking order: first the practised words whose chance of recall at
// `now` is below the model's desired retention, the least likely to be recalled first; then the
// words never practised, in file order when sortedDraw, otherwise shuffled with `random`; then
// the other practised words, again the least likely first. Equal chances go by record number, so
// that the same history gives the same order. A record number below 1 or given twice is taken
// once, with its first candidate.
QList<int> dueWordOrder(const QList<DueCandidate> &records, const QDateTime &now,
                        const MemoryModel &model, bool sortedDraw, QRandomGenerator &random);
