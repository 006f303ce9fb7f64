// The learner's lasting history: every finished pass of a run with each word's outcome, and the
// memory model's state of every word a learner has met, in one SQLite database per user account.
#pragma once

#include "runrecord.h"
#include "trainingmode.h"
#include "wordmemory.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

QT_BEGIN_NAMESPACE
class QSqlError;
QT_END_NAMESPACE

// The memory model's step: a word's memory after a review at the given time with the given
// grade, from its memory before (none for a word never reviewed).
using MemoryUpdate =
    std::function<WordMemory(const std::optional<WordMemory> &, const QDateTime &, RecallGrade)>;

// An exercise as the history recognises it again: by its file, or by its words when the file has
// been moved or copied.
struct ExerciseIdentity
{
    QString path;
    QString fingerprint;

    bool operator==(const ExerciseIdentity &) const = default;
};

// One stored pass, as the progress window lists it.
struct RunSummary
{
    QString id;
    QDateTime finishedAt; // UTC
    QString exercisePath;
    QString exerciseFingerprint;
    TrainingMode mode = TrainingMode::Normal;
    int pass = 0;
    int rightCount = 0;
    int wrongCount = 0;
    int wordsAsked = 0;
    int goalPercent = 0;

    bool operator==(const RunSummary &) const = default;
};

// A word the learner has missed, with how often, over the passes of one exercise.
struct MissedWord
{
    QString word;
    QString clue; // as the most recent pass showed it
    int missed = 0;
    int asked = 0;

    bool operator==(const MissedWord &) const = default;
};

class LearnerHistory
{
public:
    // The schema this program writes. A database of a later version is left alone.
    static constexpr int schemaVersion = 1;
    // How long a write waits for another copy of the program that holds the database.
    static constexpr int defaultBusyTimeoutMs = 3000;

    // The account's history file; creates its folder when missing.
    static QString defaultPath();

    explicit LearnerHistory(QString databasePath, int busyTimeoutMs = defaultBusyTimeoutMs);
    ~LearnerHistory();
    LearnerHistory(const LearnerHistory &) = delete;
    LearnerHistory &operator=(const LearnerHistory &) = delete;

    // Opens the database, creating or upgrading it. A damaged file is renamed aside and a new
    // history begun (setAsideNotice() tells it). False when the history cannot be used this time;
    // failureReason() says why. Never writes a database of a later version.
    bool open();
    bool isOpen() const { return opened; }

    // Stores a finished pass and each word's new memory, computed through update word by word in
    // the order asked, all in one transaction: on any failure nothing is written. A pass already
    // stored is not stored again. Opens the history first when it is not open.
    bool recordRun(const RunRecord &run, const MemoryUpdate &update);

    // Short Swedish reason of the last failure of open() or recordRun(), for the learner.
    QString failureReason() const { return reason; }
    // Non-empty when open() found the history damaged and set it aside: a Swedish sentence that
    // names the file it was renamed to.
    QString setAsideNotice() const { return notice; }

    // The stored memory of those words the learner has met; words never reviewed are absent.
    QHash<QString, WordMemory> memoryOf(const QString &learner, const QStringList &words) const;
    // The learner's passes of the exercise (same path or same words), oldest first.
    QList<RunSummary> runsOf(const QString &learner, const ExerciseIdentity &exercise) const;
    // The words the learner missed most often in those passes, at most count of them: most misses
    // first, then the larger share missed, then in Swedish alphabetical order.
    QList<MissedWord> mostMissed(const QString &learner, const ExerciseIdentity &exercise,
                                 int count) const;
    // The exercises the learner has passes of, most recently practised first, each with the path
    // and fingerprint of its latest pass. Passes that share the path or the fingerprint of an
    // exercise listed belong to it, as runsOf() finds them.
    QList<ExerciseIdentity> exercisesOf(const QString &learner) const;
    // Every word the learner has been asked in the passes of the exercise, in Swedish order.
    QStringList wordsPractised(const QString &learner, const ExerciseIdentity &exercise) const;

private:
    enum class Opening { Ready, Damaged, Failed };
    Opening openConnection();
    bool upgradeSchema();
    bool setDamagedFileAside();
    void closeConnection();
    bool fail(const QString &prefix, const QSqlError &error);
    bool storeRun(const RunRecord &run, const MemoryUpdate &update, bool &alreadyStored);

    QString path;
    QString connectionName;
    int busyTimeoutMs;
    bool opened = false;
    QString reason;
    QString notice;
};
