// What the learner's history is told of a run: each word's outcome, and each finished pass.
#include "playerwindow.h"

#include "duewordorder.h"
#include "historyrecorder.h"
#include "learnerdialog.h"
#include "programfiles.h"
#include "resultsprinting.h"

#include <QLineEdit>
#include <QUuid>

#include <algorithm>
#include <climits>

// Turns a run into history records and lets the history shape the next run. Each counted word adds
// its outcome to the pass; when the pass ends, those outcomes and the run's counts become one
// record, which is signalled and handed to the recorder. The history must be opened before a pass
// can be kept, since the recorder is created there. In the other direction, remembered words set
// the draw order when the learner has asked for that. Trouble with the history is held back and
// told at most once, when a pass ends.
void PlayerWindow::keepOutcomeOfWord(bool showsExtraInfo)
{
    WordOutcome outcome = run.currentOutcome;
    // A row below 1 is stored as 1, so a judged word counts at least one attempt.
    outcome.attemptsUsed = std::max(1, trainingView().attemptRow());
    outcome.right = run.wordSolved;
    outcome.extraInfoSeen = showsExtraInfo;
    // Capped because the clock counts in 64 bits and the field is an int: it holds about 24.8 days
    // of milliseconds.
    outcome.milliseconds = int(std::min<qint64>(run.wordClock.elapsed(), INT_MAX));
    run.passOutcomes << outcome;
}

RunRecord PlayerWindow::recordOfPass() const
{
    RunRecord record;
    record.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The name the run carries, not the current option, so a change of name during the run does
    // not move its passes to another learner.
    record.learner = run.learner;
    record.startedAt = run.passStartedAt;
    record.finishedAt = QDateTime::currentDateTimeUtc();
    record.exercisePath = run.exercisePath;
    record.exerciseFingerprint = run.exerciseFingerprint;
    record.mode = trainingMode();
    record.settings = settingsAsApplied(record.mode, run.settings);
    record.pass = run.pass;
    record.rightCount = run.rightCount;
    record.wrongCount = run.wrongCount;
    // Counts words, not openings: a tip opened three times for one word adds 1.
    record.tipsUsed = int(std::count_if(run.passOutcomes.cbegin(), run.passOutcomes.cend(),
                                        [](const WordOutcome &word) { return word.tipSeen; }));
    // The exercise clock runs in the first pass only.
    record.elapsedSeconds = run.pass == 0 ? run.elapsedSeconds
                                          : int(record.startedAt.secsTo(record.finishedAt));
    record.words = run.passOutcomes;
    return record;
}

bool PlayerWindow::keepPassInHistory()
{
    const RunRecord record = recordOfPass();
    emit passFinished(record);
    historyRecorder->record(record);
    // The recorder's answer comes through a signal, so trouble with this very pass may not be told
    // until a later one ends.
    if (historyTrouble.isEmpty() || historyTroubleTold)
        return true;
    historyTroubleTold = true;
    prompts.warn(historyTrouble);
    // The warning waits for the learner, and the run may end meanwhile; the caller must then stop.
    return !interrupted();
}

void PlayerWindow::openHistory()
{
    const QString path =
        services.historyPath.isEmpty() ? LearnerHistory::defaultPath() : services.historyPath;
    history = std::make_unique<LearnerHistory>(path);
    if (!history->open())
        noteHistoryTrouble(history->failureReason());
    else if (!history->setAsideNotice().isEmpty())
        noteHistoryTrouble(history->setAsideNotice());
    // Created even when opening failed, because the end of a pass uses it unchecked. The memory
    // model is captured by copy, so the grading shares no state with the window.
    historyRecorder = new HistoryRecorder(
        path,
        [model = memoryModel](const std::optional<WordMemory> &before, const QDateTime &at,
                              RecallGrade grade) { return model.afterReview(before, at, grade); },
        this);
    connect(historyRecorder, &HistoryRecorder::recorded, this,
            [this](const QString &, bool, const QString &message) {
                if (!message.isEmpty())
                    noteHistoryTrouble(message);
            });
}

// Kept to be told at the end of the next pass: a box in the middle of a word would take the
// learner's keys.
void PlayerWindow::noteHistoryTrouble(const QString &message)
{
    // The first message wins; later ones are dropped.
    if (historyTrouble.isEmpty())
        historyTrouble = message;
}

void PlayerWindow::orderWordsByMemory()
{
    // Returning here leaves the run's draw as it was.
    if (!playerOptions.dueWordsFirst || !history)
        return;
    const QStringList &words = run.exerciseWords;
    const QHash<QString, WordMemory> memory = history->memoryOf(run.learner, words);
    QList<DueCandidate> candidates;
    candidates.reserve(words.size());
    // Record numbers start at 1 and the list at 0: record 3 is words[2]. A word without a memory
    // stays a candidate with none.
    for (int record = 1; record <= words.size(); ++record) {
        DueCandidate candidate;
        candidate.recordNumber = record;
        if (const auto known = memory.constFind(words[record - 1]); known != memory.cend())
            candidate.memory = *known;
        candidates << candidate;
    }
    run.draw.startInOrder(dueWordOrder(candidates, QDateTime::currentDateTimeUtc(), memoryModel,
                                       run.settings.sortedDraw, random));
}

void PlayerWindow::askWhoPractises()
{
    const std::optional<QString> name = learnerDialog->askName(playerOptions.learnerName);
    // No name means the question was cancelled; the window may also have begun closing while the
    // dialog was open.
    if (name && !closing())
        setLearnerName(*name);
}

void PlayerWindow::setLearnerName(const QString &name)
{
    // Done before the comparison, so the print box gets the name even when it is unchanged.
    printNameDialog->nameBox->setText(name);
    if (name == playerOptions.learnerName)
        return;
    playerOptions.learnerName = name;
    // At once, so that the name holds even if the player never closes normally; a folder that
    // cannot be written keeps the name until the close-down tries again.
    writeLearnerName(programFolders, name);
}
