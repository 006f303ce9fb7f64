// Judging attempts, drawing words, scores and the meter: the player's rules without a window.
#include "arithmetic.h"
#include "marking.h"
#include "timepressure.h"
#include "trainingmode.h"
#include "worddraw.h"

#include <QTest>

// Tables of inputs and expected results are run through the rules for marking, reveal pauses,
// percentages, the time meter and the settings a training mode forces. Those rules are plain
// function calls, so a row stands by itself. Drawing words is different: WordDraw remembers where
// it is, so its tests call reset first and then check a series of draws. The random generators
// have fixed seeds, which makes a failure repeatable.
class TestJudging : public QObject
{
    Q_OBJECT

    static QString marksText(const Judgement &judgement, qsizetype columns)
    {
        QString text;
        // Writes each mark as a digit: 2 for the right place, 1 for a letter that belongs
        // elsewhere, 0 for none left to match. The caller must keep columns within the marks
        // array, as nothing is checked here.
        for (qsizetype i = 0; i < columns; ++i)
            text += QString::number(judgement.marks[i]);
        return text;
    }

private slots:
    void marking_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("attempt");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<bool>("solved");
        // Against "katt" the a and the last t are in place. The first t and the k each find an
        // unused copy elsewhere, which gives 1212.
        QTest::addRow("letters swapped") << "katt"
                                         << "takt"
                                         << "1212" << false;
        // The word's only n is taken by the third column, so the n before it gets 0. Right places
        // must be settled before misplaced letters are looked for.
        QTest::addRow("only copy already placed") << "hund"
                                                  << "nnnn"
                                                  << "0020" << false;
        QTest::addRow("longer than the word") << "hund"
                                              << "hundar"
                                              << "222200" << false;
        // The small o at the start gets 0, not 1: the word's only small o is already matched in
        // the last column.
        QTest::addRow("case counts") << "Oslo"
                                     << "oslo"
                                     << "0222" << false;
        QTest::addRow("right") << "öga"
                               << "öga"
                               << "222" << true;
        // All marks are 2 and the word is still unsolved, so solved cannot be read from the marks
        // alone.
        QTest::addRow("shorter than the word") << "hunden"
                                               << "hund"
                                               << "2222" << false;
        // The middle b is in place. That leaves one a and one b in the word, enough for both
        // remaining letters.
        QTest::addRow("earlier wrong copy first") << "abb"
                                                  << "bba"
                                                  << "121" << false;
        QTest::addRow("two copies, one placed") << "anna"
                                                << "nana"
                                                << "1122" << false;
        QTest::addRow("empty attempt") << "katt"
                                       << ""
                                       << "" << false;
        QTest::addRow("nothing in the word") << "sol"
                                             << "xyz"
                                             << "000" << false;
    }
    void marking()
    {
        QFETCH(QString, word);
        QFETCH(QString, attempt);
        QFETCH(QString, marks);
        QFETCH(bool, solved);
        const Judgement judgement = markAttempt(attempt, word);
        QCOMPARE(marksText(judgement, attempt.size()), marks);
        QCOMPARE(judgement.solved, solved);
    }

    void markingNeverWritesPastTheBoard()
    {
        // Must be longer than maxBoardCols for the test to mean anything; exactly that many marks
        // are then read back.
        const QString longWord(30, QLatin1Char('a'));
        const Judgement judgement = markAttempt(longWord, longWord);
        QCOMPARE(marksText(judgement, maxBoardCols), QString(maxBoardCols, QLatin1Char('2')));
        QVERIFY(!judgement.solved); // a word longer than the board cannot be typed whole
    }

    void revealPause_data()
    {
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("pause");
        // Eight letters at 250 ms take 2000 ms. The same total would give three letters 666 ms
        // each and twenty letters 100 ms, so the limits of 400 and 200 decide those rows.
        QTest::addRow("short word waits at most 400") << 3 << 400;
        QTest::addRow("eight letters") << 8 << 250;
        QTest::addRow("long word waits at least 200") << 20 << 200;
    }
    void revealPause()
    {
        QFETCH(int, letters);
        QFETCH(int, pause);
        QCOMPARE(revealPauseMs(letters), pause);
    }

    void halvesGoToEven_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("percent");
        // An exact half goes to the even neighbour: 62.5 becomes 62 and 12.5 becomes 12, where
        // ordinary rounding would give 63 and 13. 87.5 becomes 88 either way.
        QTest::addRow("62.5 down") << 5 << 8 << 62;
        QTest::addRow("12.5 down") << 1 << 8 << 12;
        QTest::addRow("87.5 up") << 7 << 8 << 88;
        QTest::addRow("72") << 18 << 25 << 72;
        QTest::addRow("33.3") << 1 << 3 << 33;
        QTest::addRow("66.7") << 2 << 3 << 67;
    }
    void halvesGoToEven()
    {
        QFETCH(int, n);
        QFETCH(int, total);
        QFETCH(int, percent);
        QCOMPARE(percentOf(n, total), percent);
    }

    void fileOrderCycles()
    {
        WordDraw draw;
        draw.reset(3);
        QRandomGenerator random(1);
        QList<int> drawn;
        // Seven draws from three records go twice round and one step into the third cycle. Records
        // are numbered from 1.
        for (int i = 0; i < 7; ++i)
            drawn << draw.next(true, random);
        QCOMPARE(drawn, (QList<int>{1, 2, 3, 1, 2, 3, 1}));
    }

    void randomDrawCoversEachRecordOncePerCycle()
    {
        for (quint32 seed = 0; seed < 200; ++seed) {
            WordDraw draw;
            draw.reset(3);
            QRandomGenerator random(seed);
            QList<int> drawn;
            for (int i = 0; i < 3; ++i)
                drawn << draw.next(false, random);
            // Must be checked before the sort below, which loses the order of the draws.
            QVERIFY2(drawn.first() != 3, "a random first draw never lands on the last record");
            std::sort(drawn.begin(), drawn.end());
            QCOMPARE(drawn, (QList<int>{1, 2, 3}));
        }
    }

    void oneRecordComesEveryTime()
    {
        WordDraw draw;
        // The last record is also the only one here, so the rule that keeps a random first draw
        // off the last record has to give way.
        draw.reset(1);
        QRandomGenerator random(7);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(draw.next(false, random), 1);
    }

    void retrainingDrawsOnlyMissedInFileOrder()
    {
        WordDraw draw;
        draw.reset(8);
        QRandomGenerator random(3);
        // Moves the draw past records 2 and 4, so that retraining passes only if it starts again
        // from the front.
        for (int i = 0; i < 5; ++i)
            draw.next(true, random);
        // Bits are indexed by record number, so eight records need nine bits and bit 0 is left
        // unused.
        QBitArray missed(9);
        missed.setBit(2);
        missed.setBit(4);
        draw.startRetraining(missed);
        QCOMPARE(draw.next(true, random), 2);
        QCOMPARE(draw.next(true, random), 4);
    }

    void meter_data()
    {
        QTest::addColumn<int>("pressure");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("position");
        QTest::addColumn<MeterColour>("colour");
        QTest::addColumn<bool>("timeUp");
        // 75 ticks are 15 s, so a tick is 200 ms. At the slow setting each tick moves the meter
        // one step.
        QTest::addRow("slow, before yellow") << 1 << 74 << 74 << MeterColour::Silver << false;
        QTest::addRow("slow, yellow at 15 s") << 1 << 75 << 75 << MeterColour::Yellow << false;
        QTest::addRow("slow, red at 18.4 s") << 1 << 92 << 92 << MeterColour::Red << false;
        QTest::addRow("slow, up at 20 s") << 1 << 100 << 100 << MeterColour::Red << true;
        QTest::addRow("medium, up at 10 s") << 2 << 50 << 100 << MeterColour::Red << true;
        QTest::addRow("fast, red at 6.2 s") << 3 << 31 << 93 << MeterColour::Red << false;
        // Three steps a tick: 33 ticks give 99, and time is not yet up. Tick 34 would give 102,
        // which the next row expects to be held at 100.
        QTest::addRow("fast, 99 at tick 33") << 3 << 33 << 99 << MeterColour::Red << false;
        QTest::addRow("fast, up at 6.8 s") << 3 << 34 << 100 << MeterColour::Red << true;
    }
    void meter()
    {
        QFETCH(int, pressure);
        QFETCH(int, ticks);
        QFETCH(int, position);
        QFETCH(MeterColour, colour);
        QFETCH(bool, timeUp);
        const MeterReading reading = meterAfterTicks(pressure, ticks);
        QCOMPARE(reading.position, position);
        QCOMPARE(reading.colour, colour);
        QCOMPARE(reading.timeUp, timeUp);
    }

    void modeForcesSettings_data()
    {
        QTest::addColumn<TrainingMode>("mode");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<bool>("capitals");
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<int>("pressure");
        QTest::addRow("normal keeps all") << TrainingMode::Normal << 3 << true << true << 2;
        QTest::addRow("arrange") << TrainingMode::Arrange << 1 << true << true << 2;
        QTest::addRow("guess") << TrainingMode::Guess << 1 << false << false << 0;
    }
    void modeForcesSettings()
    {
        QFETCH(TrainingMode, mode);
        ExerciseSettings settings;
        settings.attemptsPerWord = 3;
        // Everything starts switched on, with three attempts and pressure 2, so that whatever a
        // mode forces shows up as a change.
        settings.showFirst = settings.showClues = settings.showLength = true;
        settings.allCapitals = settings.allowTips = settings.sortedDraw = true;
        settings.timePressure = 2;
        forceModeSettings(settings, modeOptionMaskFor(mode));
        // QTEST compares with the column of that name in the current row, so these need no QFETCH.
        QTEST(settings.attemptsPerWord, "attempts");
        QTEST(settings.allCapitals, "capitals");
        QTEST(settings.sortedDraw, "sorted");
        QTEST(settings.timePressure, "pressure");
        // Clues are left alone in all three modes, while first letter, length and tips survive
        // only in Normal.
        QVERIFY(settings.showClues);
        const bool normal = mode == TrainingMode::Normal;
        QCOMPARE(settings.showFirst, normal);
        QCOMPARE(settings.showLength, normal);
        QCOMPARE(settings.allowTips, normal);
    }
};

QTEST_GUILESS_MAIN(TestJudging)
#include "tst_judging.moc"
