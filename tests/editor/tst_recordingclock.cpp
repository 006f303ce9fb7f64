// The recorder's clock: what the gauge and the time label show after a number of 200-ms ticks,
// and the one tick on which a recording must stop.
#include "recordingclock.h"

#include <QTest>

class TestRecordingClock : public QObject
{
    Q_OBJECT

private slots:
    void afterTicks_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("gauge");
        QTest::addColumn<QString>("label");
        QTest::addRow("before the first tick") << 0 << 0 << "0 s";
        QTest::addRow("first tick") << 1 << 1 << "0,1 s";
        QTest::addRow("last step of the first second") << 4 << 4 << "0,4 s";
        QTest::addRow("one second") << 5 << 5 << "1,0 s";
        QTest::addRow("1.4 seconds: steps, not tenths") << 7 << 7 << "1,2 s";
        QTest::addRow("13 ticks") << 13 << 13 << "2,3 s";
        QTest::addRow("ten seconds") << 50 << 50 << "10,0 s";
        QTest::addRow("one tick before the limit") << 99 << 99 << "19,4 s";
        QTest::addRow("the limit") << 100 << 100 << "20,0 s";
        QTest::addRow("ticking on past the limit") << 130 << 100 << "20,0 s";
    }

    void afterTicks()
    {
        QFETCH(int, ticks);
        QFETCH(int, gauge);
        QFETCH(QString, label);
        RecordingClock clock;
        int stops = 0;
        int stoppedOn = -1;
        for (int i = 1; i <= ticks; ++i) {
            if (clock.tick()) {
                ++stops;
                stoppedOn = i;
            }
        }
        QCOMPARE(clock.gaugeValue(), gauge);
        QCOMPARE(clock.timeText(), label);
        // Only the tick that reaches 20 seconds stops the recording; the clock runs on.
        QCOMPARE(stops, ticks >= RecordingClock::maxTicks ? 1 : 0);
        if (stops)
            QCOMPARE(stoppedOn, RecordingClock::maxTicks);
    }

    void resetStartsAgain()
    {
        RecordingClock clock;
        for (int i = 0; i < RecordingClock::maxTicks; ++i)
            clock.tick();
        clock.reset();
        QCOMPARE(clock.gaugeValue(), 0);
        QCOMPARE(clock.timeText(), QStringLiteral("0 s"));
        QVERIFY(!clock.tick());
        QCOMPARE(clock.timeText(), QStringLiteral("0,1 s"));
    }
};

QTEST_GUILESS_MAIN(TestRecordingClock)
#include "tst_recordingclock.moc"
