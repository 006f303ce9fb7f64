// The learner's keyboard in the player window: letters composed with a dead key or an input
// method, the tip's own key, the focus frames of the buttons and what Return does on them, and
// the arrow keys on the start screen.
#include "arrangetrainingview.h"
#include "guesstrainingview.h"
#include "lettertile.h"
#include "normalboardwidget.h"
#include "normaltrainingview.h"
#include "playerfixture.h"
#include "progresspanel.h"

#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>

namespace {

// What an input method sends when the learner has finished a letter: ´ then e gives "é".
void commit(QWidget *widget, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

// What it sends while a letter is still being composed: shown, not yet typed.
void compose(QWidget *widget, const QString &text)
{
    QInputMethodEvent event(text, {});
    QApplication::sendEvent(widget, &event);
}

// The dead key itself reaches the window as a key without text.
void pressDeadKey(QWidget *widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Dead_Acute, Qt::NoModifier, QString());
    QApplication::sendEvent(widget, &press);
}

QVariant askInputMethod(QWidget *widget, Qt::InputMethodQuery query)
{
    QInputMethodQueryEvent event(query);
    QApplication::sendEvent(widget, &event);
    return event.value(query);
}

// Whether the button, drawn as it is now, shows a frame in the highlight colour just inside
// its edge: three sides out of four at least, whatever the style draws besides.
bool showsFocusFrame(QPushButton *button)
{
    const QImage image = button->grab().toImage();
    const QRgb highlight = button->palette().color(QPalette::Highlight).rgb();
    const QRect frame = button->rect().adjusted(2, 2, -2, -2);
    int sidesFramed = 0;
    const QList<QList<QPoint>> sides = {
        {frame.topLeft(), frame.topRight()},
        {frame.bottomLeft(), frame.bottomRight()},
        {frame.topLeft(), frame.bottomLeft()},
        {frame.topRight(), frame.bottomRight()},
    };
    for (const QList<QPoint> &side : sides) {
        const QPoint step = side[0].x() == side[1].x() ? QPoint(0, 1) : QPoint(1, 0);
        int points = 0, lit = 0;
        for (QPoint at = side[0]; at != side[1] + step; at += step) {
            ++points;
            // The pen of two pixels straddles the edge line: either pixel will do.
            const QPoint inward = step.x() ? QPoint(0, 1) : QPoint(1, 0);
            if (image.pixel(at) == highlight || image.pixel(at + inward) == highlight
                || image.pixel(at - inward) == highlight)
                ++lit;
        }
        if (lit * 10 >= points * 9)
            ++sidesFramed;
    }
    return sidesFramed >= 3;
}

} // namespace

class TestBoardInput : public PlayerWindowFixture
{
    Q_OBJECT

