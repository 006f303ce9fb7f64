// The memory model against the worked examples published with FSRS-6 (py-fsrs 6.x
// tests/test_basic.py, ts-fsrs __tests__/FSRS-6.test.ts, both with the default parameters), and
// the grade each outcome of a word gives.
#include "memorymodel.h"
#include "runrecord.h"

#include <QTest>

#include <cmath>

using GradeList = QList<int>;
using GapList = QList<qint64>; // milliseconds before each review; the first is not used

namespace {

constexpr qint64 minute = 60 * 1000;
constexpr qint64 day = 24 * 60 * minute;

// The moment the published examples start from.
QDateTime start()
{
    return QDateTime(QDate(2022, 11, 29), QTime(12, 30), Qt::UTC);
}

WordMemory replay(const MemoryModel &model, const GradeList &grades, const GapList &gaps)
{
    std::optional<WordMemory> memory;
    QDateTime at = start();
    for (qsizetype i = 0; i < grades.size(); ++i) {
        if (i > 0)
            at = at.addMSecs(gaps.value(i));
        memory = model.afterReview(memory, at, RecallGrade(grades[i]));
    }
    return *memory;
}

} // namespace

class TestMemoryModel : public QObject
{
    Q_OBJECT

private slots:
    void firstReview_data()
    {
        QTest::addColumn<int>("grade");
        QTest::addColumn<double>("stability");
        QTest::addColumn<double>("difficulty");
        QTest::addColumn<int>("wholeDays");
        // ts-fsrs FSRS-6.test.ts "first repeat" with the default parameters: stability
        // [0.212, 1.2931, 2.3065, 8.2956], difficulty [6.4133, 5.11217071, 2.11810397, 1]; the
        // Easy card is scheduled 8 days on (the others stay in learning steps we do not model).
        QTest::addRow("again") << 1 << 0.212 << 6.4133 << 0;
        QTest::addRow("hard") << 2 << 1.2931 << 5.11217071 << 0;
        QTest::addRow("good") << 3 << 2.3065 << 2.11810397 << 0;
        QTest::addRow("easy, difficulty clamped to 1") << 4 << 8.2956 << 1.0 << 8;
    }
    void firstReview()
    {
        QFETCH(int, grade);
        QFETCH(double, stability);
        QFETCH(double, difficulty);
        QFETCH(int, wholeDays);
        const MemoryModel model;
        const WordMemory memory = model.afterReview(std::nullopt, start(), RecallGrade(grade));
        QVERIFY2(std::abs(memory.stability - stability) < 1e-9,
                 qPrintable(QString::number(memory.stability)));
        QVERIFY2(std::abs(memory.difficulty - difficulty) < 1e-8,
                 qPrintable(QString::number(memory.difficulty)));
        QCOMPARE(memory.lastReview, start());
        QCOMPARE(memory.reviews, 1);
        QCOMPARE(memory.lapses, 0);
        if (wholeDays > 0)
            QCOMPARE(qRound(model.intervalDays(memory.stability)), wholeDays);
    }

    void reviewSequence_data()
    {
        QTest::addColumn<GradeList>("grades");
        QTest::addColumn<GapList>("gaps");
        QTest::addColumn<double>("stability"); // NaN where the example does not give it
        QTest::addColumn<double>("difficulty");
        // py-fsrs test_basic.py test_memo_state, the same vector as ts-fsrs FSRS-6.test.ts
        // "memory state[short-term]": Again, then Good five times, 0, 0, 1, 3, 8 and 21 days
        // apart: stability 53.62691, difficulty 6.3574867. It passes through the first review,
        // the same-day rule, recall after whole days and the difficulty's damping and reversion.
        QTest::addRow("again, then good five times")
            << GradeList{1, 3, 3, 3, 3, 3} << GapList{0, 0, 1 * day, 3 * day, 8 * day, 21 * day}
            << 53.62691 << 6.3574867;
        // py-fsrs test_basic.py test_repeated_correct_reviews: ten Easy a microsecond apart (a
        // millisecond here) bring the difficulty down to exactly 1.
        QTest::addRow("ten easy on the same day")
            << GradeList(10, 4) << GapList(10, 1) << qQNaN() << 1.0;
    }
    void reviewSequence()
    {
        QFETCH(GradeList, grades);
        QFETCH(GapList, gaps);
        QFETCH(double, stability);
        QFETCH(double, difficulty);
        const WordMemory memory = replay(MemoryModel(), grades, gaps);
        if (!std::isnan(stability))
            QVERIFY2(std::abs(memory.stability - stability) < 1e-4,
                     qPrintable(QString::number(memory.stability, 'g', 10)));
        QVERIFY2(std::abs(memory.difficulty - difficulty) < 1e-4,
                 qPrintable(QString::number(memory.difficulty, 'g', 10)));
        QCOMPARE(memory.reviews, grades.size());
    }

