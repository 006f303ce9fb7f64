// The rules of arrange-letters training: the shuffle on fixed seeds, the row's layout, how a
// dragged tile pushes the others and where it lands, and which tiles are misplaced.
#include "arrangeletters.h"

#include <QTest>

// Checks the tile rules as plain functions on strings and pixel positions, with no window or
// widgets. Most tests are pairs: Qt Test calls the slot ending in _data to fill a table, then runs
// the slot of the same name once for each row. QFETCH and QTEST look columns up by name, so a
// column's name and type must agree in both slots. The tests share no state, so each can be run
// alone.
class TestArrangeLetters : public QObject
{
    Q_OBJECT

private slots:
    void shuffleNeverShowsTheWordInOrder_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addRow("two letters") << QStringLiteral("ab");
        QTest::addRow("three letters") << QStringLiteral("öga");
        // Two equal letters make some swaps invisible: exchanging the two a's still reads "aab",
        // so the shuffle has to give "aba" or "baa".
        QTest::addRow("two alike") << QStringLiteral("aab");
        QTest::addRow("mixed case") << QStringLiteral("Paris");
        QTest::addRow("with a space") << QStringLiteral("glad hund");
        QTest::addRow("longest") << QStringLiteral("järnvägsövergångsvakter");
    }

    // On many seeds: the tiles hold exactly the word's characters, never in the word's order.
    void shuffleNeverShowsTheWordInOrder()
    {
        QFETCH(QString, word);
        QString sortedWord = word;
        std::sort(sortedWord.begin(), sortedWord.end());
        for (quint32 seed = 1; seed <= 300; ++seed) {
            // A new generator for each seed lets a failure be repeated from the seed in the
            // message, without running the seeds before it.
            QRandomGenerator random(seed);
            const QString row = shuffleLetters(word, random);
            QString sortedRow = row;
            std::sort(sortedRow.begin(), sortedRow.end());
            // Comparing sorted copies catches a lost, doubled or changed character whatever the
            // order, also for the word with a space, which skips the order check below.
            QCOMPARE(sortedRow, sortedWord);
            if (!word.contains(u' ')) // the space's own pass may put it back in place
                QVERIFY2(row != word, qPrintable(QStringLiteral("seed %1").arg(seed)));
        }
    }

    void shuffleIsReproducibleFromTheSeed()
    {
        QRandomGenerator first(42);
        QRandomGenerator second(42);
        const QString word = QStringLiteral("kattunge");
        QCOMPARE(shuffleLetters(word, first), shuffleLetters(word, second));
        // The first generator has already been used here, but its state doesn't matter: "ba" is
        // the only other order of two different letters.
        QCOMPARE(shuffleLetters(QStringLiteral("ab"), first), QStringLiteral("ba"));
    }

    // These words have no second order to find, so the shuffle must hand them back instead of
    // insisting on a different row.
    void wordsWithoutAnotherOrderStandAsTheyAre_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addRow("one letter") << QStringLiteral("å");
        QTest::addRow("all alike") << QStringLiteral("aa");
        QTest::addRow("empty") << QString();
    }
    void wordsWithoutAnotherOrderStandAsTheyAre()
    {
        QFETCH(QString, word);
        QRandomGenerator random(7);
        QCOMPARE(shuffleLetters(word, random), word);
    }

    void captionsShowSpacesAsUnderscores()
    {
        QCOMPARE(tileCaption(u' '), QChar(u'_'));
        QCOMPARE(tileCaption(u'ä'), QChar(u'ä'));
    }

    // Tiles stand 5 apart. A new row starts at (200 - 60) / 2 = 70, then 70 + 20 + 5 = 95 and 95 +
    // 30 + 5 = 130. After a resize one gap is counted for each tile, 60 + 15 = 75, and (200 - 75)
    // / 2 = 62.5 is expected as 63, so plain integer division would fail.
    void rowLayout()
    {
        const QList<int> widths = {20, 30, 10};
        // Centred on the letters alone: 60 wide in 200.
        QCOMPARE(newRowLefts(widths, 200), (QList<int>{70, 95, 130}));
        // After a resize the gaps count too: 75 wide.
        QCOMPARE(resizedRowLefts(widths, 200), (QList<int>{63, 88, 123}));
    }

    void draggedTileStaysOnThePanel_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("clamped");
        QTest::addRow("inside") << 120 << 120;
        QTest::addRow("past the right edge") << 450 << 300;
        QTest::addRow("past the left edge") << -40 << 0;
    }
    void draggedTileStaysOnThePanel()
    {
        QFETCH(int, left);
        QTEST(clampedTileLeft(left, 300), "clamped");
    }

    // The expected slot equals the number of other tiles whose home is at or left of the dragged
    // edge. For the first tile at 70 these are 40 and 70, giving 2; at 69 only 40 counts, giving
    // 1.
    void targetSlot_data()
    {
        // Four tiles at homes 10, 40, 70, 100.
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("target");
        QTest::addRow("first tile not moved") << 0 << 10 << 0;
        QTest::addRow("first tile to the third home") << 0 << 70 << 2;
        QTest::addRow("first tile just short of it") << 0 << 69 << 1;
        QTest::addRow("first tile past the end") << 0 << 300 << 3;
        QTest::addRow("last tile to the front") << 3 << 0 << 0;
        QTest::addRow("last tile onto the first home") << 3 << 10 << 1;
        QTest::addRow("second tile onto its own home") << 1 << 40 << 1;
    }
    void targetSlot()
    {
        QFETCH(int, dragged);
        QFETCH(int, left);
        // The leading :: is needed because this slot has the same name as the function under test
        // and would hide it.
        QTEST(::targetSlot({10, 40, 70, 100}, dragged, left), "target");
    }

    // The dragged tile's own entry stays at its home, while the tiles between home and target
    // shift one home towards the gap. From 0 to 2, the tiles at 40 and 70 go to 10 and 40, and the
    // one at 100 stays.
    void othersMakeRoom_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("target");
        QTest::addColumn<QList<int>>("lefts");
        QTest::addRow("dragged right: the passed tiles step left")
            << 0 << 2 << QList<int>{10, 10, 40, 100};
        QTest::addRow("dragged left: the passed tiles step right")
            << 3 << 1 << QList<int>{10, 70, 100, 100};
        QTest::addRow("over its own home: all at home") << 2 << 2 << QList<int>{10, 40, 70, 100};
    }
    void othersMakeRoom()
    {
        QFETCH(int, dragged);
        QFETCH(int, target);
        QTEST(leftsWhileDragging({10, 40, 70, 100}, dragged, target), "lefts");
    }

    // Entry i of the list is the left edge of letter i. With 90, 10, 40 for "abc", b comes first,
    // then c, then a. The row with equal edges requires a stable sort.
    void dropOrdersByLeftEdge_data()
    {
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<QString>("row");
        QTest::addRow("dropped where it started")
            << QList<int>{10, 40, 70} << QStringLiteral("abc");
        QTest::addRow("first tile to the end") << QList<int>{90, 10, 40} << QStringLiteral("bca");
        QTest::addRow("equal edges keep the row's order")
            << QList<int>{40, 40, 10} << QStringLiteral("cab");
    }
    void dropOrdersByLeftEdge()
    {
        QFETCH(QList<int>, lefts);
        QTEST(orderedByLeft(QStringLiteral("abc"), lefts), "row");
    }

    // The tile is taken out and put in at the new index. Only the last case tells this from a
    // swap: moving k from 2 to 0 in "atk" gives "kat", where a swap would give "kta".
    void keyboardMovesOneTile()
    {
        QCOMPARE(movedTile(QStringLiteral("kta"), 1, 2), QStringLiteral("kat"));
        QCOMPARE(movedTile(QStringLiteral("kta"), 2, 1), QStringLiteral("kat"));
        QCOMPARE(movedTile(QStringLiteral("atk"), 2, 0), QStringLiteral("kat"));
    }

    // Tiles are compared with the word position by position, ignoring case, and a space counts as
    // a position: "äg l" against "äl g" differs at 1 and 3.
    void misplacedTiles_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QList<bool>>("misplaced");
        QTest::addRow("right order")
            << QStringLiteral("älg") << QStringLiteral("älg") << QList<bool>{false, false, false};
        QTest::addRow("two swapped") << QStringLiteral("äg l") << QStringLiteral("äl g")
                                     << QList<bool>{false, true, false, true};
        QTest::addRow("case does not matter here")
            << QStringLiteral("pARIS") << QStringLiteral("Paris")
            << QList<bool>{false, false, false, false, false};
    }
    void misplacedTiles()
    {
        QFETCH(QString, row);
        QFETCH(QString, word);
        QTEST(::misplacedTiles(row, word), "misplaced");
    }
};

QTEST_GUILESS_MAIN(TestArrangeLetters)
#include "tst_arrangeletters.moc"
