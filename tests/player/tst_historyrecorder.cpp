// Writing the history off the window's thread: passes arrive, closing waits for them, and a
// locked or stalled database never holds up the window.
#include "historyfixture.h"
#include "historyrecorder.h"
#include "pace.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

const QList<TestWord> words = {
    {QStringLiteral("älv"), QStringLiteral("ett vattendrag"), true},
    {QStringLiteral("ö"), QStringLiteral("land i vatten"), false},
};

int storedRuns(const QString &path)
{
    LearnerHistory history(path);
    if (!history.open())
        return -1;
    const RunRecord any = testRun({}, {}, {});
    return int(history.runsOf({}, {any.exercisePath, {}}).size());
}

} // namespace

class TestHistoryRecorder : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString path;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir.isValid());
    }

    void init()
    {
        static int count = 0;
        path = dir.filePath(QStringLiteral("fall%1/historik.sqlite").arg(++count));
        pace::setTimeScale(1);
    }

    void passesArrive()
    {
        HistoryRecorder recorder(path, countingUpdate);
        QSignalSpy recorded(&recorder, &HistoryRecorder::recorded);
        for (int run = 0; run < 5; ++run)
            recorder.record(testRun(QStringLiteral("pass %1").arg(run), {}, words, run));
        QTRY_COMPARE(recorded.size(), 5);
        for (int run = 0; run < 5; ++run) {
            QCOMPARE(recorded[run][0].toString(), QStringLiteral("pass %1").arg(run));
            QCOMPARE(recorded[run][1].toBool(), true);
            QCOMPARE(recorded[run][2].toString(), QString());
        }
        QCOMPARE(storedRuns(path), 5);
    }

    // The window hands over its passes and closes at once: every pass is written before the
    // recorder is gone, and none of it ran on the window's thread.
    void closingWaitsForThePassesInHand()
    {
        auto gate = std::make_shared<QSemaphore>();
        QThread *const windowThread = QThread::currentThread();
        auto threads = std::make_shared<QList<QThread *>>();
        {
            HistoryRecorder recorder(path,
                                     [gate, threads](const std::optional<WordMemory> &before,
                                                     const QDateTime &at, RecallGrade grade) {
                                         threads->append(QThread::currentThread());
                                         gate->acquire();
                                         return countingUpdate(before, at, grade);
                                     });
            QSignalSpy recorded(&recorder, &HistoryRecorder::recorded);
            for (int run = 0; run < 10; ++run)
                recorder.record(testRun(QStringLiteral("pass %1").arg(run), {}, words, run));
            // The first update waits for the gate: record() returned without writing anything.
            QCOMPARE(recorded.size(), 0);
            gate->release(10 * int(words.size()));
        }
        QCOMPARE(storedRuns(path), 10);
        QCOMPARE(threads->size(), 10 * words.size());
        QVERIFY(!threads->contains(windowThread));
    }

    // Another copy holds the database: the failure comes back as a signal with its reason, and
    // record() never waits for the lock.
    void lockedDatabaseReportsFailureWithoutBlocking()
    {
        {
            LearnerHistory history(path);
            QVERIFY(history.open());
        }
        OtherConnection other(path);
        QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        // The busy timeout follows the pace: long enough here that a blocking record() shows.
        pace::setTimeScale(0.5);
        HistoryRecorder recorder(path, countingUpdate);
        QSignalSpy recorded(&recorder, &HistoryRecorder::recorded);
        QElapsedTimer clock;
        clock.start();
        recorder.record(testRun(QStringLiteral("låst"), {}, words));
        QVERIFY(clock.elapsed() < pace::interval(LearnerHistory::defaultBusyTimeoutMs));
        QCOMPARE(recorded.size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(recorded.size(), 1, 20000);
        QCOMPARE(recorded[0][0].toString(), QStringLiteral("låst"));
        QCOMPARE(recorded[0][1].toBool(), false);
        QVERIFY2(recorded[0][2].toString().startsWith(
                     u"Historiken kan inte sparas den här gången: en annan kopia"),
                 qPrintable(recorded[0][2].toString()));

        // Once the other copy lets go, the next pass is written.
        QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
        recorder.record(testRun(QStringLiteral("fri"), {}, words));
        QTRY_COMPARE_WITH_TIMEOUT(recorded.size(), 2, 20000);
        QCOMPARE(recorded[1][1].toBool(), true);
    }

    void damagedHistoryIsToldOnce()
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(3000, 'x'));
        damaged.close();
        HistoryRecorder recorder(path, countingUpdate);
        QSignalSpy recorded(&recorder, &HistoryRecorder::recorded);
        recorder.record(testRun(QStringLiteral("1"), {}, words));
        recorder.record(testRun(QStringLiteral("2"), {}, words));
        QTRY_COMPARE(recorded.size(), 2);
        QCOMPARE(recorded[0][1].toBool(), true);
        QVERIFY2(recorded[0][2].toString().contains(u"historik.sqlite.skadad-"),
                 qPrintable(recorded[0][2].toString()));
        QCOMPARE(recorded[1][2].toString(), QString());
    }

    // A disk that stops answering in the middle of a write: closing returns after the shutdown
    // wait, and the write ends on its own later without harm.
    void closingDuringAStalledWriteDoesNotHang()
    {
        auto gate = std::make_shared<QSemaphore>();
        auto writer = std::make_shared<QPointer<QThread>>();
        auto started = std::make_shared<QSemaphore>();
        QElapsedTimer clock;
        {
            HistoryRecorder recorder(
                path,
                [gate, writer, started](const std::optional<WordMemory> &before,
                                        const QDateTime &at, RecallGrade grade) {
                    *writer = QThread::currentThread();
                    started->release();
                    gate->acquire();
                    return countingUpdate(before, at, grade);
                },
                nullptr, 300);
            recorder.record(testRun(QStringLiteral("hänger"), {}, words));
            QVERIFY(started->tryAcquire(1, 20000));
            clock.start();
        }
        // The shutdown wait is 300 ms; a hang would never come back at all.
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(!writer->isNull());
        gate->release(int(words.size()));
        QTRY_COMPARE_WITH_TIMEOUT(storedRuns(path), 1, 20000);
        // The thread's object is deleted once the thread has ended.
        QTRY_VERIFY_WITH_TIMEOUT(writer->isNull(), 20000);
    }
};

QTEST_GUILESS_MAIN(TestHistoryRecorder)
#include "tst_historyrecorder.moc"
