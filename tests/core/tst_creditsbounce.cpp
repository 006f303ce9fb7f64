// The bouncing logo of the credits box: starting speeds and the turns at the edges, with the
// random draws scripted so that every branch is reached on purpose.
#include "creditsbounce.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Hands out the given draws in order and notes the bound each was asked for.
struct ScriptedDraws
{
    // The answers to hand out, in order, and the bound asked for at each draw. A test compares
    // bounds to see how many draws were made and of what kind.
    QList<int> values;
    QList<int> bounds;
    int next = 0;

    DrawBelow draw()
    {
        // The function captures this and changes the script, so the ScriptedDraws object must
        // outlive it.
        return [this](int bound) {
            bounds << bound;
            // An exhausted script answers 0 instead of reading past the list. The extra draw has
            // already been noted in bounds, where a test sees it.
            if (next >= values.size())
                return 0;
            const int value = values.at(next++);
            // Keeps the answer within 0 to bound - 1, as a real generator would.
            return qBound(0, value, bound - 1);
        };
    }
};

const QSize panel(341, 245);
const QSize logo(96, 48);
// The largest x and y at which the logo still lies wholly inside the panel: 341 - 96 = 245 and 245
// - 48 = 197.
const int farthestLeft = panel.width() - logo.width(); // 245
const int farthestTop = panel.height() - logo.height(); // 197

} // namespace

// The functions under test take their randomness as a DrawBelow argument. Scripted draws fix the
// exact outcome of each branch, and seeded generators then check the ranges over many runs.
class TestCreditsBounce : public QObject
{
    Q_OBJECT

private slots:
    void startingSpeedSkipsSlowDraws_data()
    {
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("drawsUsed");
        // A draw below 30 minus 15 gives the speed: 0 gives -15 and 29 gives 14.
        QTest::addRow("fastest left at once") << QList<int>{0} << -15 << 1;
        QTest::addRow("fastest right at once") << QList<int>{29} << 14 << 1;
        QTest::addRow("slowest left allowed") << QList<int>{7} << -8 << 1;
        QTest::addRow("slowest right allowed") << QList<int>{23} << 8 << 1;
        // 8 - 15 = -7 and 22 - 15 = 7 are too slow and thrown away; the third draw gives 3 - 15 =
        // -12.
        QTest::addRow("-7 and 7 drawn again") << QList<int>{8, 22, 3} << -12 << 3;
        QTest::addRow("standing still drawn again") << QList<int>{15, 26} << 11 << 2;
    }

    void startingSpeedSkipsSlowDraws()
    {
        QFETCH(QList<int>, draws);
        QFETCH(int, speed);
        QFETCH(int, drawsUsed);
        ScriptedDraws script{draws, {}};
        QCOMPARE(startingSpeed(script.draw()), speed);
        // The list is drawsUsed copies of 30, so both the number of draws and each bound are
        // checked.
        QCOMPARE(script.bounds, QList<int>(drawsUsed, 30));
    }

