// "Min utveckling" in the player: the menu command opens it on the learner's history, and "Öva på
// de här orden" starts a normal run that asks exactly the words missed most often, or says that
// the exercise is gone and starts nothing.
#include "historyfixture.h"
#include "learnerhistory.h"
#include "memorymodel.h"
#include "playerfixture.h"
#include "progresspanel.h"
#include "progresswindow.h"

#include <QAction>
#include <QComboBox>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

// Runs the player window against a learner's history prepared on disk, to see that its progress
// window opens and that practising missed words starts the right run. Each test first writes the
// exercise and stores a pass with misses, then builds the window from services that carry the
// history path. The progress window is modal, so the autopilot must hold its condition and action
// before the command that opens it is triggered. What that action collects inside the dialog is
// compared afterwards with the run or the prompt that follows.
class TestProgressRun : public PlayerWindowFixture
{
    Q_OBJECT

    QString historyPath;

    // The file order matters: öga stands before häst here, while the progress table is expected to
    // list häst first. That difference lets the test tell the order of the run from the order of
    // the table.
    QList<WordRecord> fiveWords()
    {
        return {WordRecord(u"katt"_s, u"Jamar"_s), WordRecord(u"öga"_s, u"Du ser med det"_s),
                WordRecord(u"hund"_s, u"Skäller"_s), WordRecord(u"åra"_s, u"Man ror med den"_s),
                WordRecord(u"häst"_s, u"Gnäggar"_s)};
    }

    // A pass over the exercise a day ago in which öga and häst were missed.
    void storePassWithMisses()
    {
        // The history is local, so it is destroyed before the caller builds a window on the same
        // database file.
        LearnerHistory history(historyPath);
        QVERIFY(history.open());
        // Four of the five words are asked; åra is left out and so has neither a right nor a wrong
        // answer.
        RunRecord run = testRun(u"1"_s, QString(),
                                {{u"katt"_s, u"Jamar"_s, true},
                                 {u"häst"_s, u"Gnäggar"_s, false},
                                 {u"hund"_s, u"Skäller"_s, true},
                                 {u"öga"_s, u"Du ser med det"_s, false}});
        // Set before startedAt, which is counted back 300 seconds from it.
        run.finishedAt = QDateTime::currentDateTimeUtc().addDays(-1);
        run.startedAt = run.finishedAt.addSecs(-300);
        run.exercisePath = exercisePath;
        // Taken over the words of the whole file in file order, åra included, and not just over
        // those asked in this run.
        run.exerciseFingerprint =
            exerciseFingerprint({u"katt"_s, u"öga"_s, u"hund"_s, u"åra"_s, u"häst"_s});
        run.pass = 0;
        const MemoryModel model;
        QVERIFY(history.recordRun(
            run,
            [&model](const std::optional<WordMemory> &before, const QDateTime &at,
                     RecallGrade grade) { return model.afterReview(before, at, grade); }));
    }

    // Changes nothing but the history path. It must be called after init, which sets that path
    // anew before each test and data row.
    PlayerServices servicesWithHistory()
    {
        PlayerServices s = services();
        s.historyPath = historyPath;
        return s;
    }

private slots:
    void init()
    {
        startAsFreshUser();
        historyPath = home.filePath(u"historik.sqlite"_s);
    }

    // Runs after a failed test too, so a changed time scale cannot carry over into the next one.
    void cleanup() { pace::setTimeScale(1.0); }

    void openedFromTheMenuAndTheResults()
    {
        writeExercise(settingsFor(5, 1), fiveWords());
        storePassWithMisses();
        PlayerWindow form(servicesWithHistory());
        QCOMPARE(form.progressAction->text(), u"Min &utveckling..."_s);
        QCOMPARE(form.progressAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
        QVERIFY(form.progressAction->isEnabled());
        QCOMPARE(form.resultsDialog->progressButton->text(), u"Min utveckling"_s);
        Autopilot pilot(form);
        waitForStartScreen(form);
        QStringList opened;
        // Arms the autopilot for one opening and is called again before the second. The cast gives
        // null both when no dialog is open and when another kind is, so the action runs on a
        // progress window only.
        const auto closeProgressWhenOpen = [&] {
            pilot.when = [] {
                return qobject_cast<ProgressWindow *>(QApplication::activeModalWidget()) != nullptr;
            };
            pilot.act = [&] {
                auto *progress = qobject_cast<ProgressWindow *>(QApplication::activeModalWidget());
                opened << progress->exerciseBox->currentText();
                progress->closeButton->click();
            };
        };
        closeProgressWhenOpen();
        form.progressAction->trigger();
        closeProgressWhenOpen();
        form.resultsDialog->progressButton->click();
        // One entry for each opening, so a command that opened nothing would shorten the list.
        QCOMPARE(opened, (QStringList{u"djur.mvx"_s, u"djur.mvx"_s}));
        QVERIFY(!form.keyboardSink->isVisible()); // closed without practice: no run
        QVERIFY(form.close());
    }

    void practiseTheMissedWords_data()
    {
        QTest::addColumn<bool>("fileKept");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("told");
        // The words asked come as öga, häst: the file's order and not the table's.
        QTest::addRow("the words missed, in file order")
            << true << QStringList{u"öga"_s, u"häst"_s}
            << QStringList{u"inform: Bravo, du klarade målet för     \ngodkänt på övningen!"_s};
        QTest::addRow("the exercise gone")
            << false << QStringList()
            << QStringList{u"inform: Övningen finns inte längre: djur.mvx"_s};
    }

    void practiseTheMissedWords()
    {
        QFETCH(bool, fileKept);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, told);
        writeExercise(settingsFor(5, 1), fiveWords());
        storePassWithMisses();
        PlayerWindow form(servicesWithHistory());
        Autopilot pilot(form);
        waitForStartScreen(form);
        QStringList listed;
        pilot.when = [] {
            return qobject_cast<ProgressWindow *>(QApplication::activeModalWidget()) != nullptr;
        };
        pilot.act = [&] {
            auto *progress = qobject_cast<ProgressWindow *>(QApplication::activeModalWidget());
            for (int row = 0; row < progress->missedTable->rowCount(); ++row)
                listed << progress->missedTable->item(row, 0)->text();
            // Removed while the progress window is still open, so the loss is met only when
            // practice is about to start.
            if (!fileKept)
                QFile::remove(exercisePath);
            progress->practiseButton->click();
        };
        form.progressAction->trigger();
        QCOMPARE(listed, (QStringList{u"häst"_s, u"öga"_s}));

        QStringList answered;
        if (fileKept) {
            QTRY_VERIFY(form.keyboardSink->isVisible());
            // Two words, not the five of the file: the run is narrowed to those missed.
            QCOMPARE(form.progressPanel->wordsLeftLabel->text(), u"2 ord kvar"_s);
            for (int word = 0; word < 2; ++word) {
                // The word is noted before it is answered, as the current record may change with
                // the answer.
                answered << form.runState().currentRecord.word;
                answer(form, answered.last());
            }
            QCOMPARE(pilot.resultTexts, QStringList{u"Vanlig träning|2|2"_s});
        } else {
            // The prompt is waited for first; checked earlier, the start screen would still be
            // showing whether or not the command had been handled.
            QTRY_COMPARE(prompts.shown, told);
            QVERIFY(form.startScreen->modeButtons[0]->isVisible());
            QVERIFY(!form.keyboardSink->isVisible());
        }
        QCOMPARE(answered, asked);
        QCOMPARE(prompts.shown, told);
        QVERIFY(form.close());
    }
};

QTEST_MAIN(TestProgressRun)
#include "tst_progressrun.moc"