    // py-fsrs test_basic.py test_review_card: Good six times, Again twice, Good five times, each
    // review when the card falls due, gives the intervals [0, 2, 11, 46, 163, 498, 0, 0, 2, 4,
    // 7, 12, 21] whole days. A 0 is a learning step of 10 minutes (the scheduler's, with the same
    // memory formulas): the next review then comes 10 minutes later, on the same day. The days
    // are py-fsrs's: the interval at 90 % rounded, at least 1.
    void publishedIntervals()
    {
        const GradeList grades{3, 3, 3, 3, 3, 3, 1, 1, 3, 3, 3, 3, 3};
        const QList<int> published{0, 2, 11, 46, 163, 498, 0, 0, 2, 4, 7, 12, 21};
        const MemoryModel model;
        std::optional<WordMemory> memory;
        QDateTime at = start();
        QList<int> intervals;
        for (qsizetype i = 0; i < grades.size(); ++i) {
            memory = model.afterReview(memory, at, RecallGrade(grades[i]));
            const int days = std::max(qRound(model.intervalDays(memory->stability)), 1);
            intervals.append(published[i] == 0 ? 0 : days);
            at = published[i] == 0 ? at.addMSecs(10 * minute) : at.addDays(days);
        }
        QCOMPARE(intervals, published);
        QCOMPARE(memory->reviews, 13);
        QCOMPARE(memory->lapses, 2);
    }

    // Under 24 hours since the last review is the same day, as py-fsrs counts it, and only whole
    // days count after that. A Good on the same day keeps the stability of a first Good (its
    // short-term increase is below 1 there and a success never lowers it).
    void elapsedDaysAreWhole_data()
    {
        QTest::addColumn<qint64>("firstGap");
        QTest::addColumn<qint64>("secondGap");
        QTest::addColumn<bool>("same");
        QTest::addRow("a millisecond short of a day is the same day as a minute")
            << (day - 1) << minute << true;
        QTest::addRow("a whole day is not the same day") << day << (day - 1) << false;
        QTest::addRow("one day and 23 hours count as one day") << day << (2 * day - minute) << true;
        QTest::addRow("two days count as two") << day << 2 * day << false;
        QTest::addRow("a clock set back counts as the same day") << (-3 * day) << minute << true;
    }
    void elapsedDaysAreWhole()
    {
        QFETCH(qint64, firstGap);
        QFETCH(qint64, secondGap);
        QFETCH(bool, same);
        const MemoryModel model;
        const WordMemory first = replay(model, {3, 3}, {0, firstGap});
        const WordMemory second = replay(model, {3, 3}, {0, secondGap});
        QCOMPARE(first.stability == second.stability, same);
        QCOMPARE(first.difficulty, second.difficulty);
    }

    void sameDayGoodKeepsStability()
    {
        const WordMemory memory = replay(MemoryModel(), {3, 3}, {0, day - 1});
        QCOMPARE(memory.stability, 2.3065);
    }

