// The arrange-letters and guess-letter modes through the player window, as a learner uses them
// with the mouse and with the keyboard alone.
#include "answerstrip.h"
#include "arrangeletters.h"
#include "arrangetrainingview.h"
#include "balloonclipview.h"
#include "charactergridview.h"
#include "characterpickerdialog.h"
#include "guesstrainingview.h"
#include "lettertile.h"
#include "playerfixture.h"
#include "progresspanel.h"

#include <climits>

class TestTrainingModes : public PlayerWindowFixture
{
    Q_OBJECT

    // Drags tile from so that it drops just in front of the tile now at to (to < from).
    static void dragTileInFront(const ArrangeTrainingView &view, int from, int to)
    {
        LetterTile *tile = view.tiles().at(from);
        const int targetLeft = view.tiles().at(to)->x() - 1;
        const QPoint grip(2, 2);
        QTest::mousePress(tile, Qt::LeftButton, {}, grip);
        QTest::mouseMove(tile, grip + QPoint(targetLeft - tile->x(), 5));
        QTest::mouseRelease(tile, Qt::LeftButton, {}, grip);
    }

    static void arrangeByMouse(const ArrangeTrainingView &view, const QString &word)
    {
        for (int place = 0; place < word.size(); ++place) {
            const int from = int(view.row().indexOf(word.at(place), place));
            if (from != place)
                dragTileInFront(view, from, place);
        }
    }

    // Only keys: the arrows go to the tile, Space lifts it, the arrows carry it, Space puts it
    // down.
    static void arrangeByKeyboard(PlayerWindow &form, const QString &word)
    {
        const ArrangeTrainingView &view = *form.arrangeTraining;
        for (int place = 0; place < word.size(); ++place) {
            const int from = int(view.row().indexOf(word.at(place), place));
            if (from == place)
                continue;
            while (view.keyboardTile() != from)
                QTest::keyClick(form.keyboardSink,
                                view.keyboardTile() < from ? Qt::Key_Right : Qt::Key_Left);
            QTest::keyClick(form.keyboardSink, Qt::Key_Space);
            QVERIFY(view.tileLifted());
            for (int step = from; step > place; --step)
                QTest::keyClick(form.keyboardSink, Qt::Key_Left);
            QTest::keyClick(form.keyboardSink, Qt::Key_Space);
        }
    }

    static void startArrangeLetters(PlayerWindow &form)
    {
        waitForStartScreen(form);
        QTest::mouseClick(form.startScreen->modeButtons[1], Qt::LeftButton);
        QTRY_VERIFY(form.arrangeTraining->letterPanel->isVisible());
    }

    static void startGuessLetter(PlayerWindow &form)
    {
        waitForStartScreen(form);
        QTest::mouseClick(form.startScreen->modeButtons[2], Qt::LeftButton);
        QTRY_VERIFY(form.guessTraining->boardPanel->isVisible());
    }

    // Types a word's letters and waits for the automatic judgement to count the word.
    void guessUntilCounted(PlayerWindow &form, const QString &keys)
    {
        const int counted = form.runState().rightCount + form.runState().wrongCount;
        type(form.keyboardSink, keys);
        QTRY_COMPARE(form.runState().rightCount + form.runState().wrongCount, counted + 1);
    }

private slots:
    void init() { startAsFreshUser(); }
    void cleanup() { pace::setTimeScale(1.0); }

