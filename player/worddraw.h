// Which record comes next: at random, in file order or in an order given for the run, without
// repeats until every word of the exercise has been asked once (a cycle), and only the missed
// words in a retraining pass.
#pragma once

#include <QBitArray>
#include <QList>
#include <QRandomGenerator>

class WordDraw
{
public:
    // A new run over an exercise with this many counted records, drawn at random or in file order.
    void reset(int fileWordCount);

    // Draws the current run in this order instead, every cycle alike, until the next reset().
    // Record numbers outside the exercise or given twice are left out, and records the order
    // lacks follow it in file order, so that a cycle still asks every record once.
    void startInOrder(const QList<int> &order);

    // The next record number, 1-based; 0 when the exercise has no records. With an order given,
    // sortedDraw and random are not used.
    int next(bool sortedDraw, QRandomGenerator &random);

    // A retraining pass draws only the records marked here: every other record counts as drawn.
    // missed is indexed by record number; entry 0 is not used. With an order given, the missed
    // records come in that order.
    void startRetraining(const QBitArray &missed);

    // Record numbers drawn in the current cycle, in drawing order.
    const QList<int> &drawnList() const { return drawn; }

private:
    void startCycle();
    void markDrawn(int record);
    int nextInGivenOrder();

    int fileWordCount = 0;
    int drawPool = 0;
    int nextInOrder = 1;
    QList<int> givenOrder; // empty when the run draws at random or in file order
    qsizetype givenOrderPosition = 0;
    QList<int> drawn;
    QBitArray isDrawn; // by record number, so a draw never scans the list
};
