// The player's main window driven as a learner would: keys, buttons and dialogs, offscreen.
#include "answerstrip.h"
#include "charactergridview.h"
#include "characterpickerdialog.h"
#include "exercisefile.h"
#include "exerciselines.h"
#include "freshuser.h"
#include "introductiondialog.h"
#include "learnerdialog.h"
#include "learnerhistory.h"
#include "marking.h"
#include "memorymodel.h"
#include "midifiles.h"
#include "normalboardwidget.h"
#include "normaltrainingview.h"
#include "pace.h"
#include "pdfwords.h"
#include "playerfixture.h"
#include "playerwindow.h"
#include "programfiles.h"
#include "progresspanel.h"
#include "recordingsound.h"
#include "runrecord.h"
#include "resultsdialog.h"
#include "resultsprinting.h"
#include "runsettingsdialog.h"
#include "scriptedprompts.h"
#include "showntext.h"
#include "soundloop.h"
#include "startscreen.h"
#include "svgpicture.h"
#include "swedishtranslation.h"
#include "testfiles.h"
#include "verticalgauge.h"
#include "wordinfodialog.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <sys/stat.h>

namespace {

// How an exercise file goes away under a run.
enum class Change { Deleted, Replaced, OverwrittenInPlace };

} // namespace

// Qt Test keeps the values of a data column in a QVariant, which takes an enum of one's own only
// once it is declared as a metatype. The macro specialises a template of Qt, so it has to stand
// outside the unnamed namespace and before the first addColumn<Change>.
Q_DECLARE_METATYPE(Change)