    // A whole run, the words put in order with the mouse and with the keyboard alone in turn,
    // one left as it was shuffled, and that one practised again.
    void arrangeLettersByMouseAndByKeyboard()
    {
        const QStringList words = {QStringLiteral("glad hund"), QStringLiteral("Paris")};
        writeExercise(settingsFor(5, 3), {WordRecord(words[0]), WordRecord(words[1])});
        PlayerWindow form(services());
        Autopilot pilot(form);
        startArrangeLetters(form);
        QVERIFY(!form.characterPickerAction->isEnabled()); // letters are placed, not typed
        const ArrangeTrainingView &view = *form.arrangeTraining;
        QCOMPARE(form.runState().settings.attemptsPerWord, 1);
        QVERIFY(form.progressPanel->testWordButton->isVisible());
        QCOMPARE(view.tiles().size(), 9);
        QCOMPARE(std::count_if(view.tiles().cbegin(), view.tiles().cend(),
                               [](const LetterTile *tile) { return tile->caption() == u'_'; }),
                 1);

        const int leftAsShuffled = 2;
        for (int ordinal = 0; ordinal < 5; ++ordinal) {
            const QString &word = words.at(ordinal % 2);
            QCOMPARE(form.runState().currentRecord.word, word);
            QVERIFY(view.row() != word);
            if (ordinal == leftAsShuffled)
                prompts.answers = {true}; // practise the missed word again, at the end
            else if (ordinal % 2 == 0)
                arrangeByMouse(view, word);
            else
                arrangeByKeyboard(form, word);
            QTest::keyClick(form.keyboardSink, Qt::Key_Return);
        }
        QCOMPARE(sound.feedbackCues().count(QStringLiteral("feedback: Clap.wav")), 4);
        QCOMPARE(pilot.resultTexts, QStringList{QStringLiteral("Ordna bokstäverna|5|4")});
        QCOMPARE(readResultLine().section(u'|', 1, 3), QStringLiteral("2|4|5"));

        QVERIFY(form.runState().retraining);
        QCOMPARE(form.runState().currentRecord.word, words[0]);
        arrangeByMouse(view, words[0]);
        QTest::keyClick(form.keyboardSink, Qt::Key_Return);
        QCOMPARE(prompts.shown.last(),
                 QStringLiteral("inform: Nu har du löst alla orden korrekt!"));
        QCOMPARE(form.attemptRow(), -1);
        QVERIFY(!view.letterPanel->isVisible());
    }

