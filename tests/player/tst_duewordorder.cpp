// The order a run asks its words in when the words that need practice come first, and the draw
// that follows it.
#include "duewordorder.h"
#include "worddraw.h"

#include <QTest>

#include <algorithm>

using Candidates = QList<DueCandidate>;
using RecordList = QList<int>;

namespace {

// A fixed time handed to dueWordOrder() in place of the clock, so that the chances of recall are
// the same on each run.
const QDateTime now(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);

// A word of stability 10 days last reviewed `stabilities` times that long ago: its chance of
// recall falls as the number grows and is below 90 % (due) past 1.
DueCandidate practised(int record, double stabilities)
{
    WordMemory memory;
    memory.stability = 10;
    memory.difficulty = 5;
    // The product is worked out in floating point because stabilities is a double, so long spans
    // do not overflow an int: 30 gives 300 days, or 25,920,000,000 ms. A value of 0.5 gives 5
    // days.
    memory.lastReview = now.addMSecs(-qint64(stabilities * 10 * 24 * 3600 * 1000));
    memory.reviews = 2;
    return {record, memory};
}

DueCandidate neverPractised(int record)
{
    // A word without a memory counts as new, which is a group of its own between the due words and
    // the rest.
    return {record, std::nullopt};
}

RecordList drawRecords(WordDraw &draw, int count)
{
    // A new generator with the same seed for each call; the place in the cycle is kept by the
    // draw, so a second call goes on where the first one stopped. The false passed to next() does
    // not ask for file order, so an expected sequence can only come from startInOrder().
    QRandomGenerator random(11);
    RecordList records;
    for (int i = 0; i < count; ++i)
        records << draw.next(false, random);
    return records;
}

} // namespace

// Tests the two halves of the feature: dueWordOrder() turns candidates into a list of record
// numbers, and WordDraw hands records out along such a list, cycle after cycle. The halves are
// tested apart, with the lists for the draw written by hand. Record numbers start at 1.
class TestDueWordOrder : public QObject
{
    Q_OBJECT

private slots:
    void order_data()
    {
        QTest::addColumn<Candidates>("candidates");
        QTest::addColumn<RecordList>("order");
        // Record 3 is at twice its stability and so due, 2 is new, and 1 is at half its stability
        // and can wait.
        QTest::addRow("due, then new, then the rest")
            << Candidates{practised(1, 0.5), neverPractised(2), practised(3, 2)}
            << RecordList{3, 2, 1};
        QTest::addRow("most at risk first")
            << Candidates{practised(1, 1.5), practised(2, 4), practised(3, 2)}
            << RecordList{2, 3, 1};
        // None of these is due, yet the longest wait still goes first: 0.9, then 0.5, then 0.2.
        QTest::addRow("the rest, least likely recalled first")
            << Candidates{practised(1, 0.2), practised(2, 0.9), practised(3, 0.5)}
            << RecordList{2, 3, 1};
        // Ties are broken within each group: 1, 2 and 3 are due at 2, and 4 and 6 share 0.5. The
        // candidates come unsorted, so input order cannot give this result.
        QTest::addRow("equal chances by record number")
            << Candidates{practised(3, 2), practised(1, 2), practised(2, 2), practised(6, 0.5),
                          practised(4, 0.5)}
            << RecordList{1, 2, 3, 4, 6};
        QTest::addRow("new words in file order")
            << Candidates{neverPractised(3), neverPractised(1), neverPractised(2)}
            << RecordList{1, 2, 3};
        QTest::addRow("no history") << Candidates{neverPractised(1), neverPractised(2),
                                                  neverPractised(3), neverPractised(4)}
                                    << RecordList{1, 2, 3, 4};
        QTest::addRow("all due") << Candidates{practised(1, 1.1), practised(2, 30), practised(3, 3),
                                               practised(4, 1.01)}
                                 << RecordList{2, 3, 1, 4};
        // Even 0.99 falls short of due, so record 3 stays behind the new word, though ahead of
        // record 1, reviewed just now.
        QTest::addRow("practised a moment ago, after the new words")
            << Candidates{practised(1, 0), neverPractised(2), practised(3, 0.99)}
            << RecordList{2, 3, 1};
        // The history keeps a word once: both records of it carry the same memory.
        QTest::addRow("the same word in two records")
            << Candidates{practised(1, 1.5), practised(2, 3), neverPractised(3), practised(4, 0.5),
                          practised(5, 3)}
            << RecordList{2, 5, 1, 3, 4};
        // Record 2 comes both as due and as new and is asked once, in its due place. Numbers below
        // 1 are dropped.
        QTest::addRow("a record given twice or out of range, once")
            << Candidates{practised(2, 3), neverPractised(0), neverPractised(-1), neverPractised(2),
                          neverPractised(1)}
            << RecordList{2, 1};
        QTest::addRow("no records") << Candidates{} << RecordList{};
    }
    void order()
    {
        QFETCH(Candidates, candidates);
        QFETCH(RecordList, order);
        // With true the new words keep their record order, so exact lists can be expected; false
        // shuffles them, as in newWordsShuffledReproducibly().
        QRandomGenerator random(1);
        QCOMPARE(dueWordOrder(candidates, now, MemoryModel(), true, random), order);
    }