    // The grades after a recall rank as the model means them, and a missed word never comes out
    // more stable than it was, whatever the time since (the lapse's cap).
    void gradesAfterDays_data()
    {
        QTest::addColumn<GradeList>("history");
        QTest::addColumn<GapList>("gaps");
        QTest::addColumn<qint64>("gap");
        QTest::addRow("a first again, ten years later") << GradeList{1} << GapList{0} << 3652 * day;
        QTest::addRow("missed twice on the first day, a year later")
            << GradeList{1, 1} << GapList{0, minute} << 365 * day;
        QTest::addRow("a first hard, a week later") << GradeList{2} << GapList{0} << 7 * day;
        QTest::addRow("a first good, on time") << GradeList{3} << GapList{0} << 2 * day;
        QTest::addRow("a long-known word, on time")
            << GradeList{3, 3, 3, 3} << GapList{0, 2 * day, 11 * day, 46 * day} << 163 * day;
        QTest::addRow("a long-known word, years late")
            << GradeList{3, 3, 3, 3} << GapList{0, 2 * day, 11 * day, 46 * day} << 2000 * day;
    }
    void gradesAfterDays()
    {
        QFETCH(GradeList, history);
        QFETCH(GapList, gaps);
        QFETCH(qint64, gap);
        const MemoryModel model;
        const WordMemory before = replay(model, history, gaps);
        const QDateTime at = before.lastReview.addMSecs(gap);
        const auto after = [&](RecallGrade grade) { return model.afterReview(before, at, grade); };
        QVERIFY(after(RecallGrade::Again).stability < before.stability);
        QVERIFY(after(RecallGrade::Again).stability < after(RecallGrade::Hard).stability);
        QVERIFY(after(RecallGrade::Hard).stability < after(RecallGrade::Good).stability);
        QVERIFY(after(RecallGrade::Good).stability < after(RecallGrade::Easy).stability);
        QVERIFY(after(RecallGrade::Again).difficulty > after(RecallGrade::Good).difficulty);
        QVERIFY(after(RecallGrade::Easy).difficulty < after(RecallGrade::Good).difficulty);
    }

    void counts_data()
    {
        QTest::addColumn<GradeList>("grades");
        QTest::addColumn<GapList>("gaps");
        QTest::addColumn<int>("lapses");
        QTest::addRow("a first again is no lapse") << GradeList{1} << GapList{0} << 0;
        QTest::addRow("again after a day") << GradeList{3, 1} << GapList{0, day} << 1;
        QTest::addRow("again on the same day counts too")
            << GradeList{1, 1, 3} << GapList{0, minute, minute} << 1;
        QTest::addRow("hard is no lapse") << GradeList{3, 2, 2} << GapList{0, day, day} << 0;
    }
    void counts()
    {
        QFETCH(GradeList, grades);
        QFETCH(GapList, gaps);
        QFETCH(int, lapses);
        const WordMemory memory = replay(MemoryModel(), grades, gaps);
        QCOMPARE(memory.reviews, grades.size());
        QCOMPARE(memory.lapses, lapses);
    }

    void recallProbability_data()
    {
        QTest::addColumn<double>("stability");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<double>("recall");
        // The curve's definition: 90 % after one stability, whatever the stability.
        QTest::addRow("half a day, after half a day") << 0.5 << day / 2 << 0.9;
        QTest::addRow("first good, after its stability") << 2.3065 << qint64(2.3065 * day) << 0.9;
        QTest::addRow("53.62691 days, after them") << 53.62691 << qint64(53.62691 * day) << 0.9;
        QTest::addRow("a thousand days, after them") << 1000.0 << 1000 * day << 0.9;
        QTest::addRow("just reviewed") << 3.0 << qint64(0) << 1.0;
        QTest::addRow("a clock set back") << 3.0 << -day << 1.0;
        // ts-fsrs FSRS-6.test.ts "get retrievability", default parameters: a first Easy is due 8
        // days on, with a chance of recall of 0.9024733 then.
        QTest::addRow("first easy, when due") << 8.2956 << 8 * day << 0.9024733;
    }
    void recallProbability()
    {
        QFETCH(double, stability);
        QFETCH(qint64, elapsed);
        QFETCH(double, recall);
        WordMemory memory;
        memory.stability = stability;
        memory.difficulty = 5;
        memory.lastReview = start();
        const double probability =
            MemoryModel().recallProbability(memory, start().addMSecs(elapsed));
        QVERIFY2(std::abs(probability - recall) < 1e-6,
                 qPrintable(QString::number(probability, 'g', 10)));
    }