    // Carrying a tile along the row with the arrows and putting it down with Space changes the
    // order, never where the row stands.
    void rowStandsStillWhileArrangedByKeyboard()
    {
        writeExercise(settingsFor(1, 1), {WordRecord(QStringLiteral("kattungar"))});
        PlayerWindow form(services());
        Autopilot pilot(form);
        startArrangeLetters(form);
        const ArrangeTrainingView &view = *form.arrangeTraining;
        QCOMPARE(view.tiles().size(), 9);
        const auto rowSpan = [&view] {
            int left = INT_MAX, right = INT_MIN;
            for (const LetterTile *tile : view.tiles()) {
                left = std::min(left, tile->x());
                right = std::max(right, tile->geometry().right());
            }
            return QPair<int, int>(left, right);
        };
        const QString rowBefore = view.row();
        const auto span = rowSpan();
        const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space,
                                Qt::Key_Space, Qt::Key_End,   Qt::Key_Space, Qt::Key_Home,
                                Qt::Key_Space, Qt::Key_Left};
        for (const Qt::Key key : keys) {
            QTest::keyClick(form.keyboardSink, key);
            QCOMPARE(rowSpan(), span);
        }
        QVERIFY(view.row() != rowBefore);
    }

    // After a wrong order the misplaced tiles differ from the others by more than colour, and a
    // screen reader hears which they are.
    void wrongOrderMarksTheMisplacedTiles()
    {
        writeExercise(settingsFor(1, 1), {WordRecord(QStringLiteral("kattunge"))});
        PlayerWindow form(services());
        Autopilot pilot(form);
        pilot.pressContinue = false;
        QList<bool> markedMisplaced, namedMisplaced;
        QString rowJudged;
        pilot.when = [&form] { return form.continuePanel->isVisible(); };
        pilot.act = [&] {
            rowJudged = form.arrangeTraining->row();
            for (const LetterTile *tile : form.arrangeTraining->tiles()) {
                markedMisplaced << (tile->look() == LetterTile::Look::Misplaced);
                namedMisplaced << tile->accessibleName().endsWith(QStringLiteral(", missad"));
            }
            form.continueButton->click();
        };
        startArrangeLetters(form);
        QTest::keyClick(form.keyboardSink, Qt::Key_Return);
        QTRY_VERIFY(!rowJudged.isEmpty());
        const QList<bool> misplaced = misplacedTiles(rowJudged, QStringLiteral("kattunge"));
        QVERIFY(misplaced.contains(true));
        QCOMPARE(markedMisplaced, misplaced);
        QCOMPARE(namedMisplaced, misplaced);
        QCOMPARE(form.answerStrip->word(), QStringLiteral("kattunge"));
        QCOMPARE(form.runState().wrongCount, 1);
    }

    // The window closes safely during the applause that a right order earns.
    void closingWhileTheOrderIsApplauded()
    {
        writeExercise(settingsFor(1, 1), {WordRecord(QStringLiteral("öra"))});
        PlayerWindow form(services());
        Autopilot pilot(form);
        startArrangeLetters(form);
        arrangeByMouse(*form.arrangeTraining, QStringLiteral("öra"));
        pilot.when = [this] {
            return sound.feedbackCues().contains(QStringLiteral("feedback: Clap.wav"));
        };
        pilot.act = [&form, this] {
            prompts.answers = {true}; // "Vill du ändå avsluta?"
            form.close();
        };
        QTest::keyClick(form.keyboardSink, Qt::Key_Return);
        QTRY_VERIFY(!form.isVisible());
        QVERIFY(pace::closing());
    }

    // A whole run by keyboard: the words are judged as soon as they are guessed or lost, one is
    // lost to ten misses (Backspace costing nothing), and that one is practised again.
    void guessLetterRun()
    {
        writeExercise(settingsFor(5, 3),
                      {WordRecord(QStringLiteral("mamma")), WordRecord(QStringLiteral("Öga"))});
        PlayerWindow form(services());
        Autopilot pilot(form);
        startGuessLetter(form);
        const GuessTrainingView &view = *form.guessTraining;
        QVERIFY(!form.progressPanel->testWordButton->isVisible());
        QCOMPARE(form.runState().settings.timePressure, 0);
        QCOMPARE(view.tiles().size(), 5);

        guessUntilCounted(form, QStringLiteral("ma"));
        QCOMPARE(form.runState().rightCount, 1);
        QCOMPARE(form.runState().currentRecord.word, QStringLiteral("ÖGA"));
        prompts.answers = {true}; // practise the missed word again, at the end
        guessUntilCounted(form, QStringLiteral("b\bcdefhijkl"));
        QCOMPARE(form.runState().wrongCount, 1);
        QCOMPARE(form.answerStrip->word(), QStringLiteral("ÖGA"));
        QVERIFY(sound.feedbackCues().contains(QStringLiteral("feedback: Bang.wav")));
        guessUntilCounted(form, QStringLiteral("am"));
        guessUntilCounted(form, QStringLiteral("\böGa"));
        type(form.keyboardSink, QStringLiteral("am"));
        QTRY_COMPARE(pilot.resultTexts, QStringList{QStringLiteral("Gissa bokstav|5|4")});
        QCOMPARE(readResultLine().section(u'|', 1, 3), QStringLiteral("3|4|5"));

        QTRY_VERIFY(form.runState().retraining);
        QCOMPARE(form.runState().currentRecord.word, QStringLiteral("ÖGA"));
        QVERIFY(form.guessTraining->balloon->isVisible());
        type(form.keyboardSink, QStringLiteral("aög"));
        QTRY_COMPARE(form.attemptRow(), -1);
        QCOMPARE(prompts.shown.last(),
                 QStringLiteral("inform: Nu har du löst alla orden korrekt!"));
        QCOMPARE(form.attemptRow(), -1);
        QVERIFY(!view.boardPanel->isVisible());
    }

    // The blanks show every word's length and the letters come up in capitals, whatever the
    // exercise sets: the answer, the log and the results say the same, and the results name the
    // word missed as its answer spelled it.
    void guessLetterResultsTellWhatTheLearnerSaw()
    {
        ExerciseSettings settings = settingsFor(5, 3);
        settings.showLength = false;
        settings.allCapitals = false;
        writeExercise(settings,
                      {WordRecord(QStringLiteral("mamma")), WordRecord(QStringLiteral("Öga"))});
        PlayerWindow form(services());
        Autopilot pilot(form);
        startGuessLetter(form);
        guessUntilCounted(form, QStringLiteral("ma"));
        guessUntilCounted(form, QStringLiteral("bcdefhijkl"));
        QCOMPARE(form.answerStrip->word(), QStringLiteral("ÖGA"));
        guessUntilCounted(form, QStringLiteral("ma"));
        guessUntilCounted(form, QStringLiteral("ögA"));
        type(form.keyboardSink, QStringLiteral("ma"));
        QTRY_COMPARE(pilot.resultDetails, QStringList{QStringLiteral("Visad|Ja|ÖGA")});
        QCOMPARE(readResultLine().section(u'|', 8, 9), QStringLiteral("T|T"));
    }

    void wordOfSpacesIsJudged_data()
    {
        QTest::addColumn<int>("mode"); // the start button: normal, arrange, guess
        QTest::addColumn<QString>("judgedBy");
        QTest::addColumn<QString>("nextWord"); // as the mode shows it: "Gissa bokstav" in capitals
        QTest::addRow("normal training, Enter") << 0 << "Enter"
                                                << "ko";
        QTest::addRow("arrange letters, Enter") << 1 << "Enter"
                                                << "ko";
        QTest::addRow("arrange letters, Testa ordet") << 1 << "Testa ordet"
                                                      << "ko";
        QTest::addRow("guess letter, by itself") << 2 << QString() << "KO";
    }

    // A word of spaces alone leaves nothing to type, arrange or guess; its empty answer is judged
    // like any other, and the run goes on to the next word.
    void wordOfSpacesIsJudged()
    {
        QFETCH(int, mode);
        QFETCH(QString, judgedBy);
        QFETCH(QString, nextWord);
        writeExercise(settingsFor(5, 1),
                      {WordRecord(QStringLiteral("  "), QStringLiteral("Tomt")),
                       WordRecord(QStringLiteral("ko"))});
        PlayerWindow form(services());
        Autopilot pilot(form);
        waitForStartScreen(form);
        QTest::mouseClick(form.startScreen->modeButtons[mode], Qt::LeftButton);
        QTRY_VERIFY(form.keyboardSink->isVisible());
        QCOMPARE(form.runState().currentRecord.word, QString());
        if (judgedBy == QStringLiteral("Enter"))
            QTest::keyClick(form.keyboardSink, Qt::Key_Return);
        else if (!judgedBy.isEmpty())
            QTest::mouseClick(form.progressPanel->testWordButton, Qt::LeftButton);
        QTRY_COMPARE(form.runState().currentRecord.word, nextWord);
        QCOMPARE(form.runState().rightCount, 1);
        QCOMPARE(form.progressPanel->wordsLeftLabel->text(), QStringLiteral("4 ord kvar"));
        QCOMPARE(form.attemptRow(), 1);
    }

    // A learner types on while a miss holds the guessing up: those keys are guesses, taken in
    // the order typed once the wait is over; a key after the word is complete counts for nothing.
    void keysTypedWhileAMissWaitsAreGuesses()
    {
        writeExercise(settingsFor(1, 1), {WordRecord(QStringLiteral("ko"))});
        PlayerWindow form(services());
        Autopilot pilot(form);
        startGuessLetter(form);
        pace::setTimeScale(0.2);
        bool typedInTheWait = false;
        pilot.when = [this] {
            return sound.feedbackCues().contains(QStringLiteral("feedback: Bang.wav"));
        };
        pilot.act = [&form, &typedInTheWait] {
            typedInTheWait = form.runState().busy;
            type(form.keyboardSink, QStringLiteral("ykqoz"));
        };
        type(form.keyboardSink, QStringLiteral("x"));
        QVERIFY(typedInTheWait);
        QTRY_COMPARE(form.runState().rightCount, 1);
        QCOMPARE(form.runState().wrongCount, 0);
        // x, then the kept keys in order: y a miss, k, q a miss, o solving the word, z nothing.
        const QString bang = QStringLiteral("feedback: Bang.wav");
        const QString pling = QStringLiteral("feedback: Pling.wav");
        QCOMPARE(sound.feedbackCues(), (QStringList{bang, bang, pling, bang, pling}));
    }

    void pickedLetterIsAGuess()
    {
        writeExercise(settingsFor(5, 3), {WordRecord(QStringLiteral("mamma"))});
        PlayerWindow form(services());
        Autopilot pilot(form);
        startGuessLetter(form);
        QVERIFY(form.characterPickerAction->isEnabled());
        const auto pick = [&](int row, int column) {
            pilot.when = [&form] { return form.characterPicker()->isVisible(); };
            pilot.act = [&form, row, column] {
                CharacterPickerDialog *picker = form.characterPicker();
                picker->grid->setCurrentIndex(picker->grid->model()->index(row, column));
                QTest::keyClick(picker->grid, Qt::Key_Return);
            };
            form.characterPickerAction->trigger();
        };
        pick(2, 13); // "m"
        const GuessBoard &board = form.guessTraining->board();
        for (int i : {0, 2, 3})
            QVERIFY(board.isRevealed(i));
        QVERIFY(!board.isRevealed(1));
        pick(2, 26); // "z"
        QCOMPARE(board.missed(), QStringLiteral("Z"));
    }

    void closingDuringAGuessLetterWait_data()
    {
        QTest::addColumn<int>("moment");
        QTest::addColumn<bool>("closeWindow"); // or end the run from the menu
        QTest::addRow("close after a miss") << 0 << true;
        QTest::addRow("close in the balloon's last frames") << 1 << true;
        QTest::addRow("close in the applause") << 2 << true;
        QTest::addRow("end the run after a miss") << 0 << false;
        QTest::addRow("end the run in the balloon's last frames") << 1 << false;
    }

    // Closing the window or ending the run while a miss, the lost word's last frames or the
    // applause waits is safe.
    void closingDuringAGuessLetterWait()
    {
        QFETCH(int, moment);
        QFETCH(bool, closeWindow);
        writeExercise(settingsFor(5, 1), {WordRecord(QStringLiteral("ko"))});
        PlayerWindow form(services());
        Autopilot pilot(form);
        startGuessLetter(form);
        form.animationsAction->trigger(); // off: a solved word is applauded
        QVERIFY(!form.options().animate);
        const QString keys[] = {QStringLiteral("x"), QStringLiteral("xyzqwbcdef"),
                                QStringLiteral("ko")};
        const std::function<bool()> moments[] = {
            [this] { return sound.feedbackCues().contains(QStringLiteral("feedback: Bang.wav")); },
            [&form] { return form.guessTraining->balloon->frame() >= 12; },
            [this] {
                return sound.feedbackCues().contains(QStringLiteral("feedback: Applaud.wav"));
            },
        };
        pilot.when = moments[moment];
        pilot.act = [&form, closeWindow, this] {
            prompts.answers = {true}; // "Vill du ändå avsluta?"
            if (closeWindow)
                form.close();
            else
                form.endExerciseAction->trigger();
        };
        type(form.keyboardSink, keys[moment]);
        if (closeWindow) {
            QTRY_VERIFY(!form.isVisible());
            QVERIFY(pace::closing());
            return;
        }
        QTRY_COMPARE(form.attemptRow(), -1);
        QVERIFY(!form.guessTraining->boardPanel->isVisible());
        QVERIFY(form.startScreen->modeButtons[2]->isVisible());
        QCOMPARE(form.runState().rightCount + form.runState().wrongCount, 0);
    }
};

QTEST_MAIN(TestTrainingModes)
#include "tst_trainingmodes.moc"
