// Which record comes next: at random or in file order, without repeats until every word of the
// exercise has been asked once (a cycle), and only the missed words in a retraining pass.
#pragma once

#include <QBitArray>
#include <QList>
#include <QRandomGenerator>

class WordDraw
{
public:
    // A new run over an exercise with this many counted records.
    void reset(int fileWordCount);

    // The next record number, 1-based; 0 when the exercise has no records.
    int next(bool sortedDraw, QRandomGenerator &random);

    // A retraining pass draws only the records marked here: every other record counts as drawn.
    // missed is indexed by record number; entry 0 is not used.
    void startRetraining(const QBitArray &missed);

    // Record numbers drawn in the current cycle, in drawing order.
    const QList<int> &drawnList() const { return drawn; }

private:
    void startCycle();
    void markDrawn(int record);

    int fileWordCount = 0;
    int drawPool = 0;
    int nextInOrder = 1;
    QList<int> drawn;
    QBitArray isDrawn; // by record number, so a draw never scans the list
};
