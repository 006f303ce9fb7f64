// Writes the learner's passes to the history on a thread of its own, so that the window never
// waits for the disk.
#pragma once

#include "learnerhistory.h"

#include <QObject>
#include <QString>

#include <memory>

QT_BEGIN_NAMESPACE
class QThread;
QT_END_NAMESPACE

class HistoryRecorder : public QObject
{
    Q_OBJECT

public:
    // How long closing the program waits for the writes in hand before it leaves them to end on
    // their own: a disk that has stopped answering must not keep the window from closing.
    static constexpr int defaultShutdownWaitMs = 10000;

    // update is the memory model's step, called on the recorder's thread.
    HistoryRecorder(QString databasePath, MemoryUpdate update, QObject *parent = nullptr,
                    int shutdownWaitMs = defaultShutdownWaitMs);
    // Finishes the writes in hand, waiting at most the shutdown wait.
    ~HistoryRecorder() override;

    // Queues the pass for writing and returns at once; recorded() tells how it went.
    void record(const RunRecord &run);

signals:
    // saved false: message is the reason, to be shown to the learner. saved true: message is
    // empty, or says that a damaged history was set aside and a new one begun.
    void recorded(const QString &runId, bool saved, const QString &message);

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
    QThread *worker = nullptr;
    int shutdownWaitMs;
};
