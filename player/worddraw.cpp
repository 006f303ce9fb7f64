#include "worddraw.h"

void WordDraw::reset(int count)
{
    fileWordCount = count;
    startCycle();
}

void WordDraw::startCycle()
{
    drawn.clear();
    isDrawn = QBitArray(fileWordCount + 1);
    drawPool = fileWordCount;
    nextInOrder = 1;
}

void WordDraw::markDrawn(int record)
{
    drawn.append(record);
    isDrawn.setBit(record);
}

int WordDraw::next(bool sortedDraw, QRandomGenerator &random)
{
    if (fileWordCount < 1)
        return 0;
    if (drawn.size() >= fileWordCount)
        startCycle();
    // A random candidate is never drawPool itself: the last record is reached only by stepping
    // on from a candidate that was already drawn.
    int candidate =
        sortedDraw ? nextInOrder : 1 + (drawPool > 1 ? int(random.bounded(drawPool - 1)) : 0);
    ++nextInOrder;
    while (candidate > drawPool || isDrawn.testBit(candidate))
        candidate = candidate > drawPool ? 1 : candidate + 1;
    markDrawn(candidate);
    return candidate;
}

void WordDraw::startRetraining(const QBitArray &missed)
{
    drawn.clear();
    isDrawn = QBitArray(fileWordCount + 1);
    for (int record = 1; record <= fileWordCount; ++record) {
        if (record >= missed.size() || !missed.testBit(record))
            markDrawn(record);
    }
}
