// The learner's memory of one word, as the memory model carries it from one review to the next.
#pragma once

#include <QDateTime>

struct WordMemory
{
    double stability = 0; // days until the chance of recall falls to 90 %
    double difficulty = 0; // 1 (easy) to 10 (hard)
    QDateTime lastReview; // UTC
    int reviews = 0;
    int lapses = 0; // times missed after the first review

    bool operator==(const WordMemory &) const = default;
};