    // Keys and focus need the window active, as it is under the learner's hands.
    static void showActive(PlayerWindow &form)
    {
        waitForStartScreen(form);
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    static void startMode(PlayerWindow &form, int button)
    {
        showActive(form);
        QTest::mouseClick(form.startScreen->modeButtons[button], Qt::LeftButton);
        QTRY_VERIFY(form.keyboardSink->isVisible());
        activateAgain(form);
        QTRY_VERIFY(form.keyboardSink->hasFocus());
    }

    // The offscreen platform leaves a closed dialog's window active; a desktop gives the main
    // window its activation back.
    static void activateAgain(PlayerWindow &form)
    {
        QTRY_VERIFY(!QApplication::activeModalWidget());
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    // Tab until the button has the focus, as a learner would, at most once round the window.
    static bool tabTo(QWidget *button)
    {
        for (int presses = 0; presses < 20 && !button->hasFocus(); ++presses) {
            QWidget *focused = QApplication::focusWidget();
            if (!focused)
                return false;
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        return button->hasFocus();
    }

private slots:
    void init() { startAsFreshUser(); }
    void cleanup() { pace::setTimeScale(1.0); }

    // Each step is a key with its text ("k"), the dead key ("^"), a committed text ("=é") or a
    // text still being composed ("~´").
    void composedLettersAreTyped_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("row");
        QTest::addRow("acute accent") << QStringList{"i", "d", "^", "=é"} << QStringLiteral("idé");
        QTest::addRow("dead key swallows no letter")
            << QStringList{"^", "=ü", "b", "e", "r"} << QStringLiteral("über");
        QTest::addRow("two letters committed at once")
            << QStringList{"k", "a", "f", "=é", "=ée"} << QStringLiteral("kaféée");
        QTest::addRow("composition then commit")
            << QStringList{"a", "r", "m", "~´", "=é"} << QStringLiteral("armé");
    }
    void composedLettersAreTyped()
    {
        QFETCH(QStringList, steps);
        writeExercise(settingsFor(5, 3), {WordRecord(QStringLiteral("kaféerna"))});
        PlayerWindow form(services());
        Autopilot pilot(form);
        startMode(form, 0);
        for (const QString &step : std::as_const(steps)) {
            if (step == u'^')
                pressDeadKey(form.keyboardSink);
            else if (step.startsWith(u'='))
                commit(form.keyboardSink, step.mid(1));
            else if (step.startsWith(u'~'))
                compose(form.keyboardSink, step.mid(1));
            else
                type(form.keyboardSink, step);
        }
        QTEST(form.normalTraining->board().row(1), "row");
        QCOMPARE(form.attemptRow(), 1);
    }

    // An input method that commits a line end or a backspace neither judges nor rubs out.
    void committedControlCharactersAreNotKeys()
    {
        writeExercise(settingsFor(5, 3), {WordRecord(QStringLiteral("idé"))});
        PlayerWindow form(services());
        Autopilot pilot(form);
        startMode(form, 0);
        type(form.keyboardSink, QStringLiteral("id"));
        commit(form.keyboardSink, QStringLiteral("\r\b\n"));
        QCOMPARE(form.normalTraining->board().row(1), QStringLiteral("id"));
        QCOMPARE(form.attemptRow(), 1);
        commit(form.keyboardSink, QStringLiteral("é"));
        QTest::keyClick(form.keyboardSink, Qt::Key_Return);
        QTRY_COMPARE(form.runState().rightCount, 1);
    }

    void composedLetterIsAGuess()
    {
        writeExercise(settingsFor(5, 3), {WordRecord(QStringLiteral("tür"))});
        PlayerWindow form(services());
        Autopilot pilot(form);
        startMode(form, 2);
        pressDeadKey(form.keyboardSink);
        commit(form.keyboardSink, QStringLiteral("ü"));
        type(form.keyboardSink, QStringLiteral("t"));
        const GuessBoard &board = form.guessTraining->board();
        QVERIFY(board.isRevealed(0));
        QVERIFY(board.isRevealed(1));
        QVERIFY(!board.isRevealed(2));
        QCOMPARE(board.missed(), QString());
    }

    // The arrange mode takes one character, the space that lifts a tile; a composed space is
    // one all the same.
    void composedSpaceLiftsATile()
    {
        writeExercise(settingsFor(5, 3), {WordRecord(QStringLiteral("idé"))});
        PlayerWindow form(services());
        Autopilot pilot(form);
        startMode(form, 1);
        QVERIFY(!form.arrangeTraining->tileLifted());
        pressDeadKey(form.keyboardSink);
        commit(form.keyboardSink, QStringLiteral(" "));
        QVERIFY(form.arrangeTraining->tileLifted());
    }

    // An input method works only for a focus that says it takes text, and puts its candidate
    // window beside the place the letter goes.
    void boardTakesInputMethodsInEveryMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addRow("normal training") << 0;
        QTest::addRow("arrange letters") << 1;
        QTest::addRow("guess letter") << 2;
    }
    void boardTakesInputMethodsInEveryMode()
    {
        QFETCH(int, mode);
        writeExercise(settingsFor(5, 3), {WordRecord(QStringLiteral("kafé"))});
        PlayerWindow form(services());
        Autopilot pilot(form);
        startMode(form, mode);
        if (mode == 0)
            type(form.keyboardSink, QStringLiteral("ka"));
        QVERIFY(form.keyboardSink->testAttribute(Qt::WA_InputMethodEnabled));
        QCOMPARE(askInputMethod(form.keyboardSink, Qt::ImEnabled), QVariant(true));
        const QRect cursor = askInputMethod(form.keyboardSink, Qt::ImCursorRectangle).toRect();
        const QRect onClient(form.keyboardSink->mapTo(form.client, cursor.topLeft()),
                             cursor.size());
        QRect expected;
        switch (mode) {
        case 0: {
            // The third cell of the first row, where the cursor stands after two letters.
            const int cell = form.layoutNow().cellSize;
            const QPoint board = form.normalTraining->boardView->pos();
            expected = QRect(board + QPoint(2 * (cell + 1), 0), QSize(cell, cell));
            break;
        }
        case 1: {
            const LetterTile *tile = form.arrangeTraining->tiles().at(0);
            expected = QRect(tile->mapTo(form.client, QPoint()), tile->size());
            break;
        }
        default: {
            const LetterTile *tile = form.guessTraining->tiles().at(0);
            expected = QRect(tile->mapTo(form.client, QPoint()), tile->size());
        }
        }
        QVERIFY(!expected.isEmpty());
        QCOMPARE(onClient, expected);
    }

    // After a missed attempt the tip is a key away, and opening it costs no attempt: the
    // half-typed row stays as it was.
    void tipOpensByItsKeyWithoutUsingAnAttempt()
    {
        writeExercise(settingsFor(5, 3),
                      {WordRecord(QStringLiteral("hund"), QStringLiteral("Skäller"), {},
                                  QStringLiteral("Bästa vän"))});
        PlayerWindow form(services());
        Autopilot pilot(form);
        startMode(form, 0);
        answer(form, QStringLiteral("hynd"));
        QTRY_COMPARE(form.attemptRow(), 2);
        QTRY_VERIFY(form.progressPanel->tipsButton->isVisible());
        QTRY_VERIFY(form.keyboardSink->hasFocus());
        type(form.keyboardSink, QStringLiteral("hu"));
        QTest::keyClick(form.keyboardSink, Qt::Key_T, Qt::AltModifier);
        QTRY_COMPARE(pilot.infoTexts, QStringList{QStringLiteral("Bästa vän")});
        QCOMPARE(pilot.infoCaptions, QStringList{QStringLiteral("Tips")});
        QCOMPARE(form.attemptRow(), 2);
        QCOMPARE(form.normalTraining->board().row(2), QStringLiteral("hu"));
        QCOMPARE(form.runState().tipsUsed, 1);
        activateAgain(form);
        QTRY_VERIFY(form.keyboardSink->hasFocus());
    }

    void tipKeyIsShownOnTheButton()
    {
        writeExercise(settingsFor(5, 3), {WordRecord(QStringLiteral("hund"))});
        PlayerWindow form(services());
        const QPushButton *tips = form.progressPanel->tipsButton;
        QCOMPARE(QString(tips->text()).remove(u'&'), QStringLiteral("Tips"));
        QCOMPARE(tips->shortcut(), QKeySequence(Qt::ALT | Qt::Key_T));
        // The underline tells the key only while no other command of the window has it.
        for (const QAction *action : form.findChildren<QAction *>())
            QVERIFY2(action->shortcut() != tips->shortcut(), qPrintable(action->text()));
    }

    // Return on "Testa ordet" tests the word; Return on the board tests it too. The frame
    // shows which one the learner is on.
    void focusedButtonsShowAFrame_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addRow("Testa ordet") << "test";
        QTest::addRow("Tips") << "tips";
        QTest::addRow("Fortsätt") << "continue";
    }
    void focusedButtonsShowAFrame()
    {
        QFETCH(QString, button);
        // One attempt brings "Fortsätt" after the first miss, three bring "Tips".
        writeExercise(settingsFor(5, button == u"tips" ? 3 : 1),
                      {WordRecord(QStringLiteral("hund"), QStringLiteral("Skäller"), {},
                                  QStringLiteral("Bästa vän"))});
        PlayerWindow form(services());
        Autopilot pilot(form);
        startMode(form, 0);
        bool framedWithFocus = false;
        bool framedWithout = true;
        const auto look = [&framedWithFocus, &framedWithout](QPushButton *target) {
            if (!tabTo(target))
                return;
            framedWithFocus = showsFocusFrame(target);
            target->clearFocus();
            framedWithout = showsFocusFrame(target);
        };
        if (button == u"test") {
            look(form.progressPanel->testWordButton);
        } else if (button == u"tips") {
            answer(form, QStringLiteral("hynd"));
            QTRY_VERIFY(form.progressPanel->tipsButton->isVisible());
            QTRY_VERIFY(form.keyboardSink->hasFocus());
            look(form.progressPanel->tipsButton);
        } else {
            // The right answer waits for "Fortsätt" inside the Return that judged the word.
            pilot.when = [&form] { return form.continueButton->isVisible(); };
            pilot.act = [&form, &look] {
                look(form.continueButton);
                form.continueButton->click();
            };
            answer(form, QStringLiteral("hynd"));
        }
        QVERIFY(framedWithFocus);
        QVERIFY(!framedWithout);
    }

    void arrowKeysMoveAlongTheModeButtons_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::addRow("Right") << 0 << int(Qt::Key_Right) << 1;
        QTest::addRow("Left") << 2 << int(Qt::Key_Left) << 1;
        QTest::addRow("Up at the first stays") << 0 << int(Qt::Key_Up) << 0;
        QTest::addRow("Down at the last stays") << 2 << int(Qt::Key_Down) << 2;
    }
    void arrowKeysMoveAlongTheModeButtons()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        PlayerWindow form(services());
        showActive(form);
        QToolButton *start = form.startScreen->modeButtons[from];
        start->setFocus();
        QTRY_VERIFY(start->hasFocus());
        QTest::keyClick(start, Qt::Key(key));
        QTRY_VERIFY(form.startScreen->modeButtons[to]->hasFocus());
        QVERIFY(form.startScreen->modeButtons[0]->isVisible());
    }
};

QTEST_MAIN(TestBoardInput)
#include "tst_boardinput.moc"
