// The history's writing thread: a queue of passes, written one by one through a LearnerHistory
// that lives on that thread.
#include "historyrecorder.h"

#include "pace.h"

#include <QDeadlineTimer>
#include <QList>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

// What the window's thread and the writing thread share. The writing thread holds it too, so
// that it outlives a recorder that stopped waiting for that thread.
struct HistoryRecorder::Shared
{
    QString databasePath;
    MemoryUpdate update;
    int busyTimeoutMs = LearnerHistory::defaultBusyTimeoutMs;

    QMutex mutex;
    QWaitCondition wake;
    QList<RunRecord> queue;
    bool stopping = false;
    HistoryRecorder *owner = nullptr; // null once the recorder is being destroyed

    void writeUntilStopped();
    void report(const QString &runId, bool saved, const QString &message);
};

void HistoryRecorder::Shared::writeUntilStopped()
{
    LearnerHistory history(databasePath, busyTimeoutMs);
    QString noticeTold;
    for (;;) {
        RunRecord run;
        {
            QMutexLocker lock(&mutex);
            while (queue.isEmpty() && !stopping)
                wake.wait(&mutex);
            // Stopping still writes every pass accepted before.
            if (queue.isEmpty())
                return;
            run = queue.takeFirst();
        }
        const bool saved = history.recordRun(run, update);
        QString message;
        if (!saved) {
            message = history.failureReason();
        } else if (history.setAsideNotice() != noticeTold) {
            message = noticeTold = history.setAsideNotice();
        }
        report(run.id, saved, message);
    }
}

void HistoryRecorder::Shared::report(const QString &runId, bool saved, const QString &message)
{
    // Under the lock, so that the recorder cannot be destroyed between the check and the post; a
    // call posted to it is dropped if it is destroyed before the call arrives.
    QMutexLocker lock(&mutex);
    if (owner == nullptr)
        return;
    HistoryRecorder *recorder = owner;
    QMetaObject::invokeMethod(
        recorder,
        [recorder, runId, saved, message] { emit recorder->recorded(runId, saved, message); },
        Qt::QueuedConnection);
}

HistoryRecorder::HistoryRecorder(QString databasePath, MemoryUpdate update, QObject *parent,
                                 int shutdownWaitMs)
    : QObject(parent)
    , shared(std::make_shared<Shared>())
    , shutdownWaitMs(shutdownWaitMs)
{
    shared->databasePath = std::move(databasePath);
    shared->update = std::move(update);
    shared->busyTimeoutMs = pace::interval(LearnerHistory::defaultBusyTimeoutMs);
    shared->owner = this;
    worker = QThread::create([state = shared] { state->writeUntilStopped(); });
    worker->setObjectName(QStringLiteral("historik"));
    worker->start(QThread::LowPriority);
}

HistoryRecorder::~HistoryRecorder()
{
    {
        QMutexLocker lock(&shared->mutex);
        shared->stopping = true;
        shared->owner = nullptr;
        shared->wake.wakeAll();
    }
    if (worker->wait(QDeadlineTimer(shutdownWaitMs))) {
        delete worker;
        return;
    }
    // The thread keeps the shared state alive; its QThread goes when it has ended.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    if (worker->wait(0))
        delete worker;
}

void HistoryRecorder::record(const RunRecord &run)
{
    QMutexLocker lock(&shared->mutex);
    shared->queue.append(run);
    shared->wake.wakeOne();
}
