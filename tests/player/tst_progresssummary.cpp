// What the progress window shows of an exercise, computed from a learner's history without a
// window: the first passes' scores, the words new, being learnt and known, and the most missed.
#include "historyfixture.h"
#include "learnerhistory.h"
#include "memorymodel.h"
#include "progresssummary.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Checks the figures of the progress window at three depths: scores from run summaries, word
// counts from memories, and the whole summary from a recorded history. The first two work on
// values built by the helpers here, placed around testTime(0) so that no result depends on the
// clock. The last records three runs through LearnerHistory with the memory model as its update,
// then asks for the summary a day later. Its expected values therefore rest on both the stored
// answers and the model.
RunSummary summaryOfPass(int pass, int right, int asked, int minute)
{
    RunSummary run;
    // The minute doubles as the id, so runs at different minutes have different ids.
    run.id = QString::number(minute);
    run.finishedAt = testTime(minute);
    run.pass = pass;
    run.rightCount = right;
    // Derived so that right and wrong add up to the words asked: 9 right of 12 gives 3 wrong.
    run.wrongCount = asked - right;
    run.wordsAsked = asked;
    return run;
}

// A memory whose chance of recall at testTime(0) is above or below the desired retention: the
// chance falls to it when as many days have passed as the stability says.
WordMemory memoryDaysAgo(double stability, double daysAgo)
{
    WordMemory memory;
    memory.stability = stability;
    memory.difficulty = 5;
    // Days are turned into whole seconds and counted backwards: 2 days give -172800.
    memory.lastReview = testTime(0).addSecs(qint64(-daysAgo * 24 * 3600));
    memory.reviews = 1;
    return memory;
}

} // namespace

// Makes the type known to Qt's meta-type system, through which the data columns carry their
// values.
Q_DECLARE_METATYPE(WordCounts)