class TestPlayerWindow : public PlayerWindowFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function, and before every row of one with data, so each
    // row of a table starts from the fixture's state anew and not only each function.
    void init() { startAsFreshUser(); }

    // The time scale belongs to the program, not to a window. A failed QVERIFY returns from its
    // test at once, so the scale is put back here, where Qt Test comes also after a failure, and
    // not at the end of the tests that set 0.05; otherwise the next test would run with it.
    void cleanup() { pace::setTimeScale(1.0); }

    // One learner's run from the first word to the end of retraining. Three records fill five
    // questions, so the order is katt, hund, öga, katt, hund. Only the first hund is missed, which
    // gives 4 of 5 right, 80 percent, just under the goal of 90 set here. That takes the run
    // through the branch below the goal and leaves one word to practise again.
    void wholeRunWithRetraining()
    {
        ExerciseSettings settings = settingsFor(5, 2);
        settings.goalPercent = 90;
        writeExercise(settings, animals());
        PlayerWindow form(services());
        Autopilot pilot(form);
        startNormalTraining(form);
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirvalden - djur.mvx"));
        QCOMPARE(form.progressPanel->wordsLeftLabel->text(), QStringLiteral("5 ord kvar"));
        QCOMPARE(form.progressPanel->goalLabel->text(), QStringLiteral("<= Mål 90%"));
        QCOMPARE(form.runState().currentRecord.word, QStringLiteral("katt"));
        QCOMPARE(form.clueBox->toPlainText(), QStringLiteral("Jamar"));

        answer(form, QStringLiteral("katt"));
        QCOMPARE(form.runState().rightCount, 1);
        QCOMPARE(pilot.infoCaptions, QStringList{QStringLiteral("Extrainformation")});
        QCOMPARE(form.progressPanel->rightCountLabel->text(), QStringLiteral("1"));
        // One word right of five is 20 percent; the gauge counts in percent of the words of the
        // pass, while the label beside it shows the plain count.
        QCOMPARE(form.progressPanel->rightGauge->progress(), 20);
        QCOMPARE(form.progressPanel->wordsLeftLabel->text(), QStringLiteral("4 ord kvar"));

        QCOMPARE(form.runState().currentRecord.word, QStringLiteral("hund"));
        answer(form, QStringLiteral("hnud"));
        QCOMPARE(form.attemptRow(), 2);
        // The marks count from 0 and the rows from 1: index 1 is the "n" of "hnud". The word hund
        // has an "n", but as its third letter, so the mark is Elsewhere and not a plain miss.
        QCOMPARE(form.normalTraining->board().rowMarks(1)[1], Elsewhere);
        // The word has a tip and a second attempt is on.
        QVERIFY(form.progressPanel->tipsButton->isVisible());
        // The second attempt is the last one, so this miss ends the word and counts it as wrong.
        // The first miss with "hnud" only moved the learner to row 2.
        answer(form, QStringLiteral("hunt"));
        QCOMPARE(form.runState().wrongCount, 1);
        QCOMPARE(form.progressPanel->wrongCountLabel->text(), QStringLiteral("1"));
        QVERIFY(sound.feedbackCues().contains(QStringLiteral("feedback: Klick.wav")));

        // File order goes round: öga, then katt and hund again.
        for (const char *word : {"öga", "katt"}) {
            QCOMPARE(form.runState().currentRecord.word, QString::fromUtf8(word));
            answer(form, QString::fromUtf8(word));
        }
        // The answer has to be in place before the last word is typed, since the question comes up
        // inside that call to answer(). With nothing queued the question is answered Nej and no
        // retraining starts.
        prompts.answers = {true}; // practise the missed word again
        answer(form, QStringLiteral("hund"));
        QVERIFY(sound.feedbackCues().contains(QStringLiteral("feedback: Sorry.wav"))); // 80 < 90
        QCOMPARE(pilot.resultTexts, QStringList{QStringLiteral("Vanlig träning|5|4")});
        QVERIFY(prompts.shown.contains(
            QStringLiteral("confirm: Vill du träna de ord du missat en gång till?")));
        // A log line ends with the time the run took, five characters such as "04:07", which
        // differs from one test to the next and is cut off before the comparison. Of the fields
        // after the path, 4, 5, 2 and 90 are the words right, the words asked, the attempts per
        // word and the goal.
        const QString logged = readResultLine();
        QCOMPARE(logged.left(logged.size() - 5),
                 exercisePath + QStringLiteral("|1|4|5|2|90|F|T|T|F|0|T|0|"));

        // Saying yes starts the retraining pass before answer() returns. It asks only the missed
        // word, and the goal is hidden because it applies to the first pass alone.
        QVERIFY(form.runState().retraining);
        QVERIFY(!form.progressPanel->goalLabel->isVisible());
        QCOMPARE(form.runState().currentRecord.word, QStringLiteral("hund"));
        answer(form, QStringLiteral("hund"));
        QCOMPARE(prompts.shown.last(),
                 QStringLiteral("inform: Nu har du löst alla orden korrekt!"));
        // An attempt row of -1 means that no word is being asked. The tests here use it as the
        // sign that the run is over and the window is back at the start screen.
        QCOMPARE(form.attemptRow(), -1);
        QVERIFY(form.startScreen->modeButtons[0]->isVisible());
        QVERIFY(form.showResultsAction->isEnabled());
        QVERIFY(form.trainingModeMenu->isEnabled());
        QCOMPARE(readResultLine(), logged); // retraining is not logged
        QVERIFY(form.close());
    }

    // Both settings are tried because the gauges get to their values in different ways: they move
    // there step by step or are set at once. The counts shown must come out the same.
    void retrainingCountsItsOwnWords_data()
    {
        QTest::addColumn<bool>("animate");
        QTest::addRow("animations on") << true;
        QTest::addRow("animations off") << false;
    }

    // A retraining pass starts with its gauges, counts and words left all telling the same, and
    // ends with counts that agree with "all right".
    void retrainingCountsItsOwnWords()
    {
        // The words missed are the second and the last of five, so the first pass ends with 3
        // right and 2 wrong, 60 and 40 on the gauges. Those numbers must be back at 0 when the two
        // missed words are asked again, and the last miss comes right before that change.
        QFETCH(bool, animate);
        const QStringList words = {QStringLiteral("sol"), QStringLiteral("mus"),
                                   QStringLiteral("ko"), QStringLiteral("får"),
                                   QStringLiteral("gris")};
        QList<WordRecord> records;
        for (const QString &word : words)
            records << WordRecord(word);
        // With as many records as questions each word is asked once, and with a single attempt
        // "xx" is a miss straight away, so one call to answer() settles a word either way.
        writeExercise(settingsFor(5, 1), records);
        PlayerWindow form(services());
        Autopilot pilot(form);
        startNormalTraining(form);
        // The action is a toggle and animation is on from the start, so it is triggered only to
        // turn it off. The comparison after it fails if the starting value is ever another, before
        // the rest of the test can mislead.
        if (!animate)
            form.animationsAction->trigger();
        QCOMPARE(form.options().animate, animate);
        const ProgressPanel &panel = *form.progressPanel;
        // Five values are read in one go so that a mismatch shows them side by side: wrong gauge,
        // wrong count, right gauge, right count and words left. The panel is captured by
        // reference, so every call reads what is on the screen then.
        const auto shownCounts = [&panel] {
            return QStringList{QString::number(panel.wrongGauge->progress()),
                               panel.wrongCountLabel->text(),
                               QString::number(panel.rightGauge->progress()),
                               panel.rightCountLabel->text(), panel.wordsLeftLabel->text()};
        };
        for (const QString &word : words) {
            const bool missed = word == words[1] || word == words[4];
            // The answer is queued just before the last word, when the question about the missed
            // words is next to come, and not at the start, where another question could use it up.
            if (word == words.last())
                prompts.answers = {true}; // practise the missed words again
            answer(form, missed ? QStringLiteral("xx") : word);
        }
        QVERIFY(form.runState().retraining);
        QCOMPARE(shownCounts(), (QStringList{"0", "0", "0", "0", "2 ord kvar"}));
        answer(form, words[1]);
        // The percentages are now of the two words practised again and no longer of the five in
        // the first pass, so one right word moves the right gauge to 50.
        QCOMPARE(shownCounts(), (QStringList{"0", "0", "50", "1", "1 ord kvar"}));
        answer(form, words[4]);
        QCOMPARE(prompts.shown.last(),
                 QStringLiteral("inform: Nu har du löst alla orden korrekt!"));
        QCOMPARE(shownCounts(), (QStringList{"0", "0", "100", "2", "0 ord kvar"}));
    }

    // The learner's history is told each pass with what every word came to: the first pass
    // and the retraining pass, each on its own.
    void eachPassIsToldWordByWord()
    {
        // Three animals and five questions give katt, hund, öga, katt, hund, with two attempts
        // each. katt and hund are asked twice, which shows that what happens at one question is
        // not carried over to the next question about the same word.
        writeExercise(settingsFor(5, 2), animals());
        PlayerWindow form(services());
        QList<RunRecord> passes;
        // The record is copied into the list, so it can still be read after the signal's handler
        // has returned. The connection is made before the run starts so that the first pass is
        // caught as well.
        connect(&form, &PlayerWindow::passFinished, this,
                [&passes](const RunRecord &record) { passes << record; });
        Autopilot pilot(form);
        startNormalTraining(form);
        answer(form, QStringLiteral("katt")); // right at once; its extra information is shown
        answer(form, QStringLiteral("hun"));
        form.showTipAction->trigger(); // the tip is there from the second attempt on
        answer(form, QStringLiteral("hund"));
        // Both attempts at öga fail, which makes it the only missed word and so the only one in
        // the retraining pass.
        answer(form, QStringLiteral("ög"));
        answer(form, QStringLiteral("öa"));
        answer(form, QStringLiteral("katt"));
        prompts.answers = {true}; // practise the missed word again
        answer(form, QStringLiteral("hund"));
        // The signal may come a little after answer() has returned, so the test waits for it. The
        // retraining pass is already under way at that point.
        QTRY_COMPARE(passes.size(), 1);
        QVERIFY(form.runState().retraining);
        answer(form, QStringLiteral("öga"));
        QTRY_COMPARE(passes.size(), 2);

        // Builds an expected outcome from plain arguments. The time is not among them and stays at
        // its default; the recorded times are set to 0 further down so that the two can be
        // compared.
        const auto outcome = [](int record, const char *word, const char *clue, int attempts,
                                bool right, bool tip, bool extraInfo) {
            WordOutcome outcome;
            outcome.recordNumber = record;
            outcome.word = QString::fromUtf8(word);
            outcome.clue = QString::fromUtf8(clue);
            outcome.attemptsUsed = attempts;
            outcome.right = right;
            outcome.tipSeen = tip;
            outcome.extraInfoSeen = extraInfo;
            return outcome;
        };
        // hund appears twice with different results: first two attempts and a tip seen, then one
        // attempt and no tip. The extra information of katt is noted at both questions. Outcomes
        // follow the order of asking, while the record number follows the order in the exercise
        // file.
        const QList<WordOutcome> firstPass = {
            outcome(1, "katt", "Jamar", 1, true, false, true),
            outcome(2, "hund", "Skäller", 2, true, true, false),
            outcome(3, "öga", "Du ser med det", 2, false, false, false),
            outcome(1, "katt", "Jamar", 1, true, false, true),
            outcome(2, "hund", "Skäller", 1, true, false, false)};
        const QList<WordOutcome> retrainingPass = {
            outcome(3, "öga", "Du ser med det", 1, true, false, false)};
        // The fingerprint is computed from the words in file order, and both passes must carry the
        // same one. The retraining pass asks only öga but still belongs to the whole exercise.
        const QString fingerprint = exerciseFingerprint(
            {QStringLiteral("katt"), QStringLiteral("hund"), QStringLiteral("öga")});
        // Pass 0 is the run itself and pass 1 the retraining. The record is taken by reference
        // because the times in it are changed before the comparison.
        for (int pass = 0; pass < 2; ++pass) {
            RunRecord &record = passes[pass];
            QCOMPARE(record.pass, pass);
            QCOMPARE(record.exercisePath, exercisePath);
            QCOMPARE(record.exerciseFingerprint, fingerprint);
            QCOMPARE(record.mode, TrainingMode::Normal);
            QCOMPARE(record.learner, QString());
            QVERIFY(record.startedAt.isValid() && record.startedAt <= record.finishedAt);
            for (WordOutcome &word : record.words) {
                QVERIFY(word.milliseconds >= 0);
                word.milliseconds = 0; // the time each word took varies
            }
            QCOMPARE(record.words, pass == 0 ? firstPass : retrainingPass);
        }
        QCOMPARE(passes[0].rightCount, 4);
        QCOMPARE(passes[0].wrongCount, 1);
        QCOMPARE(passes[0].tipsUsed, 1);
        QCOMPARE(passes[1].rightCount, 1);
        QCOMPARE(passes[1].tipsUsed, 0);
        // Both passes come from the same run, exercise and learner, so the id is what tells them
        // apart.
        QVERIFY(passes[0].id != passes[1].id);
    }

    // "Vem övar?" names the learner of the runs that start afterwards, is remembered in the
    // settings file at once, and fills in the printout's name.
    void whoPractisesIsKept()
    {
        // With one record the word is "sol" in all five questions. The first window lives in a
        // block of its own, so that it is gone before the second one is made and the name can
        // reach that one only through the settings file.
        writeExercise(settingsFor(5, 1), {WordRecord(QStringLiteral("sol"))});
        QList<RunRecord> passes;
        {
            PlayerWindow form(services());
            connect(&form, &PlayerWindow::passFinished, this,
                    [&passes](const RunRecord &record) { passes << record; });
            waitForStartScreen(form);
            // Triggering the action opens the dialog and does not return until it closes, so the
            // typing is queued first and runs inside the dialog's own event loop.
            QTimer::singleShot(0, &form, [&form] {
                QTRY_VERIFY(form.learnerDialog->isVisible());
                QCOMPARE(form.learnerDialog->nameBox->text(), QString());
                // The name is given with spaces at both ends and a line break in the middle. It
                // must come out as "Åsa Öberg" on one line, which also fits the settings file,
                // where a name takes the rest of its line.
                form.learnerDialog->nameBox->setText(QStringLiteral("  Åsa\nÖberg "));
                form.learnerDialog->okButton->click();
            });
            form.learnerAction->trigger();
            QCOMPARE(form.options().learnerName, QStringLiteral("Åsa Öberg"));
            QCOMPARE(form.printNameDialog->nameBox->text(), QStringLiteral("Åsa Öberg"));
            Autopilot pilot(form);
            QTest::mouseClick(form.startScreen->modeButtons[0], Qt::LeftButton);
            QTRY_VERIFY(form.keyboardSink->isVisible());
            for (int word = 0; word < 5; ++word)
                answer(form, QStringLiteral("sol"));
            QTRY_COMPARE(passes.size(), 1);
            QCOMPARE(passes[0].learner, QStringLiteral("Åsa Öberg"));
            // The file is read while the window is still open, so the name must have been saved
            // when it was entered and not first when the program closes.
            QVERIFY(QString::fromUtf8(readAll(workDir + playerSettingsFileName))
                        .contains(QStringLiteral("Elev=Åsa Öberg")));
        }
        // A second window in the same work folder must find the name by itself, both for its runs
        // and for the printout.
        PlayerWindow again(services());
        QCOMPARE(again.options().learnerName, QStringLiteral("Åsa Öberg"));
        QCOMPARE(again.printNameDialog->nameBox->text(), QStringLiteral("Åsa Öberg"));
    }

    // Each row gives the order in which the three words of one exercise are asked, with the same
    // past runs behind it. Only the option and the learner's name differ between the rows.
    void dueWordsComeFirst_data()
    {
        QTest::addColumn<bool>("dueWordsFirst");
        QTest::addColumn<QString>("learner");
        QTest::addColumn<QStringList>("asked");
        // "öga" was missed two days ago, "katt" was right a minute ago, "hund" is new.
        QTest::addRow("off: file order") << false << QString() << QStringList{"katt", "hund", "öga"};
        // öga was missed and is due again, hund has never been asked, and katt was right a minute
        // ago and can wait, so the file's order katt, hund, öga is turned into öga, hund, katt.
        QTest::addRow("on: due, new, the rest")
            << true << QString() << QStringList{"öga", "hund", "katt"};
        // The past runs are stored without a learner's name. For "Bo" all three words are
        // therefore new, none goes before another, and the order of the file stands.
        QTest::addRow("on: another learner's memory does not count")
            << true << QStringLiteral("Bo") << QStringList{"katt", "hund", "öga"};
    }

    // Writes a history and a learner's name to disk before any window exists, then answers three
    // words rightly and notes which ones were asked. The player has to read both files itself for
    // the order to come out as expected.
    void dueWordsComeFirst()
    {
        QFETCH(bool, dueWordsFirst);
        QFETCH(QString, learner);
        QFETCH(QStringList, asked);
        writeExercise(settingsFor(5, 1), animals());
        const PlayerServices given = services();
        {
            // The history is opened in a block of its own, so that the test has let go of the file
            // before the player opens it.
            LearnerHistory history(given.historyPath);
            const MemoryModel model;
            // recordRun is handed this function to work out what is remembered of a word from what
            // was remembered before, the time and the grade. It goes through the program's own
            // MemoryModel, so the test's past is weighed as a real one would be.
            const auto update = [&model](const std::optional<WordMemory> &before,
                                         const QDateTime &at, RecallGrade grade) {
                return model.afterReview(before, at, grade);
            };
            const QDateTime now = QDateTime::currentDateTimeUtc();
            // Makes a run of a single word asked once. The learner is not filled in, so the run
            // belongs to the learner without a name, which is what the row for "Bo" depends on.
            // The ids differ because they identify the runs.
            const auto pastRun = [this](const QString &id, const QDateTime &at,
                                        const QString &word, bool right) {
                RunRecord run;
                run.id = id;
                run.startedAt = run.finishedAt = at;
                run.exercisePath = exercisePath;
                WordOutcome outcome;
                outcome.word = word;
                outcome.attemptsUsed = 1;
                outcome.right = right;
                run.words = {outcome};
                return run;
            };
            QVERIFY(history.recordRun(pastRun(QStringLiteral("a"), now.addDays(-2),
                                              QStringLiteral("öga"), false),
                                      update));
            QVERIFY(history.recordRun(
                pastRun(QStringLiteral("b"), now.addSecs(-60), QStringLiteral("katt"), true),
                update));
        }
        ProgramFolders folders;
        folders.workDir = workDir;
        // The name must be in the settings file before the window is made, since the window reads
        // it when it starts. The comparison below shows that it did.
        QVERIFY(writeLearnerName(folders, learner));
        PlayerWindow form(given);
        QCOMPARE(form.options().learnerName, learner);
        // The action is a toggle, and the option is off for a fresh user, so the row with file
        // order must leave it alone. The comparison after it holds the starting value fast.
        if (dueWordsFirst)
            form.dueWordsFirstAction->trigger();
        QCOMPARE(form.options().dueWordsFirst, dueWordsFirst);
        Autopilot pilot(form);
        startNormalTraining(form);
        QStringList seen;
        // Three questions are enough to see where each record ends up, as no record comes back
        // before the others have been asked. The word is noted before it is answered, because
        // answering moves on to the next one.
        for (int word = 0; word < 3; ++word) {
            seen << form.runState().currentRecord.word;
            answer(form, form.runState().currentRecord.word);
        }
        QCOMPARE(seen, asked);
    }

    // A history that cannot be kept lets the learner practise, keeps the results, and says so
    // once, when a pass has ended.
    void historyTroubleIsToldOnce()
    {
        writeExercise(settingsFor(5, 1), {WordRecord(QStringLiteral("sol"))});
        // A plain file named "fil" stands where the path needs a folder, so the history cannot be
        // created below it. Unlike a folder without write permission, this stops also a user with
        // root's rights.
        writeAll(home.filePath(QStringLiteral("fil")), "ingen mapp");
        PlayerServices given = services();
        given.historyPath = home.filePath(QStringLiteral("fil/historik.sqlite"));
        PlayerWindow form(given);
        Autopilot pilot(form);
        // The second run starts from the menu in the same window. Only so can the test tell a
        // warning given once from one given after every run.
        for (int run = 0; run < 2; ++run) {
            if (run == 0)
                startNormalTraining(form);
            else
                form.restartExerciseAction->trigger();
            QTRY_VERIFY(form.keyboardSink->isVisible());
            for (int word = 0; word < 5; ++word)
                answer(form, QStringLiteral("sol"));
            // The results dialog has to come up after each run although the history failed, so the
            // number of results grows by one per run.
            QTRY_COMPARE(pilot.resultTexts.size(), run + 1);
        }
        // Other boxes come up as well, such as the one for a goal reached, so only the warnings
        // are counted. The count is taken after both runs have ended.
        QStringList warnings = prompts.shown.filter(QStringLiteral("warn: "));
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().startsWith(QStringLiteral("warn: Historiken kan inte")),
                 qPrintable(warnings.first()));
        QCOMPARE(readResultLine().count(u'\n'), 1); // both runs are in the results log
    }

    // Four right of five is 80 percent, which reaches the goal that settingsFor gives. The miss is
    // there on purpose: the fanfare and the praise belong to the goal and not to a faultless run,
    // and the question about missed words still follows.
    void reachingTheGoalIsCelebrated()
    {
        writeExercise(settingsFor(5, 1), {WordRecord(QStringLiteral("sol"))});
        PlayerWindow form(services());
        Autopilot pilot(form);
        startNormalTraining(form);
        for (int i = 0; i < 4; ++i)
            answer(form, QStringLiteral("sol")); // one record asked five times
        answer(form, QStringLiteral("sun"));
        QVERIFY(sound.feedbackCues().contains(QStringLiteral("feedback: Fanfar.wav")));
        QVERIFY(prompts.shown.contains(
            QStringLiteral("inform: Bravo, du klarade målet för     \ngodkänt på övningen!")));
        QCOMPARE(form.attemptRow(), -1); // the retraining question was answered Nej
    }

    // Typing during the reveal must be lost and not saved up. The wrong "kat" leaves a second
    // attempt, so row 2 is where keys that slipped through would show; it has to be empty when the
    // reveal is done.
    void keysWhileBusyAreDropped()
    {
        writeExercise(settingsFor(5, 2), animals());
        PlayerWindow form(services());
        Autopilot pilot(form);
        startNormalTraining(form);
        // The reveal must last long enough for the autopilot to act inside it, so the scale is
        // small but not zero. It is set after the start of the run, which need not be slowed.
        pace::setTimeScale(0.05);
        // While the attempt is revealed, typing must not reach the board.
        pilot.when = [&form] { return form.runState().busy; };
        // The autopilot runs act when the condition in when holds. Both are set after the run has
        // started, so that the keys come during the reveal and not during the opening of the
        // exercise.
        pilot.act = [&form] { type(form.keyboardSink, QStringLiteral("xyz")); };
        answer(form, QStringLiteral("kat"));
        QCOMPARE(form.attemptRow(), 2);
        QCOMPARE(form.normalTraining->board().row(2), QString());
    }

    // The learner types "ka", never presses Enter, and the clock does the rest. It closes the
    // first attempt with what stands there and the second with nothing, and after two attempts the
    // word is counted as wrong, once.
    void timeUpJudgesTheAttempt()
    {
        ExerciseSettings s = settingsFor(5, 2);
        s.timePressure = 3;
        s.allowTips = false;
        writeExercise(s, animals());
        PlayerWindow form(services());
        Autopilot pilot(form);
        waitForStartScreen(form);
        QTest::mouseClick(form.startScreen->modeButtons[0], Qt::LeftButton);
        // The meter is shown only in a run under time pressure, so waiting for it shows both that
        // the word is up and that the setting from the file was taken over.
        QTRY_VERIFY(form.meterPanel->isVisible());
        // Two attempts run out on their own; the right answer then waits for "Fortsätt".
        QStringList rowsWhenAnswered;
        // The autopilot would otherwise press "Fortsätt" by itself, and the next word would clear
        // the board before its rows could be read. The act below reads them first and presses the
        // button afterwards.
        pilot.pressContinue = false;
        pilot.when = [&form] { return form.continuePanel->isVisible(); };
        pilot.act = [&form, &rowsWhenAnswered] {
            rowsWhenAnswered = {form.normalTraining->board().row(1),
                                form.normalTraining->board().row(2)};
            form.continueButton->click();
        };
        type(form.keyboardSink, QStringLiteral("ka"));
        // Both attempts have to run out and the button has to be pressed before hund comes up, all
        // inside the five seconds that QTRY_COMPARE waits unless told otherwise.
        QTRY_COMPARE(form.runState().currentRecord.word, QStringLiteral("hund"));
        QCOMPARE(rowsWhenAnswered, (QStringList{QStringLiteral("ka"), QString()}));
        QCOMPARE(form.runState().wrongCount, 1);
    }

    // The number is an index into the list of conditions in the test, so the rows and that list
    // must keep the same order.
    void closingInTheMiddleOfAWait_data()
    {
        QTest::addColumn<int>("moment");
        QTest::addRow("revealing an attempt") << 0;
        QTest::addRow("waiting for Fortsätt") << 1;
        QTest::addRow("moving a gauge") << 2;
        QTest::addRow("extra information open") << 3;
        QTest::addRow("settings dialog open") << 4;
    }
    // Closes the window from inside one of the player's waits or dialogs. The code that was
    // waiting goes on afterwards with the window closed, and it must come to an end by itself: the
    // window is gone, the waits are told of the closing, and the settings are saved all the same.
    void closingInTheMiddleOfAWait()
    {
        QFETCH(int, moment);
        writeExercise(settingsFor(5, 1), animals());
        PlayerWindow form(services());
        Autopilot pilot(form);
        waitForStartScreen(form);
        pace::setTimeScale(0.05);
        // The conditions, in the order of the data rows. The first looks for a cell that has begun
        // to turn, and the third takes the greyed-out "quit" command as the sign that a gauge is
        // moving.
        const std::function<bool()> moments[] = {
            [&form] { return form.normalTraining->board().cell(1, 1).state >= PressedPlain; },
            [&form] { return form.continuePanel->isVisible(); },
            [&form] { return !form.quitAction->isEnabled(); },
            [] {
                // qobject_cast gives null both when no dialog is open and when the open one is of
                // another type, so the condition holds only for this very dialog.
                return qobject_cast<WordInfoDialog *>(QApplication::activeModalWidget()) != nullptr;
            },
            [] {
                return qobject_cast<RunSettingsDialog *>(QApplication::activeModalWidget())
                    != nullptr;
            },
        };
        // The autopilot must leave "Fortsätt" alone, or the wait that the second row wants to
        // close in would be over before its condition is looked at.
        pilot.pressContinue = false;
        pilot.when = moments[moment];
        // Closing during a run asks first, so the yes is queued before close(). Without it the
        // question is answered Nej and the window stays.
        pilot.act = [&form, this] {
            prompts.answers = {true};
            form.close();
        };
        QTest::mouseClick(form.startScreen->modeButtons[0], Qt::LeftButton);
        // In the last row the window closes while the settings dialog is open, before a word has
        // been asked, so there is no keyboard to wait for and nothing to answer. For the extra
        // information the word is given rightly; the other rows use a wrong one, which brings the
        // reveal and "Fortsätt".
        if (moment != 4) {
            QTRY_VERIFY(form.keyboardSink->isVisible());
            answer(form, moment == 3 ? QStringLiteral("katt") : QStringLiteral("kax"));
        }
        QTRY_VERIFY(!form.isVisible());
        QVERIFY(pace::closing());
        QVERIFY(QFile::exists(workDir + playerSettingsFileName));
    }

    // The message is compared whole, not by its beginning. A file with the right form but a bad
    // number gets the short message, while a file of another kind also gets the line that says it
    // is no exercise file.
    void refusedExercises_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::addRow("no word") << QByteArray("ANTALORD=5\r\n|bara ledtråd||||\r\n")
                                 << "inform: Övningen innehåller inga ord att öva på.";
        // A thousand records, one more than the 999 that are accepted, so the row stands right at
        // the limit.
        QByteArray tooMany("ANTALORD=5\r\n");
        for (int i = 0; i < 1000; ++i)
            tooMany += "dtd||||\r\n";
        QTest::addRow("more than 999 words")
            << tooMany << "inform: Övningen har fler än 999 ord och kan inte övas.";
        QTest::addRow("bad number")
            << QByteArray("ANTALORD=fem\r\ndtd||||\r\n") << "inform: Kan inte öppna filen";
        QTest::addRow("a shopping list")
            << QByteArray("mjolk\r\nbrod|smor\r\n")
            << "inform: Kan inte öppna filen\ndjur.mvx är ingen övningsfil.";
        // The length is given because the bytes contain zeros, at the first of which a plain
        // string would end: 8 bytes of signature, 4 of length, 4 of IHDR and 5 bars make 21. The
        // bars look like the separators of a word's line and must not be enough to pass for one.
        QTest::addRow("a picture")
            << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR|||||", 21)
            << "inform: Kan inte öppna filen\ndjur.mvx är ingen övningsfil.";
    }
    // A refused file must leave the player as it was before: no word asked, no keyboard, and the
    // title of a window without an exercise. The message may come a while after the click, so the
    // test waits for it.
    void refusedExercises()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        writeAll(exercisePath, content);
        PlayerWindow form(services());
        Autopilot pilot(form);
        waitForStartScreen(form);
        QTest::mouseClick(form.startScreen->modeButtons[0], Qt::LeftButton);
        QTRY_VERIFY(prompts.shown.contains(message));
        QCOMPARE(form.attemptRow(), -1);
        QVERIFY(!form.keyboardSink->isVisible());
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirvalden - NAMNLÖS.MVX"));
    }

    // A double-clicked exercise file: the first mode opens it, later ones ask as always.
    void exerciseNamedAtStartIsOpenedByTheFirstMode()
    {
        // The file chooser is replaced by one that notes the call and returns no file. The first
        // mode must not call it at all, and the command for opening an exercise must call it once,
        // although the same window was started with a file.
        writeExercise(settingsFor(5, 2), animals());
        PlayerServices s = services();
        QStringList asked;
        s.chooseExercise = [&asked](QWidget *, const QString &folder) {
            asked << folder;
            return QString();
        };
        s.firstExercise = exercisePath;
        PlayerWindow form(std::move(s));
        Autopilot pilot(form);
        startNormalTraining(form);
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirvalden - djur.mvx"));
        QCOMPARE(form.runState().currentRecord.word, QStringLiteral("katt"));
        QVERIFY(asked.isEmpty());

        // The yes is for the question about leaving the run. The chooser then gives nothing, so no
        // new run follows and the window ends up at the start screen.
        prompts.answers = {true}; // leave the run for a new exercise
        form.openExerciseAction->trigger();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(form.attemptRow(), -1);
    }

    // Before any mode is chosen, the title and the start screen name the exercise that waits.
    void exerciseNamedAtStartIsShownBeforeAMode()
    {
        // Nothing but the start screen is needed here, so there is no autopilot and no mode is
        // clicked. The name must come from the path given at the start, before the file is opened
        // for a run.
        writeExercise(settingsFor(5, 2), animals());
        PlayerServices s = services();
        s.firstExercise = exercisePath;
        PlayerWindow form(std::move(s));
        waitForStartScreen(form);
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirvalden - djur.mvx"));
        QVERIFY(form.startScreen->exerciseLine->isVisible());
        QCOMPARE(form.startScreen->exerciseLine->text(), QStringLiteral("Vald övning: djur.mvx"));
        // geometry() is in the coordinates of the parent. The line can be compared with the client
        // area and with a mode button only as long as both are placed directly on that area.
        const QRect line = form.startScreen->exerciseLine->geometry();
        QVERIFY(form.client->rect().contains(line));
        QVERIFY(!line.intersects(form.startScreen->modeButtons[0]->geometry()));
    }

    // The second column is the learner's answer and matters only in the rows with a run. On the
    // start screen there is nothing to leave, so no question is asked.
    void exerciseHandedOver_data()
    {
        QTest::addColumn<bool>("duringARun");
        QTest::addColumn<bool>("leaveTheRun"); // the learner's answer to the question
        QTest::addRow("on the start screen") << false << false;
        QTest::addRow("during a run, which goes on") << true << false;
        QTest::addRow("during a run, which ends") << true << true;
    }

    // An exercise opened on the desktop while the player runs waits on the start screen, and
    // the mode chosen opens it; a run going on ends only when the learner agrees.
    void exerciseHandedOver()
    {
        QFETCH(bool, duringARun);
        QFETCH(bool, leaveTheRun);
        writeExercise(settingsFor(5, 2), animals());
        const QString handed = home.path() + QStringLiteral("/Fåglar.mvx");
        // The handed file is a copy with another name, so the title, the line on the start screen
        // and the path of the run tell the two apart although the words are the same.
        QVERIFY(QFile::copy(exercisePath, handed));
        PlayerServices s = services();
        // The chooser counts its calls and returns the usual exercise. A run that opened its file
        // through it would have the wrong path, and the count would show that too.
        int chooserOpened = 0;
        s.chooseExercise = [this, &chooserOpened](QWidget *, const QString &) {
            ++chooserOpened;
            return exercisePath;
        };
        PlayerWindow form(std::move(s));
        Autopilot pilot(form);
        if (duringARun)
            startNormalTraining(form);
        else
            waitForStartScreen(form);
        prompts.answers = {leaveTheRun};
        form.offerHandedExercise(handed);
        const QString question =
            QStringLiteral("confirm: Övningen är inte färdig. Vill du ändå "
                           "avsluta den och öppna en annan övning?\nFåglar.mvx");
        // The question ends with the name of the new file, so that the learner knows what it is
        // about. On the start screen the list of boxes must be empty.
        QCOMPARE(prompts.shown, duringARun ? QStringList{question} : QStringList{});
        // A learner who says no keeps the run just as it was, with its word, title and file. The
        // rest of the test is about the handed exercise being opened, so this row ends here.
        if (duringARun && !leaveTheRun) {
            QVERIFY(form.keyboardSink->isVisible());
            QVERIFY(form.attemptRow() > 0);
            QCOMPARE(form.windowTitle(), QStringLiteral("Mirvalden - djur.mvx"));
            QCOMPARE(form.runState().exercisePath, exercisePath);
            return;
        }
        QTRY_VERIFY(form.startScreen->modeButtons[0]->isVisible());
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirvalden - Fåglar.mvx"));
        QCOMPARE(form.startScreen->exerciseLine->text(), QStringLiteral("Vald övning: Fåglar.mvx"));
        QVERIFY(form.startScreen->exerciseLine->isVisible());

        // In the row where a run came first the chooser has been used already, so the count is
        // compared with its value just before the click and not with 0.
        const int chosenBefore = chooserOpened;
        QTest::mouseClick(form.startScreen->modeButtons[0], Qt::LeftButton);
        QTRY_VERIFY(form.keyboardSink->isVisible());
        QCOMPARE(chooserOpened, chosenBefore);
        QCOMPARE(form.runState().exercisePath, handed);
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirvalden - Fåglar.mvx"));
        QVERIFY(!form.startScreen->exerciseLine->isVisible());
    }

    // While a dialog is open the exercise waits: the question comes once the dialog has closed,
    // not hidden under it.
    void exerciseHandedOverWhileADialogIsOpen()
    {
        // The exercise is offered from inside the settings dialog. Three moments are told apart:
        // nothing is asked while the dialog is open, the question comes when it has closed, and a
        // yes then leads back to the start screen with the new file waiting.
        writeExercise(settingsFor(5, 2), animals());
        const QString handed = home.path() + QStringLiteral("/Fåglar.mvx");
        QVERIFY(QFile::copy(exercisePath, handed));
        PlayerWindow form(services());
        Autopilot pilot(form);
        bool offered = false;
        QStringList shownWhileOpen;
        // The hook may be called again for a dialog that is still open or for a later one.
        // std::exchange returns the old value and stores true, so the first call goes on and later
        // ones return before offering the file again.
        pilot.onSettings = [&](RunSettingsDialog &) {
            if (std::exchange(offered, true))
                return;
            form.offerHandedExercise(handed);
            // The list is copied while the dialog is still open. Read after the test's wait it
            // would already hold the question, and the check that nothing came too early could not
            // be made.
            shownWhileOpen = prompts.shown;
        };
        prompts.answers = {true};
        waitForStartScreen(form);
        QTest::mouseClick(form.startScreen->modeButtons[0], Qt::LeftButton);
        QTRY_COMPARE(prompts.shown,
                     QStringList{QStringLiteral("confirm: Övningen är inte färdig. Vill du ändå "
                                                "avsluta den och öppna en annan övning?\n"
                                                "Fåglar.mvx")});
        QVERIFY(offered);
        QCOMPARE(shownWhileOpen, QStringList{});
        QTRY_VERIFY(form.startScreen->modeButtons[0]->isVisible());
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirvalden - Fåglar.mvx"));
    }

    // The rows differ in when the file goes and in how. The count of right words is 1 when it goes
    // during the run, since the word on the board was read earlier and can still be answered, and
    // 0 when it goes before the first word.
    void exerciseFileDisappearsDuringTheRun_data()
    {
        QTest::addColumn<bool>("beforeTheFirstWord"); // gone while the settings dialog is open
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("rightCount"); // of the words asked before it went
        QTest::addRow("deleted during the run") << false << Change::Deleted << 1;
        QTest::addRow("replaced by a shorter one") << false << Change::Replaced << 1;
        QTest::addRow("overwritten in place, its time put back")
            << false << Change::OverwrittenInPlace << 1;
        QTest::addRow("deleted before the first word") << true << Change::Deleted << 0;
    }

    // A word that cannot be read is not asked and not counted: the learner is told, and the run
    // ends like one ended from the menu, without a result.
    void exerciseFileDisappearsDuringTheRun()
    {
        QFETCH(bool, beforeTheFirstWord);
        QFETCH(Change, change);
        QFETCH(int, rightCount);
        writeExercise(settingsFor(5, 1), animals());
        PlayerWindow form(services());
        Autopilot pilot(form);
        // Does what the row says to the file. It is a lambda because it runs at two different
        // places: inside the settings dialog, or in the test itself after the first word has come
        // up.
        const auto makeItGo = [this, change] {
            switch (change) {
            case Change::Deleted:
                QVERIFY(QFile::remove(exercisePath));
                break;
            case Change::Replaced:
                QTest::qWait(20); // a later modification time
                writeExercise(settingsFor(5, 1), {WordRecord(QStringLiteral("katt"))});
                break;
            case Change::OverwrittenInPlace: {
                // Words of the same lengths, so the file keeps its size and every line its place.
                const QDateTime modified = QFileInfo(exercisePath).lastModified();
                // Opening with Truncate writes into the same file instead of putting another in
                // its place, so a player that still has it open sees the new words. tupp for katt,
                // iris for hund and ört for öga keep every length.
                QFile file(exercisePath);
                QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
                QList<WordRecord> others = animals();
                others[0].word = QStringLiteral("tupp");
                others[1].word = QStringLiteral("iris");
                others[2].word = QStringLiteral("ört");
                ::writeExercise(file, settingsFor(5, 1), others);
                // The old time is put back after the new words are written, and while the file is
                // open, as QFile requires. Size and time then say nothing of the change, and only
                // the content can give it away.
                QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
                break;
            }
            }
        };
        // The settings dialog comes after the exercise has been accepted and before its first word
        // is asked, so a file that goes there passes the opening and fails at the reading of the
        // word.
        if (beforeTheFirstWord) {
            pilot.onSettings = [&makeItGo](RunSettingsDialog &) { makeItGo(); };
            waitForStartScreen(form);
            QTest::mouseClick(form.startScreen->modeButtons[0], Qt::LeftButton);
        } else {
            // katt is read and on the board when the file goes, so the answer is judged as usual.
            // The reading that fails is that of hund, after the answer.
            startNormalTraining(form);
            makeItGo();
            answer(form, QStringLiteral("katt"));
        }
        const QString told =
            QStringLiteral("warn: Ordet kunde inte läsas från övningsfilen. Övningen avslutas.");
        // The filter leaves only boxes about the word, and the comparison with a list of one means
        // that the learner is told once and not again for the words that would have followed.
        QTRY_COMPARE(prompts.shown.filter(QStringLiteral("Ordet")), QStringList{told});
        QCOMPARE(form.attemptRow(), -1);
        QCOMPARE(form.runState().rightCount, rightCount);
        QCOMPARE(form.runState().wrongCount, 0);
        // The window has to be back as after an ended run: the start buttons up, and the board,
        // clue and keyboard hidden. The clock must be stopped as well, or it would go on for a
        // word that is not there.
        QVERIFY(form.startScreen->modeButtons[0]->isVisible());
        QVERIFY(!form.normalTraining->boardView->isVisible());
        QVERIFY(!form.cluePanel->isVisible());
        QVERIFY(!form.keyboardSink->isVisible());
        QVERIFY(!form.clockTimer->isActive());
        QVERIFY(!form.endExerciseAction->isEnabled());
        QCOMPARE(readResultLine(), QString());
        QVERIFY(form.close()); // nothing left to ask about
    }

    void mediaBesideTheExerciseThenInTheArchive()
    {
        // The sound for katt lies in the archive folder under the user's documents, apart from the
        // exercise, while the broken picture and the sound for hund lie beside it. One exercise
        // thus covers a file found in the archive, one that cannot be decoded and one that is
        // gone.
        const QString archiveSounds =
            home.path() + QStringLiteral("/Documents/Mirvalden filer/Ljud/");
        QDir().mkpath(archiveSounds);
        writeAll(archiveSounds + QStringLiteral("Katt.wav"), "RIFF");
        writeAll(home.path() + QStringLiteral("/trasig.jpg"), "inte en bild");
        writeAll(home.path() + QStringLiteral("/ö.wav"), "RIFF");
        QList<WordRecord> records = animals();
        records[0].soundFile = archiveSounds + QStringLiteral("Katt.wav");
        records[0].pictureFile = home.path() + QStringLiteral("/trasig.jpg");
        records[1].soundFile = home.path() + QStringLiteral("/ö.wav");
        writeExercise(settingsFor(5, 1), records);
        QFile::remove(home.path() + QStringLiteral("/ö.wav")); // gone since the exercise was saved
        PlayerWindow form(services());
        Autopilot pilot(form);
        startNormalTraining(form);
        // The list of played sounds also holds the feedback, so it is filtered to word sounds.
        // Only katt has been asked so far, and its sound must have been played exactly once.
        QCOMPARE(sound.played.filter(QStringLiteral("word: ")), QStringList{"word: Katt.wav"});
        QVERIFY(form.stopSoundButton->isVisible());
        // A picture that cannot be decoded is not shown.
        QVERIFY(form.progressPanel->placeholderPicture->isVisible());
        QVERIFY(!form.progressPanel->wordPicture->isVisible());
        // The next word is hund, whose sound file was removed. Neither the speaker nor "stop" may
        // be left from katt, since there is nothing to play.
        answer(form, QStringLiteral("katt"));
        QVERIFY(!form.playSoundButton->isVisible() && !form.stopSoundButton->isVisible());
    }

    // The sizes are wide, tall and smaller than the frame, so a picture is limited once by the
    // width, once by the height, and has to be enlarged in the third row.
    void picturesKeepTheirProportions_data()
    {
        QTest::addColumn<QSize>("pictureSize");
        QTest::addRow("as the picture editor saves it") << QSize(200, 130);
        QTest::addRow("tall") << QSize(60, 150);
        QTest::addRow("small square") << QSize(40, 40);
    }

    // A picture fills its frame as far as its proportions let it, centred, whatever the window's
    // size; the line on what cannot be played stays on top of it.
    void picturesKeepTheirProportions()
    {
        QFETCH(QSize, pictureSize);
        QImage picture(pictureSize, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(home.path() + QStringLiteral("/tomat.png")));
        writeAll(home.path() + QStringLiteral("/brus.wav"), "RIFF");
        // The recording sound refuses this file, which brings up the line over the picture. It is
        // there only so that the test can see which of the two lies on top.
        sound.unplayable = {QStringLiteral("brus.wav")};
        QList<WordRecord> records = animals();
        records[0].pictureFile = home.path() + QStringLiteral("/tomat.png");
        records[0].soundFile = home.path() + QStringLiteral("/brus.wav");
        writeExercise(settingsFor(5, 1), records);
        PlayerWindow form(services());
        Autopilot pilot(form);
        startNormalTraining(form);
        const ProgressPanel &panel = *form.progressPanel;
        QTRY_VERIFY(panel.mediaNotice->isVisible());
        // The first size is the one the window opened with, where the resize changes nothing. The
        // two others make the player lay the picture out again while it is shown.
        for (const QSize windowSize : {form.size(), QSize(1100, 760), QSize(1600, 1200)}) {
            form.resize(windowSize);
            QTRY_COMPARE(form.size(), windowSize);
            QVERIFY(panel.wordPicture->isVisible());
            // The proportions below are compared by cross-multiplying, which avoids fractions. A
            // picture of 200 by 130 shown as 300 by 195 gives 300 × 130 and 195 × 200, both 39000.
            // One pixel more in width adds 130 and one more in height adds 200, so a rounding
            // error stays within the larger side.
            const QRect shown = panel.wordPicture->geometry();
            const QRect frame = panel.pictureFrame->contentsRect();
            QVERIFY(frame.contains(shown));
            // Proportions within the rounding of one pixel, and one side filling the frame.
            QVERIFY(std::abs(shown.width() * pictureSize.height()
                             - shown.height() * pictureSize.width())
                    <= std::max(pictureSize.width(), pictureSize.height()));
            // One side being full is enough, since the other follows from the proportions. The six
            // pixels leave room for a narrow margin inside the frame.
            QVERIFY(shown.width() >= frame.width() - 6 || shown.height() >= frame.height() - 6);
            QVERIFY(std::abs(shown.center().x() - frame.center().x()) <= 1);
            QVERIFY(std::abs(shown.center().y() - frame.center().y()) <= 1);
            // childAt returns the topmost widget at a point, so this fails if the picture is
            // raised above the line, although both would still count as visible.
            QCOMPARE(panel.pictureFrame->childAt(panel.mediaNotice->geometry().center()),
                     panel.mediaNotice);
        }
    }

    // The sound and the picture are varied apart from each other, and the row with both expects
    // two lines in one notice, the picture's first.
    void wordMediaThatCannotBePlayedOrShownAreTold_data()
    {
        QTest::addColumn<QString>("pictureName"); // a file made below, or none
        QTest::addColumn<QString>("soundName"); // made below
        QTest::addColumn<bool>("soundPlays");
        QTest::addColumn<QString>("notice");
        const QString picture = QStringLiteral("Bilden kan inte visas.");
        const QString sound = QStringLiteral("Ljudet kan inte spelas upp.");
        QTest::addRow("damaged picture") << "trasig.jpg"
                                         << "brus.wav" << true << picture;
        QTest::addRow("picture beyond the limits") << "bred.png"
                                                   << "brus.wav" << true << picture;
        QTest::addRow("sound that cannot be decoded") << QString() << "brus.wav" << false << sound;
        QTest::addRow("both") << "trasig.jpg"
                              << "brus.wav" << false << picture + u'\n' + sound;
        // Opening either would wait for ever; the port is never asked.
        QTest::addRow("sound that is a FIFO") << QString() << "kanal.wav" << true << sound;
        // The sound port would accept this file, as the true says, so the notice must come from
        // the player itself, which looks at what kind of file it is before handing it on.
        QTest::addRow("sound that is a folder") << QString() << "mapp.wav" << true << sound;
    }

    // A line at the foot of the picture, never a box that stops the run, and gone with the word.
    void wordMediaThatCannotBePlayedOrShownAreTold()
    {
        QFETCH(QString, pictureName);
        QFETCH(QString, soundName);
        QFETCH(bool, soundPlays);
        QFETCH(QString, notice);
        writeAll(home.path() + QStringLiteral("/trasig.jpg"), "inte en bild");
        QImage wide(20'001, 1, QImage::Format_Mono); // wider than any picture is decoded
        wide.fill(0);
        QVERIFY(wide.save(home.path() + QStringLiteral("/bred.png")));
        writeAll(home.path() + QStringLiteral("/brus.wav"), "RIFF");
        const QString fifo = home.path() + QStringLiteral("/kanal.wav");
        // mkfifo fails when the name is taken, so a FIFO that is already there is kept and used.
        // The call returns 0 when it has made one.
        QVERIFY(QFileInfo::exists(fifo)
                || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const QString folder = home.path() + QStringLiteral("/mapp.wav");
        if (!QFileInfo(folder).isDir())
            writeAll(folder, "RIFF"); // a folder in its place once the exercise names it
        if (!soundPlays)
            sound.unplayable = {QStringLiteral("brus.wav")};
        QList<WordRecord> records = animals();
        records[0].soundFile = home.path() + u'/' + soundName;
        if (!pictureName.isEmpty())
            records[0].pictureFile = home.path() + u'/' + pictureName;
        writeExercise(settingsFor(5, 1), records);
        // The exercise is written while mapp.wav is still an ordinary file, and the file is turned
        // into a folder only afterwards. The player thus meets a name that was right when the
        // exercise was saved.
        if (QFileInfo(folder).isFile())
            QVERIFY(QFile::remove(folder) && QDir().mkdir(folder));
        PlayerWindow form(services());
        Autopilot pilot(form);
        startNormalTraining(form);
        const QLabel *line = form.progressPanel->mediaNotice;
        // The notice may come after the word is already on the board, so its text is waited for.
        // The comparison is with the whole text, so a line too many fails as well.
        QTRY_COMPARE(line->text(), notice);
        QVERIFY(line->isVisible());
        if (soundName != QStringLiteral("brus.wav"))
            QVERIFY(!form.stopSoundButton->isVisible()); // no "stop" for a sound never played
        // The line's geometry is counted from the corner of the picture frame and the frame's from
        // the corner of the panel. Moving the first by the frame's position brings both into the
        // panel's coordinates.
        QVERIFY(form.progressPanel->pictureFrame->geometry().contains(
            line->geometry().translated(form.progressPanel->pictureFrame->pos())));
        QCOMPARE(prompts.shown, QStringList()); // no box
        form.playSoundButton->click(); // the speaker again: told once, not once more
        // Gives a second notice, if one were made for the click, the time to arrive before the
        // text is compared again.
        QTest::qWait(50);
        QCOMPARE(line->text(), notice);
        answer(form, QStringLiteral("katt"));
        QTRY_COMPARE(form.runState().currentRecord.word, QStringLiteral("hund"));
        QVERIFY(!line->isVisible());
    }

    // The rows say which fields the learner may change, in the order given beside the column. A
    // lock greys out all eight whatever the mode, and each of the two other modes greys out what
    // it has no use for.
    void settingsDialogFollowsModeAndLock_data()
    {
        QTest::addColumn<TrainingMode>("mode");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("pressure");
        QTest::addColumn<QList<bool>>(
            "enabled"); // attempts, first, clues, length, capitals, tips, order, pressure
        QTest::addColumn<QString>("lockText");
        QTest::addRow("normal") << TrainingMode::Normal << false << 0
                                << QList<bool>{true, true, true, true, true, true, true, true}
                                << "Inställningarna ej låsta";
        QTest::addRow("arrange") << TrainingMode::Arrange << false << 0
                                 << QList<bool>{false, false, true, false, true, false, true, true}
                                 << "Inställningarna ej låsta";
        // Guessing starts from a time pressure of 2 here, and from three attempts like the other
        // rows, so that the test can see both replaced: the settings come back with no pressure
        // and one attempt.
        QTest::addRow("guess") << TrainingMode::Guess << false << 2
                               << QList<bool>{false, false, true, false, false, false, false, false}
                               << "Inställningarna ej låsta";
        QTest::addRow("locked") << TrainingMode::Normal << true << 0
                                << QList<bool>{false, false, false, false,
                                               false, false, false, false}
                                << "Inställningarna låsta";
    }
    void settingsDialogFollowsModeAndLock()
    {
        QFETCH(TrainingMode, mode);
        QFETCH(bool, locked);
        QFETCH(int, pressure);
        QFETCH(QList<bool>, enabled);
        // The dialog keeps a pointer to the help window, so the help window is declared first.
        // Locals are destroyed in reverse order, and the dialog goes before what it points to.
        HelpWindow help(QString(), QStringLiteral("Mirvalden"));
        RunSettingsDialog dialog(&help);
        ExerciseSettings s = settingsFor(10, 3);
        s.locked = locked;
        s.timePressure = pressure;
        s.allowTips = true;
        QList<bool> seen;
        // confirmSettings shows the dialog and returns only when it is closed, so the fields are
        // read from its event loop. The state is copied into a list and compared after the dialog
        // has gone.
        QTimer::singleShot(0, &dialog, [&] {
            seen = {dialog.attemptsField->isEnabled(),  dialog.showFirstBox->isEnabled(),
                    dialog.showCluesBox->isEnabled(),   dialog.showLengthBox->isEnabled(),
                    dialog.allCapitalsBox->isEnabled(), dialog.allowTipsBox->isEnabled(),
                    dialog.wordOrderGroup->isEnabled(), dialog.timePressureGroup->isEnabled()};
            QCOMPARE(dialog.lockLabel->text(),
                     QString::fromUtf8(QTest::currentDataTag()) == "locked"
                         ? QStringLiteral("Inställningarna låsta")
                         : QStringLiteral("Inställningarna ej låsta"));
            dialog.accept();
        });
        // The call returns true when the dialog was accepted, and it changes the settings handed
        // to it. The checks below read the result from the same object.
        QVERIFY(dialog.confirmSettings(s, modeOptionMaskFor(mode), QStringLiteral("djur.mvx")));
        QCOMPARE(seen, enabled);
        QCOMPARE(dialog.exerciseNameLabel->text(), QStringLiteral("Övning: djur.mvx"));
        if (mode == TrainingMode::Guess) {
            QCOMPARE(s.timePressure, 0);
            QCOMPARE(s.attemptsPerWord, 1);
        }
        // Tips were allowed in the settings that went in. They stay so only where the learner
        // could have changed the box; where it was greyed out, by the mode or by the lock, they
        // come back as not allowed.
        QCOMPARE(s.allowTips, mode == TrainingMode::Normal && !locked);
    }

    // A number typed below a box's least value becomes that value when the box is left or
    // Enter is pressed, not the value the box had before; so does an emptied box.
    void typedNumbersCorrectToTheNearestValue_data()
    {
        // The number picks the same field in two lists in the test, the boxes and the stored
        // values, so the three orders have to agree.
        QTest::addColumn<int>("field"); // 0 words, 1 attempts, 2 goal
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter"); // else the box is left with Tab and "Ok" clicked
        QTest::addColumn<int>("stored");
        QTest::addRow("4 words, Enter") << 0 << "4" << true << 5;
        QTest::addRow("4 words, Tab") << 0 << "4" << false << 5;
        QTest::addRow("no attempts, Tab") << 1 << "0" << false << 1;
        QTest::addRow("goal 10 percent, Enter") << 2 << "10" << true << 25;
        QTest::addRow("goal emptied, Tab") << 2 << "" << false << 25;
        QTest::addRow("12 words, within range") << 0 << "12" << true << 12;
    }

    void typedNumbersCorrectToTheNearestValue()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(int, stored);
        HelpWindow help(QString(), QStringLiteral("Mirvalden"));
        RunSettingsDialog dialog(&help);
        ExerciseSettings s = settingsFor(8, 3);
        // The box is picked by the row's number. The settings start at 8 words and 3 attempts,
        // neither of them an expected result, so a box that fell back to its earlier value would
        // be noticed.
        QSpinBox *box = QList<QSpinBox *>{dialog.wordCountField, dialog.attemptsField,
                                          dialog.goalField}
                            .at(field);
        QTimer::singleShot(0, &dialog, [&] {
            // A failed check leaves the lambda early, and confirmSettings would then wait for ever
            // on an open dialog. The guard closes it on every way out, and the rejection makes the
            // check on the call's result fail.
            const auto closeAnyway = qScopeGuard([&] {
                if (dialog.isVisible())
                    dialog.reject();
            });
            // The keys and the change of focus need an active window; before that, setFocus only
            // notes which box is to get the focus later.
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            box->setFocus();
            box->selectAll();
            // The old number is deleted by a key of its own. In the row with an emptied box
            // nothing is typed afterwards, and without this key the old number would stay.
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, typed);
            if (byEnter) {
                // Enter both corrects the number and accepts the dialog, so nothing more is done
                // here. If the dialog stayed open, the guard would reject it and the test would
                // fail.
                QTest::keyClick(box, Qt::Key_Return);
            } else {
                // Tab moves the focus away, which is when the box corrects itself: 4 becomes 5,
                // the least number of words, and not the 8 it held before.
                QTest::keyClick(box, Qt::Key_Tab);
                QCOMPARE(box->value(), stored);
                dialog.accept();
            }
        });
        QVERIFY(dialog.confirmSettings(s, modeOptionMaskFor(TrainingMode::Normal), "a.mvx"));
        const int values[] = {s.wordsPerExercise, s.attemptsPerWord, s.goalPercent};
        QCOMPARE(values[field], stored);
    }

    // Choosing a time pressure leaves the tick in the box for tips but makes the box inactive.
    // What is stored must follow the second, or a run on time would come with tips.
    void timePressureGreysOutTips()
    {
        HelpWindow help(QString(), QStringLiteral("Mirvalden"));
        RunSettingsDialog dialog(&help);
        ExerciseSettings s = settingsFor(10, 3);
        s.allowTips = true;
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.pressureChoice->button(1)->click(); // "långsam"
            QVERIFY(!dialog.allowTipsBox->isEnabled());
            QVERIFY(dialog.allowTipsBox->isChecked());
            dialog.accept();
        });
        QVERIFY(dialog.confirmSettings(s, modeOptionMaskFor(TrainingMode::Normal), "a.mvx"));
        QCOMPARE(s.timePressure, 1);
        QVERIFY(!s.allowTips); // ticked but greyed out: not allowed
    }

    // The help opens at the page for what the learner is doing: one page at the start screen,
    // another during normal training. It is asked for by F1 the first time and by the menu the
    // second, so both ways are covered.
    void helpTopicFollowsTheState()
    {
        writeExercise(settingsFor(5, 2), animals());
        PlayerWindow form(services());
        Autopilot pilot(form);
        waitForStartScreen(form);
        QTest::keyClick(&form, Qt::Key_F1);
        QVERIFY(form.help()->isVisible());
        QVERIFY(form.help()->browser()->source().fileName() == QStringLiteral("0.html"));
        QTest::mouseClick(form.startScreen->modeButtons[0], Qt::LeftButton);
        QTRY_VERIFY(form.keyboardSink->isVisible());
        form.helpAction->trigger();
        QCOMPARE(form.help()->browser()->source().fileName(), QStringLiteral("4.html"));
    }

    // A tip and extra information are shown by the same dialog, which is told them apart by its
    // title, so those rows need a caption. For the other dialogs the column is empty and the title
    // is left alone.
    void dialogsOpenTheirHelpTopics_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("page");
        QTest::addRow("settings") << "RunSettingsDialog"
                                  << ""
                                  << "7.html";
        QTest::addRow("tip") << "WordInfoDialog"
                             << "Tips"
                             << "21.html";
        QTest::addRow("extra information") << "WordInfoDialog"
                                           << "Extrainformation"
                                           << "22.html";
        QTest::addRow("introduction") << "IntroductionDialog"
                                      << ""
                                      << "23.html";
        QTest::addRow("results") << "ResultsDialog"
                                 << ""
                                 << "26.html";
    }
    void dialogsOpenTheirHelpTopics()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, caption);
        PlayerWindow form(services());
        // The dialogs exist as soon as the window does, so they are used without being opened and
        // no run is needed. The casts give the branches one common type, which the conditional
        // operator requires.
        QDialog *shown = dialog == "RunSettingsDialog"
            ? static_cast<QDialog *>(form.runSettingsDialog)
            : dialog == "WordInfoDialog"     ? static_cast<QDialog *>(form.wordInfoDialog)
            : dialog == "IntroductionDialog" ? static_cast<QDialog *>(form.introductionDialog)
                                             : static_cast<QDialog *>(form.resultsDialog);
        if (!caption.isEmpty())
            shown->setWindowTitle(caption);
        const QList<QPushButton *> buttons = shown->findChildren<QPushButton *>();
        // The button is found by its text among all the dialog's buttons, so the test works for
        // the four types without knowing what each calls its help button.
        const auto help = std::find_if(buttons.begin(), buttons.end(), [](QPushButton *b) {
            return b->text() == QStringLiteral("Hjälp");
        });
        QVERIFY(help != buttons.end());
        (*help)->click();
        QVERIFY(form.help()->isVisible());
        // QTEST compares with the value in the named data column, here "page", so that column is
        // not fetched beforehand.
        QTEST(form.help()->browser()->source().fileName(), "page");
        QVERIFY(!form.help()->browser()->toPlainText().contains(QStringLiteral("saknas")));
    }

    // The rows leave out no sound, one that switches the sound off and one that does not. Each
    // missing file gives a warning, whether or not the sound goes off.
    void startUpCopiesTheFeedbackSounds_data()
    {
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<bool>("soundOn");
        QTest::addRow("all there") << QStringList() << true;
        // "Yahoo" is never played, yet without it the sound is switched off.
        QTest::addRow("Yahoo missing") << QStringList{"Yahoo"} << false;
        QTest::addRow("Clap missing") << QStringList{"Clap"} << true;
    }
    void startUpCopiesTheFeedbackSounds()
    {
        QFETCH(QStringList, missing);
        QFETCH(bool, soundOn);
        // A program folder of its own: bin/ beside share/mirvalden/.
        const QString program = home.path() + QStringLiteral("/program/");
        // The player is told only where its own binary lies. It has to find the sounds by going
        // from bin/ to share/mirvalden/ beside it.
        const QString data = program + QStringLiteral("share/mirvalden/");
        QDir().mkpath(program + QStringLiteral("bin"));
        QDir().mkpath(data);
        const QStringList sounds = {"Pling",  "Klick",   "Yahoo", "Oh_nej", "Sorry",
                                    "Fanfar", "Applaud", "Bang",  "Clap"};
        for (const QString &name : sounds) {
            // Each file contains its own name after "RIFF", so the copy of Pling can be known from
            // the eight others by its bytes and not just by its file name.
            if (!missing.contains(name))
                writeAll(data + name + QStringLiteral(".lju"), "RIFF" + name.toUtf8());
        }
        // The animation clips are all in place in every row, so the warnings that come can only be
        // about sounds.
        for (const char *clip : {"Balloon-small.ani", "Balloon-medium.ani", "Balloon-large.ani"})
            writeAll(data + QString::fromUtf8(clip), "clip");
        PlayerServices s = services();
        s.executableDir = program + QStringLiteral("bin");
        PlayerWindow form(s);
        waitForStartScreen(form);
        QStringList warnings;
        // One warning is expected for each missing sound, with the name in capitals. The
        // comparison is with the whole list, so when nothing is missing the player must start
        // without a box.
        for (const QString &name : missing)
            warnings << QStringLiteral("warn: Filen ") + name.toUpper()
                    + QStringLiteral(
                            ".LJU saknas i programkatalogen!  \nInstallera programmet igen!  ");
        QCOMPARE(prompts.shown, warnings);
        QCOMPARE(readAll(workDir + QStringLiteral("Pling.wav")), QByteArray("RIFFPling"));
        QVERIFY(QFile::exists(workDir + QStringLiteral("Balloon-large.ani")));
        QCOMPARE(form.options().sound, soundOn);
        // The command itself is inactive when the sound is switched off for this reason, so the
        // learner cannot turn on sounds that are not there.
        QCOMPARE(form.soundAction->isEnabled(), soundOn);
        QCOMPARE(form.soundAction->isChecked(), soundOn);
        // Closing is asked for outright, and not left to the end of the test, because the next
        // check is about the files being gone while the window object still exists.
        QVERIFY(form.close());
        // The working copies go when the program closes.
        QVERIFY(!QFile::exists(workDir + QStringLiteral("Pling.wav")));
    }

    // Goes through the commands that would end a run: restart, end and close. Each asks with words
    // of its own, a no leaves the run untouched, and without a run the restart asks nothing.
    void menuCommandsAskBeforeEndingARun()
    {
        writeExercise(settingsFor(5, 2), animals());
        PlayerWindow form(services());
        Autopilot pilot(form);
        waitForStartScreen(form);
        QVERIFY(!form.restartExerciseAction->isEnabled());
        form.openExerciseAction->trigger();
        QTRY_VERIFY(form.keyboardSink->isVisible());
        QVERIFY(!form.trainingModeMenu->isEnabled());
        // Two letters of an unfinished attempt show whether the run really went on: a restarted
        // run would have an empty row 1.
        type(form.keyboardSink, QStringLiteral("ka"));

        form.restartExerciseAction->trigger(); // answered Nej: the run goes on where it was
        QCOMPARE(
            prompts.shown.last(),
            QStringLiteral("confirm: Övningen är inte färdig. Vill du ändå starta om övningen?"));
        QCOMPARE(form.normalTraining->board().row(1), QStringLiteral("ka"));

        // One yes is queued, for the end command alone. The close at the end of the test finds no
        // answer left and is refused.
        prompts.answers = {true};
        form.endExerciseAction->trigger();
        QCOMPARE(
            prompts.shown.last(),
            QStringLiteral("confirm: Övningen är inte färdig. Vill du ändå avsluta övningen?"));
        QCOMPARE(form.attemptRow(), -1);
        QVERIFY(form.startScreen->modeButtons[0]->isVisible()
                && form.startScreen->welcomePicture->isVisible());
        QVERIFY(form.trainingModeMenu->isEnabled());
        QVERIFY(form.restartExerciseAction->isEnabled()); // stays enabled once a run has started
        QVERIFY(!form.endExerciseAction->isEnabled());

        form.restartExerciseAction->trigger(); // no run: starts again at once, without a question
        QTRY_VERIFY(form.keyboardSink->isVisible());
        // The letters typed before are gone, so this is a new run and not the old one shown again.
        QCOMPARE(form.normalTraining->board().row(1), QString());
        QVERIFY(form.close() == false); // closing during a run asks, and Nej keeps it open
        QCOMPARE(prompts.shown.last(),
                 QStringLiteral("confirm: Övningen är inte färdig. Vill du ändå Avsluta?"));
        QVERIFY(form.isVisible());
    }

    // A new run is started while the old one still waits at "Fortsätt". The old word's code is
    // then still on the call stack, and when it goes on it must not count, mark or draw anything
    // in the run that took its place.
    void newExerciseWhileTheAnswerWaits()
    {
        writeExercise(settingsFor(5, 1), animals());
        PlayerWindow form(services());
        Autopilot pilot(form);
        startNormalTraining(form);
        pilot.pressContinue = false;
        pilot.when = [&form] { return form.continuePanel->isVisible(); };
        pilot.act = [&form, this] {
            // The yes has to be queued before the command is triggered, since the question comes
            // up first of all.
            prompts.answers = {true}; // "Vill du ändå starta en ny övning?"
            // From the event loop, as a click would, so the autopilot answers the new dialogs.
            QTimer::singleShot(0, form.openExerciseAction, &QAction::trigger);
        };
        answer(form, QStringLiteral("kax"));
        // The old word's action stopped with its run: the new run starts at its first word.
        QCOMPARE(form.runState().draw.drawnList(), QList<int>{1});
        // The missed "kax" belongs to the run that was left. Neither its count nor its busy state
        // may show up in the new one, which would otherwise refuse typing.
        QCOMPARE(form.runState().wrongCount, 0);
        QVERIFY(!form.runState().busy);
        QVERIFY(form.progressPanel->testWordButton->isEnabled());
        answer(form, QStringLiteral("katt"));
        QCOMPARE(form.runState().rightCount, 1);
    }

    void clickOnTheBoardMovesTheCursor()
    {
        writeExercise(settingsFor(5, 2), animals());
        PlayerWindow form(services());
        Autopilot pilot(form);
        startNormalTraining(form);
        type(form.keyboardSink, QStringLiteral("kat"));
        // A cell takes its own size and one pixel for the line to the next, so half a pitch lands
        // in the middle of the first cell, and one and a half pitches down lands in row 2.
        const int pitch = form.layoutNow().cellSize + 1;
        QTest::mouseClick(form.normalTraining->boardView, Qt::LeftButton, {},
                          QPoint(pitch / 2, pitch / 2));
        // After "kat" the cursor stood at column 4. The click moves it to column 1, and the "m"
        // typed later replaces the "k" there without shifting the rest, which gives "mat".
        QCOMPARE(form.normalTraining->board().cursorCol(), 1);
        QTest::mouseClick(form.normalTraining->boardView, Qt::LeftButton, {},
                          QPoint(pitch / 2, pitch + pitch / 2));
        QCOMPARE(form.normalTraining->board().cursorCol(), 1); // row 2 is not being typed
        type(form.keyboardSink, QStringLiteral("m"));
        QCOMPARE(form.normalTraining->board().row(1), QStringLiteral("mat"));
    }

    // A row names a cell of the grid and what the board holds afterwards. Both cells fit 32
    // characters to a line counted from the space: å is number 229, and 229 - 32 = 197 = 6 × 32 +
    // 5, which is row 6, column 5. In the same way Æ, number 198, is row 5, column 6.
    void pickedCharacterGoesToTheCursor_data()
    {
        QTest::addColumn<bool>("capitals");
        QTest::addColumn<int>("row"); // of the picked cell; -1 for "Avbryt"
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("board");
        QTest::addRow("as picked") << false << 6 << 5 << "k"
                                   << "kå";
        QTest::addRow("in capitals when asked") << true << 6 << 5 << "k"
                                                << "KÅ";
        QTest::addRow("capital stays capital") << false << 5 << 6 << "k"
                                               << "kÆ";
        QTest::addRow("cancelled") << false << -1 << 0 << "k"
                                   << "k";
    }

    // Picks a character with the keyboard in the open picker and looks at the board afterwards.
    // The character must land where the cursor is, follow the setting for capitals, and leave the
    // cursor one step further on, as if it had been typed.
    void pickedCharacterGoesToTheCursor()
    {
        QFETCH(bool, capitals);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, board);
        ExerciseSettings settings = settingsFor(5, 2);
        settings.allCapitals = capitals;
        writeExercise(settings, animals());
        PlayerWindow form(services());
        Autopilot pilot(form);
        startNormalTraining(form);
        type(form.keyboardSink, typed);
        QVERIFY(form.characterPickerAction->isEnabled());
        QString gridFace;
        QPoint offCentre;
        pilot.when = [&form] { return form.characterPicker()->isVisible(); };
        // The picker holds up the test until it is closed, so what can only be seen while it is
        // open, its font and its place on the screen, is saved in variables here and compared
        // after it has closed.
        pilot.act = [&] {
            CharacterPickerDialog *picker = form.characterPicker();
            gridFace = picker->grid->font().family();
            offCentre =
                picker->frameGeometry().center() - form.screen()->availableGeometry().center();
            if (row < 0) {
                picker->cancelButton->click();
                return;
            }
            picker->grid->setCurrentIndex(picker->grid->model()->index(row, column));
            QTest::keyClick(picker->grid, Qt::Key_Return);
        };
        QCOMPARE(form.characterPickerAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
        // Returns when the picker has closed. The condition and the act above must therefore be in
        // place before this line.
        form.characterPickerAction->trigger();
        QCOMPARE(gridFace, form.runState().settings.fontName);
        QVERIFY2(offCentre.manhattanLength() < 40, "centred on the screen");
        QCOMPARE(form.normalTraining->board().row(1), board);
        // The cursor stands one cell after the last letter: column 3 after "kå", and still column
        // 2 after "k" when the picker was cancelled.
        QCOMPARE(form.normalTraining->board().cursorCol(), int(board.size()) + 1);
        // Typing goes on after the picked character.
        type(form.keyboardSink, QStringLiteral("t"));
        QCOMPARE(form.normalTraining->board().row(1), board + (capitals ? u'T' : u't'));
    }

    // The window is closed from inside the picker, and then a character is chosen in it if it is
    // still up. The choice comes too late: the board must keep the single "k" typed before.
    void closingWhileThePickerWaits()
    {
        writeExercise(settingsFor(5, 2), animals());
        PlayerWindow form(services());
        Autopilot pilot(form);
        startNormalTraining(form);
        type(form.keyboardSink, QStringLiteral("k"));
        pilot.when = [&form] { return form.characterPicker()->isVisible(); };
        pilot.act = [&form, this] {
            prompts.answers = {true};
            form.close();
            CharacterPickerDialog *picker = form.characterPicker();
            // The picker may already have gone with the window. A key is sent only if it is still
            // visible, to try the case where the learner chooses after closing.
            if (picker->isVisible())
                QTest::keyClick(picker->grid, Qt::Key_Return);
        };
        form.characterPickerAction->trigger();
        QTRY_VERIFY(!form.isVisible());
        QVERIFY(pace::closing());
        QCOMPARE(form.normalTraining->board().row(1), QStringLiteral("k"));
    }

    // A word's tip may be read again as often as the learner likes, but it counts once. The button
    // and the menu command both show it, giving two boxes and a count of 1, and both are withdrawn
    // when the word is over.
    void tipsAreCountedOncePerWord()
    {
        writeExercise(settingsFor(5, 3), animals());
        PlayerWindow form(services());
        Autopilot pilot(form);
        startNormalTraining(form);
        // Three attempts leave room for a miss and a right answer in the same word. katt shows the
        // rule's other side: after a miss no button comes, because the word has no tip.
        answer(form, QStringLiteral("kott"));
        QVERIFY(!form.progressPanel->tipsButton->isVisible()); // "katt" has no tip
        answer(form, QStringLiteral("katt"));
        answer(form, QStringLiteral("hynd"));
        QVERIFY(form.progressPanel->tipsButton->isVisible());
        QVERIFY(form.showTipAction->isEnabled());
        form.progressPanel->tipsButton->click();
        form.showTipAction->trigger();
        QVERIFY(form.showTipAction->isChecked()); // a command shown ticked, not a toggle
        QCOMPARE(pilot.infoCaptions.filter(QStringLiteral("Tips")).size(), 2);
        QCOMPARE(form.runState().tipsUsed, 1);
        answer(form, QStringLiteral("hund"));
        QVERIFY(!form.progressPanel->tipsButton->isVisible());
        QVERIFY(!form.showTipAction->isEnabled());
    }

    // The rows list the attempts in the order given, an empty string being Enter on an empty row.
    // The last one ends the word, and there the cursor has to go.
    void noCursorWhileTheAnswerIsShown_data()
    {
        QTest::addColumn<int>("attempts");
        QTest::addColumn<QStringList>("typed");
        QTest::addRow("the only attempt left empty") << 1 << QStringList{QString()};
        QTest::addRow("the last of two left empty") << 2 << QStringList{"kott", QString()};
        QTest::addRow("a wrong last attempt") << 2 << QStringList{"kott", "kalt"};
    }

    // Once the word is over, the board takes no more typing: it is drawn again without the
    // cursor before the answer is shown, also when the last attempt was left empty.
    void noCursorWhileTheAnswerIsShown()
    {
        QFETCH(int, attempts);
        QFETCH(QStringList, typed);
        writeExercise(settingsFor(5, attempts), {animals().first()});
        PlayerWindow form(services());
        Autopilot pilot(form);
        pilot.pressContinue = false;
        // Counts how often the board is painted. The state of the cells alone does not show
        // whether the learner has seen them without the cursor; a paint after the last attempt
        // does.
        PaintCounter boardPaints(form.normalTraining->boardView);
        QStringList cursorCells;
        // Stays at -1 if the answer never comes up. The check for more than 0 then fails, instead
        // of passing on an act that did not run.
        int paintsBeforeTheAnswer = -1;
        pilot.when = [&form] { return form.continuePanel->isVisible(); };
        pilot.act = [&] {
            paintsBeforeTheAnswer = boardPaints.paints;
            const NormalBoard &board = form.normalTraining->board();
            // Rows and columns are counted from 1. The whole board is searched, not just the last
            // row, and the cells with a cursor are collected by place so that a failure names
            // them.
            for (int row = 1; row <= board.attemptsPerWord(); ++row) {
                for (int col = 1; col <= board.boardCols(); ++col) {
                    const unsigned char state = board.cell(col, row).state;
                    if (state == EmptyWithCursor || state == LetterWithCursor)
                        cursorCells << QStringLiteral("column %1 of row %2").arg(col).arg(row);
                }
            }
            form.continueButton->click();
        };
        startNormalTraining(form);
        // The attempts before the last are given first, and the paint count starts over after
        // them. The count therefore covers only what is drawn between the last attempt and the
        // answer.
        for (const QString &attempt : typed.mid(0, typed.size() - 1))
            answer(form, attempt);
        QTest::qWait(20); // the board's paints of the earlier attempts are done
        boardPaints.paints = 0;
        answer(form, typed.last());
        QVERIFY(paintsBeforeTheAnswer > 0);
        QCOMPARE(cursorCells, QStringList());
    }

    // Two boxes with a window that has room below it, and one with the window at the foot of the
    // screen. The third is the only one where the box may cover the board.
    void infoBoxLeavesTheWordInSight_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("windowLow");
        QTest::addRow("extra information") << QStringLiteral("Extrainformation") << false;
        QTest::addRow("tip") << QStringLiteral("Tips") << false;
        // No room under the answer on the screen: the box goes over the board, never over the
        // clue or the answer.
        QTest::addRow("extra information, window low")
            << QStringLiteral("Extrainformation") << true;
    }

    // The box of extra information or a tip leaves the board, the clue and the spelled-out
    // answer in sight, and stays on the screen.
    void infoBoxLeavesTheWordInSight()
    {
        QFETCH(QString, caption);
        QFETCH(bool, windowLow);
        writeExercise(settingsFor(5, 1),
                      {WordRecord(QStringLiteral("katt"), QStringLiteral("Jamar"),
                                  QStringLiteral("Ett husdjur"), QStringLiteral("Säger mjau"))});
        PlayerWindow form(services());
        const QRect screen = form.screen()->availableGeometry();
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height.
        // With a screen from 0 to 599 and a window 500 high, 599 + 1 - 500 places the window at
        // 100, with its foot on the edge.
        form.move(form.x(), windowLow ? screen.bottom() + 1 - form.height() : form.y());
        Autopilot pilot(form);
        // The board, clue and answer have geometries in their parents' coordinates, and the dialog
        // is a window of its own. All are turned into screen coordinates, or the overlaps would
        // mean nothing.
        const auto onScreen = [](const QWidget *widget) {
            return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        };
        QRect box, board, clue, answerStrip;
        pilot.when = [&] {
            return qobject_cast<WordInfoDialog *>(QApplication::activeModalWidget()) != nullptr;
        };
        // The places are read while the box is open, as the window may lay itself out anew when it
        // closes. Accepting the box lets the run go on.
        pilot.act = [&] {
            box = form.wordInfoDialog->frameGeometry();
            board = onScreen(form.normalTraining->boardView);
            clue = onScreen(form.cluePanel);
            answerStrip = onScreen(form.answerFrame);
            form.wordInfoDialog->accept();
        };
        startNormalTraining(form);
        // With one attempt per word the tip can be had from the first moment, without a miss. The
        // extra information comes after the word instead, and "kat" makes the player spell out the
        // answer too.
        if (caption == u"Tips")
            form.progressPanel->tipsButton->click();
        else
            answer(form, QStringLiteral("kat"));
        QTRY_VERIFY(box.isValid());
        QCOMPARE(form.wordInfoDialog->windowTitle(), caption);
        QVERIFY(screen.contains(box));
        QVERIFY(!box.intersects(answerStrip));
        QVERIFY(!box.intersects(clue));
        // Checked both ways: with room below, the box must keep off the board, and with the window
        // low it must lie over it, which is the only place left.
        QCOMPARE(box.intersects(board), windowLow);
        prompts.answers = {true}; // "Vill du ändå avsluta?"
        QVERIFY(form.close());
    }

    // At the smallest window the captions are as large as the menus' text and fit under the
    // picture, and the button with the focus shows it.
    void startButtonsAreReadableAndShowTheirFocus()
    {
        // The window is left in the size it opens with. It has to be active before the last part,
        // because a button shows its focus only in an active window.
        PlayerWindow form(services());
        waitForStartScreen(form);
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The menus' font is asked for by class name, since Qt may give a class a font of its own.
        // QFontInfo tells the size really used and not the one wished for.
        const int menuPoints = QFontInfo(QApplication::font("QMenu")).pointSize();
        for (QToolButton *button : form.startScreen->modeButtons) {
            QVERIFY(QFontInfo(button->font()).pointSize() >= menuPoints);
            const QSize caption = QFontMetrics(button->font()).size(0, button->text());
            // The caption may run over several lines, and QFontMetrics::size measures them
            // together. Its height is added to that of the picture because the text stands under
            // it in the same button.
            QVERIFY(caption.width() < button->width());
            QVERIFY(caption.height() + button->iconSize().height() < button->height());
        }
        QToolButton *normal = form.startScreen->modeButtons[0];
        // The focus goes to another button first, so that the picture of the first one is surely
        // taken without it. The two pictures must then differ.
        form.startScreen->modeButtons[1]->setFocus();
        const QImage unfocused = normal->grab().toImage();
        normal->setFocus();
        QVERIFY(normal->hasFocus());
        QVERIFY(normal->grab().toImage() != unfocused);
    }

    // One window size for each of the three picture heights. The expected values come from the
    // program's own table, so the test follows when the heights there are changed.
    void startPicturesFollowTheWindowSize_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<int>("pictureHeight");
        QTest::addRow("small") << QSize(800, 650) << startPictureHeights[0];
        QTest::addRow("medium") << QSize(1280, 800) << startPictureHeights[1];
        QTest::addRow("large") << QSize(2000, 1400) << startPictureHeights[2];
    }

    // The pictures are drawn when the start screen comes up, not before the window shows, and
    // in the size of the window they are shown in.
    void startPicturesFollowTheWindowSize()
    {
        QFETCH(QSize, windowSize);
        QFETCH(int, pictureHeight);
        PlayerWindow form(services());
        // Looked at before the window is shown: the pictures must not have been drawn yet, or they
        // would hold up the start.
        QVERIFY(form.startScreen->modeButtons[0]->icon().isNull());
        waitForStartScreen(form);
        form.resize(windowSize);
        QTRY_COMPARE(form.size(), windowSize);
        for (QToolButton *button : form.startScreen->modeButtons) {
            QVERIFY(!button->icon().isNull());
            QCOMPARE(button->iconSize().height(), pictureHeight);
            // QIcon gives a pixmap smaller than asked for when it has no larger one, and never
            // enlarges it. A picture drawn for a smaller window would therefore come out too low
            // here.
            QCOMPARE(button->icon().pixmap(button->iconSize()).height(), pictureHeight);
        }
    }

    // The second row makes the menu bar much taller than usual. It takes its height from the
    // window, so the smallest window must grow with it.
    void smallestWindowKeepsTheLayoutArea_data()
    {
        QTest::addColumn<int>("menuPointSize");
        QTest::addRow("menus as set") << 0;
        QTest::addRow("large menus") << 48;
    }

    // However tall the menu bar, the area under it is never smaller than the layout is made for.
    void smallestWindowKeepsTheLayoutArea()
    {
        QFETCH(int, menuPointSize);
        PlayerWindow form(services());
        if (menuPointSize > 0) {
            QFont menuFont = form.menuBar()->font();
            menuFont.setPointSize(menuPointSize);
            form.menuBar()->setFont(menuFont);
        }
        waitForStartScreen(form);
        // A window cannot be made smaller than its least size, so asking for 1 by 1 gives exactly
        // that size. The font is changed earlier, because the least size has to take it into
        // account.
        form.resize(1, 1);
        QTRY_COMPARE(form.size(), form.minimumSize());
        // The area under the menu bar is what the layout has to work with. It is measured instead
        // of the window, whose own least size varies with the menu font.
        QVERIFY2(form.client->width() >= 784 && form.client->height() >= 591,
                 qPrintable(
                     QStringLiteral("%1×%2").arg(form.client->width()).arg(form.client->height())));
        QVERIFY(form.layoutNow().lowerPanel.bottom() < form.client->height());
    }

    // The item is hidden from the menu, and its shortcut must work all the same.
    void animationsToggleWithTheirShortcut()
    {
        PlayerWindow form(services());
        waitForStartScreen(form);
        // The starting value is read and not assumed. The first press must turn it round in both
        // the option and the menu's tick, and the second must bring it back.
        const bool before = form.options().animate;
        QTest::keyClick(&form, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(form.options().animate, !before);
        QCOMPARE(form.animationsAction->isChecked(), !before);
        QTest::keyClick(&form, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(form.options().animate, before);
    }

    // Pages through a log of three runs written by hand. The dialog opens on the last one, and
    // "previous" goes back towards the first.
    void resultsDialogPages()
    {
        const QString log = workDir + resultsLogFileName;
        // The fields after the path include the number right, the number asked, the attempts and
        // the goal. For ett.mvx 18 of 25 is 72 percent and 7 are wrong; for två.mvx 1 of 8 is
        // 12.5, shown as 12 beside 88.
        writeAll(log,
                 "/a/ett.mvx|1|18|25|3|80|T|T|F|F|2|F|0|04:07\r\n"
                 "/a/två.mvx|1|1|8|1|50|F|F|T|T|0|T|3|40:00\r\n"
                 "/a/tre.mvx|1|5|5|1|100|F|F|T|T|0|T|1|00:30\r\n");
        HelpWindow help(QString(), QStringLiteral("Mirvalden"));
        ResultsDialog dialog(&help);
        QStringList seen;
        QTimer::singleShot(0, &dialog, [&] {
            // Puts a page into one string: the exercise, the two gauges, the two counts, and a
            // digit each for "previous" and "next". "10" at the end thus means the last run, and
            // "01" the first.
            auto state = [&dialog] {
                return dialog.exerciseLabel->text() + u'|'
                    + QString::number(dialog.rightGauge->progress()) + u'|'
                    + QString::number(dialog.wrongGauge->progress()) + u'|'
                    + dialog.rightCountLabel->text() + u'|' + dialog.wrongCountLabel->text() + u'|'
                    + QString::number(dialog.previousButton->isEnabled())
                    + QString::number(dialog.nextButton->isEnabled());
            };
            seen << state();
            dialog.previousButton->click();
            seen << state();
            dialog.previousButton->click();
            seen << state();
            dialog.previousButton->click(); // nothing before the first run
            seen << state();
            // The goal of 80 a fifth of the bar below its top, the marker's middle there.
            const QLabel *goal = dialog.goalMarkLabel;
            QCOMPARE(goal->text(), QStringLiteral("<- Mål 80%"));
            QCOMPARE(goal->y() + goal->height() / 2, dialog.rightGauge->y() + 40);
            dialog.accept();
        });
        // Shows the dialog and returns when it has been accepted. The timer above must therefore
        // be started before this call, and the pages are compared after it.
        dialog.showLog(log);
        QCOMPARE(
            seen,
            (QStringList{"Övning: /a/tre.mvx|100|0|5|0|10", "Övning: /a/två.mvx|12|88|1|7|11",
                         "Övning: /a/ett.mvx|72|28|18|7|01", "Övning: /a/ett.mvx|72|28|18|7|01"}));
    }

    // Each run lists the words missed in it, as the player handed them over; a long list scrolls
    // in its box and the dialog keeps a size that fits a small screen.
    void resultsDialogListsMissedWords()
    {
        // Three runs: one with two missed words, one with none, and one with 300. The first page
        // shown is the longest, so a dialog that grew with its list would be noticed at once.
        const QString log = workDir + resultsLogFileName;
        writeAll(log,
                 "/a/ett.mvx|1|3|5|3|80|T|T|F|F|2|F|0|04:07\r\n"
                 "/a/två.mvx|1|5|5|1|50|F|F|T|T|0|T|3|40:00\r\n"
                 "/a/tre.mvx|1|0|300|1|50|F|F|T|T|0|T|3|40:00\r\n");
        HelpWindow help(QString(), QStringLiteral("Mirvalden"));
        ResultsDialog dialog(&help);
        QStringList many;
        for (int i = 0; i < 300; ++i)
            many << QStringLiteral("ord nummer %1").arg(i);
        // The number is that of the run in the log, counted from 1. Nothing is told of run 2,
        // where 5 of 5 were right, and its page must say "inga".
        dialog.rememberMissedWords(1, {QStringLiteral("Öga"), QStringLiteral("glad hund")});
        dialog.rememberMissedWords(3, many);
        const QSize before = dialog.size();
        QStringList seen;
        QTimer::singleShot(0, &dialog, [&] {
            // Closes the dialog on every way out of the lambda, also after a failed check, as
            // showLog would otherwise never return. It is the only thing that closes it here.
            const auto closeAnyway = qScopeGuard([&dialog] { dialog.accept(); });
            const auto state = [&dialog] {
                return dialog.missedWordsCaption->text() + u'|'
                    + dialog.missedWordsShown().mid(0, 2).join(u',') + u'|'
                    + QString::number(dialog.missedWordsList->count());
            };
            seen << state();
            QCOMPARE(dialog.size(), before);
            // A scroll bar with a maximum above 0 means that the list is longer than its box, so
            // it is the box that takes up the 300 words and not the dialog.
            QVERIFY(dialog.missedWordsList->verticalScrollBar()->maximum() > 0);
            QVERIFY(dialog.frameGeometry().height() <= 600
                    && dialog.frameGeometry().width() <= 1024);
            dialog.previousButton->click();
            seen << state();
            dialog.previousButton->click();
            seen << state();
        });
        dialog.showLog(log);
        QCOMPARE(seen,
                 (QStringList{QStringLiteral("Missade ord:|ord nummer 0,ord nummer 1|300"),
                              QStringLiteral("Missade ord: inga||0"),
                              QStringLiteral("Missade ord:|Öga,glad hund|2")}));
    }

    // "Utskrift" comes up in the middle of the screen, wherever the window that opens it is.
    void printNameDialogCentredOnTheScreen()
    {
        // The owner is a small window near the corner of the screen. Qt places a dialog over its
        // owner by default, so a place in the middle of the screen can only come from the dialog
        // itself.
        QWidget window;
        window.setGeometry(10, 10, 320, 240);
        window.show();
        PrintNameDialog names(&window);
        // Opened twice, with the owner moved in between. A dialog that keeps its place from the
        // first time, or follows its owner, is told from one that is centred at each opening.
        for (int opening = 0; opening < 2; ++opening) {
            QRect screen;
            QRect shownAt;
            QTimer::singleShot(0, &names, [&] {
                screen = names.screen()->availableGeometry();
                shownAt = names.frameGeometry();
                names.done(PrintNameDialog::Cancelled);
            });
            names.exec();
            // A pixel or two for the window's frame.
            const QPoint offCentre = shownAt.center() - screen.center();
            QVERIFY2(qAbs(offCentre.x()) <= 2 && qAbs(offCentre.y()) <= 2,
                     qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
            // The size must be the same at both openings; measuring the centre says nothing if the
            // dialog has grown evenly to all sides.
            QCOMPARE(names.size(), QSize(378, 147));
            window.move(200, 150); // the next opening is centred on the screen all the same
        }
    }

    // The choice is the number the dialog for the name closes with, and the list gives the runs
    // that must be printed for it. An empty list stands for no printout at all.
    void resultsArePrintedForTheLearner_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("printed"); // the exercises, in the order printed
        QTest::addRow("the run shown")
            << int(PrintNameDialog::PrintShown) << QStringList{QStringLiteral("a/två.mvx")};
        QTest::addRow("every run")
            << int(PrintNameDialog::PrintAll)
            << QStringList{QStringLiteral("a/ett.mvx"), QStringLiteral("a/två.mvx"),
                           QStringLiteral("a/tre.mvx")};
        QTest::addRow("cancelled") << int(PrintNameDialog::Cancelled) << QStringList();
    }

    // The runs printed go into one print job (here one PDF), a page per run with the learner's
    // name and the run's missed words on it, and the results dialog is back on the run it showed.
    void resultsArePrintedForTheLearner()
    {
        QFETCH(int, choice);
        QFETCH(QStringList, printed);
        const QString log = workDir + resultsLogFileName;
        writeAll(log,
                 "/a/ett.mvx|1|18|25|3|80|T|T|F|F|2|F|0|04:07\r\n"
                 "/a/två.mvx|2|1|8|1|50|F|F|T|T|0|T|3|40:00\r\n"
                 "/a/tre.mvx|3|5|5|1|100|F|F|T|T|0|T|1|00:30\r\n");
        // The folder is the test's own and is removed with its contents at the end, so the PDF
        // found in it can only be from this row.
        QTemporaryDir documents;
        HelpWindow help(QString(), QStringLiteral("Mirvalden"));
        ResultsDialog dialog(&help);
        dialog.rememberMissedWords(2, {QStringLiteral("älg"), QStringLiteral("glad hund")});
        PrintNameDialog names;
        QWidget *focusAtFirst = nullptr;
        QString shownAfter;
        // Two dialogs are open on top of each other, each with an event loop of its own. The outer
        // timer runs inside showLog and steps back to the second run; there the inner one is
        // queued before printResults opens the dialog for the name.
        QTimer::singleShot(0, &dialog, [&] {
            dialog.previousButton->click(); // the second run
            QTimer::singleShot(0, &names, [&] {
                focusAtFirst = names.focusWidget();
                names.nameBox->setText(QStringLiteral("Åsa Öberg"));
                names.done(choice);
            });
            printResults(dialog, names, prompts, Printout::Destination::PdfFile, documents.path(),
                         QStringLiteral("DejaVu Sans"));
            // Read after the printing and before the dialog closes. Printing every run goes
            // through other pages, and this shows that the dialog has come back to the second.
            shownAfter = dialog.exerciseLabel->text();
            dialog.accept();
        });
        dialog.showLog(log);

        QCOMPARE(focusAtFirst, names.nameBox); // no name yet
        QCOMPARE(shownAfter, QStringLiteral("Övning: /a/två.mvx"));
        QCOMPARE(QDir(documents.path()).entryList({QStringLiteral("*.pdf")}).size(),
                 printed.isEmpty() ? 0 : 1);
        if (printed.isEmpty()) {
            QCOMPARE(prompts.shown, QStringList());
            return;
        }
        // The message has three lines, and the last is the path of the PDF, which is how the test
        // finds the file to read.
        const QStringList message = prompts.shown.last().split(u'\n');
        QCOMPARE(message.first(), QStringLiteral("inform: Utskriften är klar!"));
        QCOMPARE(message.size(), 3);
        const QList<PdfWord> words = readPdfWords(message.last());
        QVERIFY(!words.isEmpty());
        // Pages are numbered from 1, so the page of the last word is the number of pages. One page
        // for each run printed means neither an empty page at the end nor two runs on one.
        QCOMPARE(words.last().page, printed.size());
        for (qsizetype i = 0; i < printed.size(); ++i) {
            QStringList texts;
            for (const PdfWord &word : words) {
                if (word.page == i + 1)
                    texts << word.text;
            }
            QVERIFY2(texts.contains(printed.at(i)), qPrintable(texts.join(u' ')));
            for (const char *expected :
                 {"Resultatrapport", "Åsa", "Öberg", "Missade", "TORVANmedia"})
                QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
            // Missed words were told only for the second run, and they must appear on its page
            // alone. The comma after "älg" is the separator in the list and belongs to the word as
            // it is read back.
            const bool missedRun = printed.at(i) == QStringLiteral("a/två.mvx");
            QCOMPARE(texts.contains(QStringLiteral("älg,")), missedRun);
            QCOMPARE(texts.contains(QStringLiteral("hund")), missedRun);
            // "inga" belongs to tre.mvx, where 5 of 5 were right. ett.mvx has 7 wrong but no words
            // were told for it, so its page must show neither the words nor "inga".
            QCOMPARE(texts.contains(QStringLiteral("inga")),
                     printed.at(i) == QStringLiteral("a/tre.mvx"));
        }

        // The name stays for the next printout, and the focus then goes to "Skriv ut denna".
        names.show();
        QCOMPARE(names.nameBox->text(), QStringLiteral("Åsa Öberg"));
        QCOMPARE(names.focusWidget(), names.printShownButton);
    }

    // The word has 30 letters and the board 24 columns, so the learner cannot type it whole. The
    // run must still go on: the board stops at its widest, the attempt counts as wrong, and the
    // answer is shown cut.
    void overLongWordsStayOnTheBoard()
    {
        const QString longWord(30, QLatin1Char('x'));
        writeExercise(settingsFor(5, 1), {WordRecord(longWord)});
        PlayerWindow form(services());
        Autopilot pilot(form);
        startNormalTraining(form);
        QCOMPARE(form.normalTraining->board().boardCols(), maxBoardCols);
        QString answerShown;
        int lettersShown = 0;
        pilot.pressContinue = false;
        pilot.when = [&form] { return form.continuePanel->isVisible(); };
        pilot.act = [&] {
            // The strip is read before "Fortsätt" is pressed, because the answer is gone once the
            // next word comes.
            answerShown = form.answerStrip->word();
            lettersShown = form.answerStrip->shownLetters();
            form.continueButton->click();
        };
        answer(form, longWord);
        QCOMPARE(form.runState().wrongCount, 1); // 24 cells cannot hold the word
        // The strip has as many cells as the board: the word's start, and "…" in the last one.
        QCOMPARE(answerShown, QString(maxBoardCols - 1, QLatin1Char('x')) + QChar(0x2026));
        QCOMPARE(lettersShown, maxBoardCols);
    }

    // The limits are the program's own constants, so the test follows when they change. The clue
    // has one of its own, and the three texts shown in scrolling boxes share another.
    void overLongFieldsAreShownCut_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<qsizetype>("limit"); // of what that box shows
        QTest::addRow("clue") << "clue" << clueShownLimit;
        QTest::addRow("extra information") << "extra information" << scrolledTextShownLimit;
        QTest::addRow("tip") << "tip" << scrolledTextShownLimit;
        QTest::addRow("introduction") << "introduction" << scrolledTextShownLimit;
    }

    // A hand-made exercise with a text of a megabyte: each box shows what it can, cut with "…",
    // instead of laying the whole text out (which froze the player for minutes).
    void overLongFieldsAreShownCut()
    {
        QFETCH(QString, place);
        QFETCH(qsizetype, limit);
        QString longText;
        // 1 << 20 is 1,048,576 characters. The text is repeated until it reaches that, so it ends
        // a little above, with whole words.
        while (longText.size() < (1 << 20))
            longText += QStringLiteral("en mycket lång text om älgar och öar ");
        ExerciseSettings settings = settingsFor(5, 2);
        WordRecord record(QStringLiteral("älg"));
        if (place == u"clue")
            record.clue = longText;
        else if (place == u"extra information")
            record.extraInfo = longText;
        else if (place == u"tip")
            record.tip = longText;
        else
            settings.intro = longText;
        writeExercise(settings, {record});
        PlayerWindow form(services());
        Autopilot pilot(form);
        startNormalTraining(form);
        // The four texts come up at different times: the clue and the introduction at the start,
        // the tip after a first miss, and the extra information after the word. "alg" is wrong
        // only by its first letter, and a second attempt is left.
        if (place == u"tip") {
            answer(form, QStringLiteral("alg"));
            QVERIFY(form.progressPanel->tipsButton->isVisible());
            form.progressPanel->tipsButton->click();
        } else if (place == u"extra information") {
            answer(form, QStringLiteral("älg"));
        }

        // The ellipsis counts towards the limit, so one character less of the text is kept. With a
        // limit of 10 it would be 9 characters and "…".
        const QString cut = longText.left(limit - 1) + QChar(0x2026);
        if (place == u"clue") {
            QCOMPARE(form.clueBox->toPlainText(), cut);
            QVERIFY(form.cluePanel->isVisible());
        } else if (place == u"introduction") {
            // The lists must hold one text each, so the box came up once, and with the cut text
            // and nothing else.
            QCOMPARE(pilot.introTexts, QStringList{cut});
        } else {
            QCOMPARE(pilot.infoTexts, QStringList{cut});
        }
        prompts.answers = {true}; // "Vill du ändå avsluta?" when the run goes on
        QVERIFY(form.close());
    }

    // A hand-made record line of 50 MB: the run starts at once, the clue is shown cut, and the
    // player does not hold the line whole. The bound on time is generous (the sanitizers slow
    // reading tenfold); it catches the minutes a whole layout took.
    void fiftyMegabyteClueStartsPromptly()
    {
        // The exercise is first written with the clue "K", which is then replaced in the finished
        // file. Everything around the long clue is thus what the program itself writes.
        writeExercise(settingsFor(5, 1), {WordRecord(QStringLiteral("älg"), QStringLiteral("K"))});
        QFile file(exercisePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        // The position found is that of the bar before "K", so the letter is one byte further on.
        // The test asks for a position above 0, since a header comes before the words.
        const qsizetype clueAt = bytes.indexOf("|K|");
        QVERIFY(clueAt > 0);
        // 50 << 20 is 52,428,800 bytes. The letter takes one byte in the file, so the clue has as
        // many characters.
        const QByteArray longClue(50 << 20, 'a');
        bytes.replace(clueAt + 1, 1, longClue);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        // The test lets go of its own copy before the player starts, so that the memory held
        // during the run is the player's.
        bytes.clear();

        PlayerWindow form(services());
        Autopilot pilot(form);
        QElapsedTimer timer;
        timer.start();
        startNormalTraining(form);
        const qint64 started = timer.elapsed();
        qInfo("Run with a 50 MB clue line started in %lld ms", started);
        QVERIFY2(started < 20000, qPrintable(QString::number(started)));
        QCOMPARE(form.clueBox->toPlainText(),
                 QString(clueShownLimit - 1, QLatin1Char('a')) + QChar(0x2026));
        // The record holds no more of the clue than the limit for a line in an exercise, so the
        // rest was not kept. The box cuts it once more, to the smaller amount that it shows.
        QCOMPARE(form.runState().currentRecord.clue.size(), exerciseLineLimit);
        prompts.answers = {true}; // "Vill du ändå avsluta?"
        QVERIFY(form.close());
    }

    // Follows the speaker through a word: "stop" while the sound plays, the speaker when it has
    // ended, and again after a click. Then the sound is turned off, and the same click must play
    // nothing.
    void soundButtonsAndTheSoundOption()
    {
        const QString soundFile = home.path() + QStringLiteral("/mjölk.wav");
        writeAll(soundFile, "RIFF");
        const QString pictureFile = home.path() + QStringLiteral("/ko.png");
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(pictureFile));
        QList<WordRecord> records = animals();
        records[0].soundFile = soundFile;
        records[0].pictureFile = pictureFile;
        writeExercise(settingsFor(5, 2), records);
        PlayerWindow form(services());
        Autopilot pilot(form);
        startNormalTraining(form);
        QVERIFY(form.progressPanel->wordPicture->isVisible());
        QVERIFY(!form.progressPanel->placeholderPicture->isVisible());
        QVERIFY(form.stopSoundButton->isVisible());
        // Nobody tells the window that the sound is over; it has to find out by itself. The test
        // changes what the sound reports and waits for the button to change.
        sound.wordPlaying = false; // the word has been spoken
        QTRY_VERIFY(form.playSoundButton->isVisible());
        QVERIFY(!form.stopSoundButton->isVisible());
        form.playSoundButton->click();
        // Two sounds: the first when the word came up and the second from the click. After the
        // sound has been turned off, the count must stay at 2.
        QCOMPARE(sound.played.filter(QStringLiteral("word: ")).size(), 2);
        QVERIFY(form.stopSoundButton->isVisible());
        form.stopSoundButton->click();
        QVERIFY(!sound.wordPlaying);

        form.soundAction->trigger(); // sound off: nothing plays, a playing word sound is stopped
        QVERIFY(!form.options().sound);
        // Set by hand, as if a word were still being heard. With the sound off a click on the
        // speaker must stop it, and not merely leave out a new one.
        sound.wordPlaying = true;
        form.playSoundButton->click();
        QCOMPARE(sound.played.filter(QStringLiteral("word: ")).size(), 2);
        QVERIFY(!sound.wordPlaying);
    }

    // Without a sound output the window says so above the board, from the start screen on and
    // without a box to click away; the speaker offers itself but never shows "stop" for a sound
    // nobody hears. With sound turned off there is nothing to tell, and once an output comes the
    // notice goes and the word is heard.
    void noSoundOutputIsToldQuietly()
    {
        const QString soundFile = home.path() + QStringLiteral("/mjölk.wav");
        writeAll(soundFile, "RIFF");
        QList<WordRecord> records = animals();
        records[0].soundFile = soundFile;
        writeExercise(settingsFor(5, 2), records);
        // The output is missing before the window is made, so the notice has to come from the
        // window's first look and not from a change it is told of later.
        sound.output = false;
        PlayerWindow form(services());
        Autopilot pilot(form);
        waitForStartScreen(form);
        QVERIFY(form.soundOutputNotice->isVisible());
        QCOMPARE(form.soundOutputNotice->text(),
                 QStringLiteral("Datorn har ingen ljudutgång: inga ljud kan spelas upp. Anslut "
                                "högtalare eller hörlurar."));

        QTest::mouseClick(form.startScreen->modeButtons[0], Qt::LeftButton);
        QTRY_VERIFY(form.keyboardSink->isVisible());
        QVERIFY(form.soundOutputNotice->isVisible());
        QVERIFY(form.playSoundButton->isVisible());
        QVERIFY(!form.stopSoundButton->isVisible());
        // The click is tried although nothing can be heard. The buttons must stay as they are, and
        // no word may reach the sound.
        form.playSoundButton->click();
        QVERIFY(form.playSoundButton->isVisible());
        QVERIFY(!form.stopSoundButton->isVisible());
        QVERIFY(sound.played.filter(QStringLiteral("word: ")).isEmpty());

        form.soundAction->trigger(); // sound off
        QVERIFY(!form.options().sound);
        QVERIFY(!form.soundOutputNotice->isVisible());
        form.soundAction->trigger();
        QVERIFY(form.soundOutputNotice->isVisible());

        // Nothing in the test tells the window of the change, so it must look again by itself,
        // within the time QTRY_VERIFY waits.
        sound.output = true; // loudspeakers plugged in
        QTRY_VERIFY(!form.soundOutputNotice->isVisible());
        form.playSoundButton->click();
        QCOMPARE(sound.played.filter(QStringLiteral("word: ")), QStringList{"word: mjölk.wav"});
        QVERIFY(form.stopSoundButton->isVisible());
        QVERIFY(prompts.shown.isEmpty());
        prompts.answers = {true}; // "Vill du ändå avsluta?"
        QVERIFY(form.close());
    }

    // The rows vary the layout the notice has to fit into: the start screen followed by each of
    // the three kinds of training, with and without the meter, in the smallest window and in a
    // large and a wide one.
    void soundOutputNoticeCoversNothing_data()
    {
        QTest::addColumn<int>("mode"); // the start button: normal, arrange, guess
        QTest::addColumn<bool>("timePressure"); // only normal training has it
        QTest::addColumn<QSize>("windowSize"); // the smallest when not valid
        QTest::addRow("normal training, smallest window") << 0 << false << QSize();
        QTest::addRow("normal training, time pressure") << 0 << true << QSize();
        QTest::addRow("arranging letters") << 1 << false << QSize();
        QTest::addRow("guessing letters") << 2 << false << QSize();
        QTest::addRow("normal training, large window") << 0 << true << QSize(1600, 1000);
        QTest::addRow("guessing letters, wide window") << 2 << false << QSize(1900, 660);
    }

    // The notice shows whole, readable, inside the window, and apart from everything else on the
    // start screen and on the board, with the longest word the board takes.
    void soundOutputNoticeCoversNothing()
    {
        QFETCH(int, mode);
        QFETCH(bool, timePressure);
        QFETCH(QSize, windowSize);
        const QString soundFile = home.path() + QStringLiteral("/ö.wav");
        writeAll(soundFile, "RIFF");
        QList<WordRecord> records = animals();
        for (WordRecord &record : records) {
            // Each word becomes its first letter repeated to the full width of the board, so katt
            // turns into 24 k's. That gives the widest board there is, and so the least room
            // beside it.
            record.word = QString(maxBoardCols, record.word.front());
            record.soundFile = soundFile;
        }
        ExerciseSettings settings = settingsFor(5, 2);
        settings.timePressure = timePressure ? 3 : 0;
        writeExercise(settings, records);
        sound.output = false;
        PlayerWindow form(services());
        Autopilot pilot(form);
        waitForStartScreen(form);
        // Without a size of its own a row asks for 1 by 1, which the window turns into its least
        // size. The wait is then for that size and not for the one asked for.
        form.resize(windowSize.isValid() ? windowSize : QSize(1, 1));
        QTRY_COMPARE(form.size(), windowSize.isValid() ? windowSize : form.minimumSize());

        // Used twice, on the start screen and with a word on the board; the text handed in says
        // which of them failed. It captures only the window, so both calls measure the layout as
        // it is then.
        const auto checkNotice = [&form](const char *when) {
            QLabel *notice = form.soundOutputNotice;
            QVERIFY2(notice->isVisible(), when);
            QVERIFY2(form.client->rect().contains(notice->geometry()), when);
            const QFontMetrics metrics(notice->font());
            // The text must fit on one line inside the label's margins. A label cuts what does not
            // fit without a word, so being visible is not enough.
            QVERIFY2(metrics.horizontalAdvance(notice->text()) <= notice->contentsRect().width(),
                     when);
            QVERIFY2(metrics.height() <= notice->contentsRect().height(), when);
            QVERIFY2(QFontInfo(notice->font()).pixelSize() >= 12, when);
            // Only direct children of the client area are compared, as they share its coordinates
            // with the notice. Hidden ones are passed over, since panels of other modes may have
            // their places there.
            for (QWidget *other :
                 form.client->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (other == notice || !other->isVisible())
                    continue;
                QVERIFY2(!other->geometry().intersects(notice->geometry()),
                         qPrintable(QStringLiteral("%1: %2 at %3, the notice at %4")
                                        .arg(when, other->metaObject()->className(),
                                             QDebug::toString(other->geometry()),
                                             QDebug::toString(notice->geometry()))));
            }
        };
        checkNotice("start screen");
        QTest::mouseClick(form.startScreen->modeButtons[mode], Qt::LeftButton);
        QTRY_VERIFY(form.cluePanel->isVisible());
        // The clue panel can be up before the word is, so the test waits for a word of full
        // length. The board has then been laid out for it.
        QTRY_COMPARE(form.runState().currentRecord.word.size(), qsizetype(maxBoardCols));
        QCOMPARE(form.meterPanel->isVisible(), timePressure);
        checkNotice("first word");
        prompts.answers = {true}; // "Vill du ändå avsluta?"
        QVERIFY(form.close());
    }

    // Each row has a file and the tone to listen for. Note 69 in MIDI is the A at 440 Hz, and the
    // MP3 holds a tone of another pitch, so the two cannot be mistaken for each other.
    void wordSoundsInOtherFormatsAreHeard_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<double>("frequency");
        QTest::addRow("MP3") << QStringLiteral("mjölk.mp3") << 660.0;
        QTest::addRow("MIDI, a flute's A") << QStringLiteral("mjölk.mid") << 440.0;
    }

    // A word's sound in the formats teachers bring, through the program's own sound output and
    // heard back through the loop of scripts/test: when the word comes, and again from the
    // speaker once it has ended.
    void wordSoundsInOtherFormatsAreHeard()
    {
        MIRV_REQUIRE_SOUND_LOOP();
        QFETCH(QString, fileName);
        QFETCH(double, frequency);
        using namespace soundloop;
        const QString soundFile = home.path() + u'/' + fileName;
        if (fileName.endsWith(QStringLiteral(".mp3")))
            QVERIFY(QFile::copy(QStringLiteral(MIRV_TEST_DATA "/ton-660.mp3"), soundFile));
        else
            writeAll(soundFile, makeMidiNote(69, 1000));
        QList<WordRecord> records = animals();
        for (WordRecord &record : records)
            record.soundFile = soundFile;
        writeExercise(settingsFor(5, 2), records);
        // The recording runs before the window exists, and the first samples are waited for, so
        // the beginning of the word's sound is not missed.
        Recorder recorder;
        QTRY_VERIFY(!recorder.samples.isEmpty());

        PlayerServices withRealSound = services();
        // Without a sound handed in, the player makes its own output, which is what this test is
        // about. The other tests listen to the fixture's recording sound instead.
        withRealSound.sound = nullptr;
        PlayerWindow form(withRealSound);
        Autopilot pilot(form);
        // The place in the recording where this run begins. The search for the tone starts there,
        // so earlier sound does not count.
        const qsizetype before = recorder.samples.size();
        startNormalTraining(form);
        QVERIFY(form.stopSoundButton->isVisible());
        // 300 ms of the tone are enough, although the MIDI note lasts 1000. A slow start or a gap
        // in the recording then does not fail the test, while a click or a short noise is not
        // taken for the word.
        QTRY_VERIFY_WITH_TIMEOUT(heardMs(recorder.samples, {frequency}, before) >= 300, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(form.playSoundButton->isVisible(), 10000);
        // Whatever the output still had is recorded a moment later.
        const qsizetype settled = recorder.samples.size() + framesIn(500);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.samples.size() > settled, 5000);

        // Taken when another half second has been recorded after the end. The last of the first
        // playing lies before this mark and cannot pass for the second.
        const qsizetype again = recorder.samples.size();
        form.playSoundButton->click();
        QVERIFY(form.stopSoundButton->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(heardMs(recorder.samples, {frequency}, again) >= 300, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(form.playSoundButton->isVisible(), 10000);
        QVERIFY(!form.soundOutputNotice->isVisible());
        prompts.answers = {true}; // "Vill du ändå avsluta?"
        QVERIFY(form.close());
    }

    // Checks a text of Qt's own and not one of the program's, in which a missing translation would
    // show up as English in the file dialogs. The "&" marks the key for a label, and its place in
    // the word is left out of the comparison.
    void qtTextsAreSwedish()
    {
        QVERIFY(installSwedishTranslations(*qApp));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:").remove(u'&'),
                 QStringLiteral("Filnamn:"));
    }

private:
};

// Makes a main function that creates the application and runs the private slots in the order they
// are declared. The include after it brings in what moc makes of this class; as the class stands
// in a source file, it has to come after the class.
QTEST_MAIN(TestPlayerWindow)
#include "tst_playerwindow.moc"