    // Drawn at random, the new words are shuffled by the run's generator: the same seed gives the
    // same order whatever order the history came in, and the due and other words keep their
    // places.
    void newWordsShuffledReproducibly()
    {
        Candidates candidates{practised(30, 2), practised(10, 0.5), practised(20, 5)};
        RecordList newRecords;
        for (int record = 1; record <= 25; ++record) {
            // Skips 10 and 20, which are practised already, and leaves 23 new records.
            if (record % 10 != 0) {
                candidates << neverPractised(record);
                newRecords << record;
            }
        }
        Candidates reversed = candidates;
        std::reverse(reversed.begin(), reversed.end());
        const MemoryModel model;

        QRandomGenerator first(42);
        const RecordList order = dueWordOrder(candidates, now, model, false, first);
        // A generator moves on as it is used, so the second call needs its own with the same seed.
        // Equal results for the reversed list mean that the shuffle does not depend on the order
        // of the input.
        QRandomGenerator second(42);
        QCOMPARE(dueWordOrder(reversed, now, model, false, second), order);

        QCOMPARE(order.size(), newRecords.size() + 3);
        QCOMPARE(order.mid(0, 2), (RecordList{20, 30}));
        QCOMPARE(order.last(), 10);
        // Two due words stand in front (20 at 5 before 30 at 2) and record 10, not yet due, stands
        // last; the 23 between them are the new ones.
        RecordList middle = order.mid(2, newRecords.size());
        QVERIFY2(middle != newRecords, "the new words are shuffled");
        // Sorting undoes the shuffle, so the comparison shows that no new word was lost or
        // doubled.
        std::sort(middle.begin(), middle.end());
        QCOMPARE(middle, newRecords);

        QRandomGenerator other(43);
        QVERIFY(dueWordOrder(candidates, now, model, false, other) != order);
    }

    void drawFollowsOrder_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<RecordList>("order");
        QTest::addColumn<RecordList>("drawn");
        QTest::addRow("over more than one cycle")
            << 4 << RecordList{3, 1, 4, 2} << RecordList{3, 1, 4, 2, 3, 1, 4, 2, 3, 1};
        // An order may be partial: 4 and 2 come first, then 1, 3 and 5 fill the cycle, and the
        // next cycle starts with 4 again.
        QTest::addRow("missing records follow in file order")
            << 5 << RecordList{4, 2} << RecordList{4, 2, 1, 3, 5, 4, 2};
        // With 3 records, 9 is too high, 0 and -1 are too low, and the second 2 is a repeat, which
        // leaves 2, 3, 1.
        QTest::addRow("unknown and repeated numbers left out")
            << 3 << RecordList{9, 2, 0, 2, -1, 3, 1} << RecordList{2, 3, 1, 2, 3, 1};
        QTest::addRow("one record") << 1 << RecordList{1} << RecordList{1, 1, 1};
        // With nothing to draw, next() gives 0, which is no record number, and can be called
        // again.
        QTest::addRow("an empty exercise") << 0 << RecordList{} << RecordList{0, 0};
    }
    void drawFollowsOrder()
    {
        QFETCH(int, records);
        QFETCH(RecordList, order);
        QFETCH(RecordList, drawn);
        WordDraw draw;
        draw.reset(records);
        // Has to come after reset(), which forgets an earlier order.
        draw.startInOrder(order);
        QCOMPARE(drawRecords(draw, int(drawn.size())), drawn);
    }

    void retrainingFollowsOrder()
    {
        WordDraw draw;
        draw.reset(6);
        draw.startInOrder({5, 3, 6, 1, 4, 2});
        drawRecords(draw, 4);
        // Indexed by record number, so 6 records need 7 bits and bit 0 is unused.
        QBitArray missed(7);
        missed.setBit(2);
        missed.setBit(3);
        missed.setBit(5);
        draw.startRetraining(missed);
        // The missed records keep their places in the order: 5, 3, 2. Record 2 is asked even
        // though the first four draws had not reached it.
        QCOMPARE(drawRecords(draw, 3), (RecordList{5, 3, 2}));
        QCOMPARE(draw.drawnList().size(), 6);
        // The pass over, the next cycle asks every record in the order again.
        QCOMPARE(drawRecords(draw, 2), (RecordList{5, 3}));
    }

    // A new run without an order draws as before.
    void resetForgetsOrder()
    {
        WordDraw draw;
        draw.reset(3);
        draw.startInOrder({3, 2, 1});
        draw.reset(3);
        QRandomGenerator random(1);
        RecordList records;
        for (int i = 0; i < 4; ++i)
            records << draw.next(true, random);
        // With true the draw goes by file order and wraps after 3, with no trace of the earlier 3,
        // 2, 1.
        QCOMPARE(records, (RecordList{1, 2, 3, 1}));
    }
};

QTEST_GUILESS_MAIN(TestDueWordOrder)
#include "tst_duewordorder.moc"