    // Whatever the generator gives, a speed lies in -15..-8 or 8..14, and every one of them
    // turns up.
    void startingSpeedsCoverTheirRanges()
    {
        // The fixed seed makes each run draw the same numbers.
        QRandomGenerator random(20240611);
        const DrawBelow draw = [&random](int bound) { return int(random.bounded(bound)); };
        QSet<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int speed = startingSpeed(draw);
            QVERIFY2((speed >= -15 && speed <= -8) || (speed >= 8 && speed <= 14),
                     qPrintable(QString::number(speed)));
            seen << speed;
        }
        // Eight speeds to the left, -15 to -8, and seven to the right, 8 to 14.
        QCOMPARE(seen.size(), 15);
    }

    void speedAtAnEdge_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("drawsUsed");
        const int far = farthestLeft;
        // The far edge: turned at the first position within the margin, not a pixel sooner.
        QTest::addRow("right, one short of the margin")
            << far - 11 << 9 << 10 << QList<int>{} << 9 << 0;
        // In these rows a first draw of 3 or more turns the logo with its speed unchanged, and a
        // draw of 0, 1 or 2 asks for a new speed.
        QTest::addRow("right, at the margin, same speed back")
            << far - 10 << 9 << 10 << QList<int>{3} << -9 << 1;
        QTest::addRow("right, past the edge, same speed back")
            << far + 4 << 14 << 10 << QList<int>{7} << -14 << 1;
        // The second draw plus 5 is the new speed, here 5 + 0 = 5, with the sign that leads away
        // from the edge.
        QTest::addRow("right, at the margin, new slowest speed")
            << far - 10 << 9 << 10 << QList<int>{2, 0} << -5 << 2;
        QTest::addRow("right, at the margin, new fastest speed")
            << far - 10 << 9 << 10 << QList<int>{0, 11} << -16 << 2;
        // Only a logo heading for the edge is turned. Without that rule one that has just turned
        // would be turned back while still within the margin.
        QTest::addRow("left near the far edge keeps going")
            << far - 3 << -9 << 10 << QList<int>{} << -9 << 0;
        // The near edge.
        QTest::addRow("left, one short of the margin")
            << 11 << -12 << 10 << QList<int>{} << -12 << 0;
        QTest::addRow("left, at the margin, same speed back")
            << 10 << -12 << 10 << QList<int>{5} << 12 << 1;
        QTest::addRow("left, past the edge, new speed")
            << -3 << -12 << 10 << QList<int>{1, 6} << 11 << 2;
        QTest::addRow("right near the near edge keeps going")
            << 2 << 8 << 10 << QList<int>{} << 8 << 0;
        // Top and bottom turn within 5 pixels.
        QTest::addRow("down, six from the bottom")
            << farthestTop - 6 << 10 << 5 << QList<int>{} << 10 << 0;
        QTest::addRow("down, five from the bottom")
            << farthestTop - 5 << 10 << 5 << QList<int>{4} << -10 << 1;
        QTest::addRow("up, at the top margin, new speed")
            << 5 << -10 << 5 << QList<int>{0, 3} << 8 << 2;
        QTest::addRow("up, six from the top") << 6 << -10 << 5 << QList<int>{} << -10 << 0;
    }

    void speedAtAnEdge()
    {
        QFETCH(int, position);
        QFETCH(int, speed);
        QFETCH(int, margin);
        QFETCH(QList<int>, draws);
        QFETCH(int, after);
        QFETCH(int, drawsUsed);
        // The margin tells the direction: the side margin goes with the width, the other with the
        // height.
        const int farthest = margin == sideMargin ? farthestLeft : farthestTop;
        ScriptedDraws script{draws, {}};
        QCOMPARE(speedAfterTick(position, speed, farthest, margin, script.draw()), after);
        QCOMPARE(script.bounds.size(), drawsUsed);
        if (drawsUsed > 0)
            QCOMPARE(script.bounds.first(), 8);
        if (drawsUsed > 1)
            QCOMPARE(script.bounds.at(1), 12);
    }

    // A tick checks the sides before the top and bottom, then moves by the new speeds.
    void tickTurnsThenMoves()
    {
        // 3 sends the logo back from the right side at the same speed, 7 to -7. 0 asks for a new
        // speed at the top, and 11 makes it 5 + 11 = 16.
        ScriptedDraws script{{3, 0, 11}, {}};
        const LogoMotion start{QPoint(farthestLeft - 10, 5), 7, -9};
        const LogoMotion after = bounceTick(start, panel, logo, script.draw());
        // From x = 235 and y = 5 the new speeds lead to 235 - 7 = 228, which is 245 - 17, and 5 +
        // 16 = 21.
        QCOMPARE(after, (LogoMotion{QPoint(farthestLeft - 17, 21), -7, 16}));
        QCOMPARE(script.bounds, (QList<int>{8, 8, 12}));
    }

    // Left alone, the logo never strays further than one tick's travel past the panel.
    void logoStaysAboutThePanel()
    {
        QRandomGenerator random(7);
        const DrawBelow draw = [&random](int bound) { return int(random.bounded(bound)); };
        LogoMotion motion{QPoint(120, 100), startingSpeed(draw), startingSpeed(draw)};
        for (int tick = 0; tick < 5000; ++tick) {
            motion = bounceTick(motion, panel, logo, draw);
            // 16 is the fastest speed a turn can give, so a logo that was inside goes less than
            // that past an edge before it is turned.
            QVERIFY(motion.position.x() > -16 && motion.position.x() < farthestLeft + 16);
            QVERIFY(motion.position.y() > -16 && motion.position.y() < farthestTop + 16);
        }
    }
};

QTEST_GUILESS_MAIN(TestCreditsBounce)
#include "tst_creditsbounce.moc"