class TestProgressSummary : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        // Points Qt's standard locations at test folders, so that nothing looked up there reaches
        // the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir.isValid());
    }

    void scoresOfFirstPasses_data()
    {
        QTest::addColumn<QList<RunSummary>>("runs");
        QTest::addColumn<QList<double>>("percents");
        QTest::addColumn<QList<int>>("minutes");
        QTest::addRow("first passes in time order")
            << QList<RunSummary>{summaryOfPass(0, 5, 10, 1), summaryOfPass(0, 9, 12, 2),
                                 summaryOfPass(0, 10, 10, 3)}
            << QList<double>{50, 75, 100} << QList<int>{1, 2, 3};
        // Passes 1 and 2 vanish, while the last pass with 0 right of 4 stays as a score of 0: a
        // bad result is still a result.
        QTest::addRow("retraining passes left out")
            << QList<RunSummary>{summaryOfPass(0, 1, 4, 1), summaryOfPass(1, 3, 3, 2),
                                 summaryOfPass(2, 0, 0, 3), summaryOfPass(0, 0, 4, 4)}
            << QList<double>{25, 0} << QList<int>{1, 4};
        // With no words asked there is no percentage to form, so the pass gives no point at all,
        // not a point at 0.
        QTest::addRow("a pass without words left out")
            << QList<RunSummary>{summaryOfPass(0, 0, 0, 1), summaryOfPass(0, 2, 8, 2)}
            << QList<double>{25} << QList<int>{2};
        QTest::addRow("no passes") << QList<RunSummary>{} << QList<double>{} << QList<int>{};
    }

    void scoresOfFirstPasses()
    {
        QFETCH(QList<RunSummary>, runs);
        QFETCH(QList<double>, percents);
        QFETCH(QList<int>, minutes);
        QList<ScorePoint> expected;
        // The two lists run in parallel: a row needs a minute for each percentage.
        for (qsizetype index = 0; index < percents.size(); ++index)
            expected.append(ScorePoint{testTime(minutes[index]), percents[index]});
        // The leading colons pick the function under test; without them the name would mean this
        // test method.
        QCOMPARE(::scoresOfFirstPasses(runs), expected);
    }

    void wordCounts_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("fresh");
        QTest::addColumn<int>("learning");
        QTest::addColumn<int>("known");
        const QStringList all = {u"åra"_s, u"äpple"_s, u"öra"_s, u"hus"_s, u"bil"_s};
        // åra is known, äpple and öra are being learnt, and hus and bil have no memory and so are
        // new: 2, 2 and 1.
        QTest::addRow("each kind") << all << 2 << 2 << 1;
        QTest::addRow("only new words") << QStringList{u"katt"_s, u"hund"_s} << 2 << 0 << 0;
        QTest::addRow("a word listed twice counts once")
            << QStringList{u"åra"_s, u"åra"_s, u"katt"_s, u"katt"_s} << 1 << 0 << 1;
        QTest::addRow("empty words are no words")
            << QStringList{QString(), u"öra"_s} << 0 << 1 << 0;
        QTest::addRow("no words") << QStringList() << 0 << 0 << 0;
    }

    void wordCounts()
    {
        QFETCH(QStringList, words);
        QFETCH(int, fresh);
        QFETCH(int, learning);
        QFETCH(int, known);
        // The hash stands for everything the learner remembers, so it may hold words outside the
        // exercise. tåg must not add to the known ones.
        const QHash<QString, WordMemory> memory = {
            {u"åra"_s, memoryDaysAgo(10, 2)}, // known: well within its stability
            {u"äpple"_s, memoryDaysAgo(1, 3)}, // being learnt: three times its stability ago
            {u"öra"_s, memoryDaysAgo(0.5, 1)}, // being learnt
            {u"tåg"_s, memoryDaysAgo(10, 1)}, // known, but not a word of the exercise
        };
        // The same origin that memoryDaysAgo counts back from, which makes its days exact.
        const QDateTime now = testTime(0);
        // The cases stand well away from the line between learning and known.
        const MemoryModel model;
        // Guards the premise of the table above: if the model changes so that these words drift
        // towards the line, this fails here and not as a puzzling count below.
        QVERIFY(model.recallProbability(memory[u"åra"_s], now) > 0.95);
        QVERIFY(model.recallProbability(memory[u"äpple"_s], now) < 0.85);
        QCOMPARE(countWordsByMemory(words, memory, now), (WordCounts{fresh, learning, known}));
    }

    void summary_data()
    {
        QTest::addColumn<QString>("learner");
        QTest::addColumn<QStringList>("exerciseWords");
        QTest::addColumn<bool>("hasHistory");
        QTest::addColumn<QList<double>>("percents");
        QTest::addColumn<int>("goal");
        QTest::addColumn<WordCounts>("counts");
        QTest::addColumn<QStringList>("missed");
        // ny and nyare were never asked, so they are new. bil is known but not in this list, so
        // äpple is the only known word. The scores are 2 of 4 and 3 of 4, and the goal is that of
        // the latest first pass, 70 and not 60.
        QTest::addRow("words from the exercise file")
            << u"Åsa"_s << QStringList{u"äpple"_s, u"åra"_s, u"öra"_s, u"ny"_s, u"nyare"_s} << true
            << QList<double>{50, 75} << 70 << WordCounts{2, 2, 1}
            << QStringList{u"åra"_s, u"öra"_s};
        // Without a word list the four words practised are counted instead: none can be new, and
        // bil now joins äpple as known.
        QTest::addRow("exercise file gone: the words practised")
            << u"Åsa"_s << QStringList() << true << QList<double>{50, 75} << 70
            << WordCounts{0, 2, 2} << QStringList{u"åra"_s, u"öra"_s};
        // The runs are stored for Åsa, so another learner gets an empty summary from the same
        // history.
        QTest::addRow("no history") << u"Örjan"_s << QStringList{u"äpple"_s, u"åra"_s} << false
                                    << QList<double>{} << 0 << WordCounts{} << QStringList();
    }

    void summary()
    {
        QFETCH(QString, learner);
        QFETCH(QStringList, exerciseWords);
        QFETCH(bool, hasHistory);
        QFETCH(QList<double>, percents);
        QFETCH(int, goal);
        QFETCH(WordCounts, counts);
        QFETCH(QStringList, missed);

        // The test runs once for each data row; the counter gives each row a database of its own,
        // so the runs with ids 1 to 3 are not recorded again on top of the earlier ones.
        static int count = 0;
        LearnerHistory history(dir.filePath(QStringLiteral("historik%1.sqlite").arg(++count)));
        QVERIFY(history.open());
        RunRecord first = testRun(u"1"_s, u"Åsa"_s,
                                  {{u"äpple"_s, u"frukt"_s, true},
                                   {u"åra"_s, u"ro"_s, false},
                                   {u"öra"_s, u"hör"_s, false},
                                   {u"bil"_s, u"kör"_s, true}},
                                  10);
        first.pass = 0;
        first.settings.goalPercent = 60;
        RunRecord retraining =
            testRun(u"2"_s, u"Åsa"_s, {{u"åra"_s, u"ro"_s, false}, {u"öra"_s, u"hör"_s, true}}, 20);
        // Its 1 right of 2 must not appear among the scores. Its answers do matter for the misses:
        // with them åra and öra are both missed twice in three, without them åra only once.
        retraining.pass = 1;
        retraining.settings.goalPercent = 60;
        RunRecord second = testRun(u"3"_s, u"Åsa"_s,
                                   {{u"äpple"_s, u"frukt"_s, true},
                                    {u"åra"_s, u"ro"_s, true},
                                    {u"öra"_s, u"hör"_s, false},
                                    {u"bil"_s, u"kör"_s, true}},
                                   30);
        second.pass = 0;
        second.settings.goalPercent = 70;
        const MemoryModel model;
        const MemoryUpdate update = [&model](const std::optional<WordMemory> &before,
                                             const QDateTime &at, RecallGrade grade) {
            return model.afterReview(before, at, grade);
        };
        // Recorded oldest first, because the update builds a word's new memory on the one left by
        // the run before.
        for (const RunRecord &run : {first, retraining, second})
            QVERIFY(history.recordRun(run, update));

        // A day after the last pass: äpple and bil, right every time, are known; åra and öra,
        // missed that day, are being learnt.
        const ProgressSummary summary =
            summariseProgress(history, learner, {first.exercisePath, first.exerciseFingerprint},
                              exerciseWords, testTime(30).addDays(1));
        QCOMPARE(summary.hasHistory, hasHistory);
        // Only the percentages are compared; the times of the points are covered by
        // scoresOfFirstPasses.
        QList<double> shownPercents;
        for (const ScorePoint &point : summary.scores)
            shownPercents.append(point.percent);
        QCOMPARE(shownPercents, percents);
        QCOMPARE(summary.goalPercent, goal);
        QCOMPARE(summary.words, counts);
        QStringList shownMissed;
        for (const MissedWord &word : summary.mostMissed)
            shownMissed.append(word.word);
        QCOMPARE(shownMissed, missed);
    }
};

// Starts without a GUI application, as nothing here creates a widget.
QTEST_GUILESS_MAIN(TestProgressSummary)
#include "tst_progresssummary.moc"
