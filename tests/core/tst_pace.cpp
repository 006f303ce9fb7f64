// Waits and timer intervals, and ending every wait when the program closes.
#include "pace.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

// Checks the scaled intervals, the waits that let events go on, and the closing state that ends
// them. The scale and the closing state belong to pace and not to this object, so what one test
// sets would reach the next; cleanup() puts both back after each. Since a wait runs the event
// loop, timers started before it can count or end it from inside.
class TestPace : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        pace::setTimeScale(1.0);
        pace::resetClosing();
    }

    void intervals_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("designed");
        QTest::addColumn<int>("real");
        QTest::addRow("real time") << 1.0 << 500 << 500;
        QTest::addRow("a hundred times faster") << 0.01 << 3000 << 30;
        // 250 × 0.01 is 2.5, which becomes 3.
        QTest::addRow("rounded to the nearest") << 0.01 << 250 << 3;
        // A plain product would be -400; a negative scale gives no wait instead.
        QTest::addRow("no negative scale") << -2.0 << 200 << 0;
    }

    void intervals()
    {
        QFETCH(double, scale);
        QFETCH(int, designed);
        QFETCH(int, real);
        pace::setTimeScale(scale);
        QCOMPARE(pace::interval(designed), real);
    }

    void delayWaitsWhileEventsGoOn()
    {
        pace::setTimeScale(0.1);
        int ticks = 0;
        QTimer clock;
        connect(&clock, &QTimer::timeout, this, [&ticks] { ++ticks; });
        clock.start(5);
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(pace::Delay(1000)); // 100 ms here
        QVERIFY(elapsed.elapsed() >= 100);
        // About 20 ticks fit in 100 ms, so asking for 5 leaves room for a slow machine.
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    }

    void closingEndsEveryWait()
    {
        QList<bool> results;
        // An outer wait, and inside it (from a timer) an inner one; closing happens inside both.
        QTimer::singleShot(10, this, [&results] {
            QTimer::singleShot(10, [] { pace::stopAllWaits(); });
            results << pace::Delay(60000);
        });
        QElapsedTimer elapsed;
        elapsed.start();
        results << pace::Delay(60000);
        QVERIFY(elapsed.elapsed() < 10000);
        QCOMPARE(results, (QList<bool>{false, false}));
        QVERIFY(pace::closing());
        QVERIFY(!pace::Delay(60000)); // returns at once
    }

    void waitUntilEndsWithItsConditionOrOnClosing()
    {
        bool clicked = false;
        QTimer::singleShot(30, this, [&clicked] { clicked = true; });
        QVERIFY(pace::waitUntil([&clicked] { return clicked; }));
        QTimer::singleShot(30, [] { pace::stopAllWaits(); });
        // The condition is never true, so only the closing can end this wait.
        QVERIFY(!pace::waitUntil([] { return false; }));
    }
};

QTEST_GUILESS_MAIN(TestPace)
#include "tst_pace.moc"