    // Half a day and a whole day apart give different chances: the time is not rounded.
    void recallFallsWithinADay()
    {
        WordMemory memory;
        memory.stability = 1;
        memory.lastReview = start();
        const MemoryModel model;
        QVERIFY(model.recallProbability(memory, start().addSecs(12 * 3600))
                > model.recallProbability(memory, start().addDays(1)));
        QVERIFY(model.recallProbability(memory, start().addSecs(3600)) < 1);
    }

    // Damaged numbers from a history never turn into NaN or a crash.
    void damagedMemory_data()
    {
        QTest::addColumn<double>("stability");
        QTest::addColumn<double>("difficulty");
        QTest::addColumn<bool>("validLastReview");
        QTest::addRow("zero stability") << 0.0 << 5.0 << true;
        QTest::addRow("negative stability") << -4.0 << 5.0 << true;
        QTest::addRow("not a number") << qQNaN() << qQNaN() << true;
        QTest::addRow("infinite") << qInf() << qInf() << true;
        QTest::addRow("difficulty out of range") << 3.0 << 42.0 << true;
        QTest::addRow("no last review") << 3.0 << 5.0 << false;
    }
    void damagedMemory()
    {
        QFETCH(double, stability);
        QFETCH(double, difficulty);
        QFETCH(bool, validLastReview);
        WordMemory memory;
        memory.stability = stability;
        memory.difficulty = difficulty;
        memory.reviews = 3;
        if (validLastReview)
            memory.lastReview = start();
        const MemoryModel model;
        const double recall = model.recallProbability(memory, start().addDays(2));
        QVERIFY(recall >= 0 && recall <= 1);
        for (int grade = 1; grade <= 4; ++grade) {
            const WordMemory after =
                model.afterReview(memory, start().addDays(2), RecallGrade(grade));
            QVERIFY(!std::isnan(after.stability));
            QVERIFY(after.stability >= MemoryModel::minimumStability);
            QVERIFY(after.difficulty >= 1 && after.difficulty <= 10);
            QCOMPARE(after.reviews, 4);
        }
    }

    void intervalAtDesiredRetention_data()
    {
        QTest::addColumn<double>("stability");
        QTest::addRow("minimum") << MemoryModel::minimumStability;
        QTest::addRow("first good") << 2.3065;
        QTest::addRow("a long-known word") << 497.8766;
    }
    void intervalAtDesiredRetention()
    {
        QFETCH(double, stability);
        const MemoryModel model;
        // At 90 % the interval is the stability by definition; computed from the curve it may
        // differ in the last bits only.
        QVERIFY(std::abs(model.intervalDays(stability) - stability) < 1e-9 * stability);
        WordMemory memory;
        memory.stability = stability;
        memory.lastReview = start();
        const qint64 due = qint64(model.intervalDays(stability) * day);
        QVERIFY(model.recallProbability(memory, start().addMSecs(due - 1000)) >= 0.9 - 1e-6);
    }

    void gradeOfOutcome_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<bool>("tip");
        QTest::addColumn<bool>("extraInfo");
        QTest::addColumn<RecallGrade>("grade");
        QTest::addRow("right at once") << true << 1 << false << false << RecallGrade::Good;
        QTest::addRow("right at once, extra info read")
            << true << 1 << false << true << RecallGrade::Good;
        QTest::addRow("right at the second attempt")
            << true << 2 << false << false << RecallGrade::Hard;
        QTest::addRow("right at once with the tip")
            << true << 1 << true << false << RecallGrade::Hard;
        QTest::addRow("missed") << false << 3 << false << false << RecallGrade::Again;
        QTest::addRow("missed at once with the tip")
            << false << 1 << true << false << RecallGrade::Again;
    }
    void gradeOfOutcome()
    {
        QFETCH(bool, right);
        QFETCH(int, attempts);
        QFETCH(bool, tip);
        QFETCH(bool, extraInfo);
        QFETCH(RecallGrade, grade);
        WordOutcome outcome;
        outcome.right = right;
        outcome.attemptsUsed = attempts;
        outcome.tipSeen = tip;
        outcome.extraInfoSeen = extraInfo;
        QCOMPARE(recallGradeOf(outcome), grade);
    }
};

QTEST_GUILESS_MAIN(TestMemoryModel)
#include "tst_memorymodel.moc"
