// "Min utveckling" opened from the window, and the run of the words it offers to practise.
#include "playerwindow.h"

#include "exercisewords.h"
#include "pace.h"
#include "progresssummary.h"
#include "progresswindow.h"
#include "regularfile.h"
#include "resultsdialog.h"

#include <QApplication>
#include <QBitArray>
#include <QFileInfo>
#include <QTimer>

void PlayerWindow::showProgress()
{
    ProgressWindow progress(history.get(), playerOptions.learnerName, programFolders.basefont,
                            helpWindow, this);
    progress.showExercises({run.exercisePath, run.exerciseFingerprint});
    if (progress.exec() != QDialog::Accepted || closing())
        return;
    waitingWordsExercise = progress.exerciseToPractise();
    waitingWords = progress.wordsToPractise();
    // Opened from the results, the run starts once they and what follows them have closed.
    if (resultsDialog->isVisible())
        resultsDialog->accept();
    QTimer::singleShot(0, this, &PlayerWindow::startWaitingWordsRun);
}

void PlayerWindow::startWaitingWordsRun()
{
    if (closing() || waitingWords.isEmpty())
        return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        QTimer::singleShot(pace::interval(250), this, &PlayerWindow::startWaitingWordsRun);
        return;
    }
    startRunOfWords(std::exchange(waitingWordsExercise, QString()),
                    std::exchange(waitingWords, QStringList()));
}

void PlayerWindow::startRunOfWords(const QString &path, const QStringList &words)
{
    if (words.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    if (!isRegularFile(path)) {
        prompts.inform(QStringLiteral("Övningen finns inte längre: ") + name);
        return;
    }
    // The first record of each word, so that a word the file holds twice is asked once.
    const QStringList fileWords = wordsOfExerciseFile(path, programFolders.basefont);
    QList<int> records;
    for (const QString &word : words) {
        const qsizetype index = fileWords.indexOf(word);
        if (index >= 0 && !records.contains(int(index + 1)))
            records.append(int(index + 1));
    }
    if (records.isEmpty()) {
        prompts.inform(QStringLiteral("Orden finns inte längre i övningen: ") + name);
        return;
    }
    if (!endRunAfterAsking(QStringLiteral("starta en ny övning?")))
        return;
    run.exercisePath = path;
    chosenRecords = records;
    startRun(false);
    chosenRecords.clear();
}

void PlayerWindow::drawOnlyChosenRecords()
{
    if (chosenRecords.isEmpty())
        return;
    QBitArray chosen(run.exercise.fileWordCount + 1);
    int count = 0;
    for (int record : std::as_const(chosenRecords)) {
        if (record < chosen.size() && !chosen.testBit(record)) {
            chosen.setBit(record);
            ++count;
        }
    }
    // Drawn like the missed words of a retraining pass: only these, each once.
    run.draw.startRetraining(chosen);
    run.settings.wordsPerExercise = count;
}
