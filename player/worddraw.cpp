#include "worddraw.h"

#include <algorithm>

void WordDraw::reset(int count)
{
    fileWordCount = count;
    givenOrder.clear();
    startCycle();
}

void WordDraw::startInOrder(const QList<int> &order)
{
    givenOrder.clear();
    givenOrder.reserve(std::max(fileWordCount, 0));
    QBitArray taken(std::max(fileWordCount, 0) + 1);
    for (int record : order) {
        if (record >= 1 && record <= fileWordCount && !taken.testBit(record)) {
            taken.setBit(record);
            givenOrder.append(record);
        }
    }
    for (int record = 1; record <= fileWordCount; ++record) {
        if (!taken.testBit(record))
            givenOrder.append(record);
    }
    startCycle();
}

void WordDraw::startCycle()
{
    drawn.clear();
    isDrawn = QBitArray(fileWordCount + 1);
    drawPool = fileWordCount;
    nextInOrder = 1;
    givenOrderPosition = 0;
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
    if (!givenOrder.isEmpty())
        return nextInGivenOrder();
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

int WordDraw::nextInGivenOrder()
{
    // Every record before the position has been drawn in this cycle and the cycle is not over,
    // so an undrawn record lies ahead.
    while (isDrawn.testBit(givenOrder[givenOrderPosition]))
        ++givenOrderPosition;
    const int record = givenOrder[givenOrderPosition++];
    markDrawn(record);
    return record;
}

void WordDraw::startRetraining(const QBitArray &missed)
{
    drawn.clear();
    isDrawn = QBitArray(fileWordCount + 1);
    givenOrderPosition = 0;
    for (int record = 1; record <= fileWordCount; ++record) {
        if (record >= missed.size() || !missed.testBit(record))
            markDrawn(record);
    }
}
