// Guess-letter training through the interface the player window uses for every training mode:
// the cues and pauses of hits and misses, the verdict, the closing frames of a lost word, the
// celebration of a solved one, and what the tiles and labels show and tell a screen reader.
#include "balloonclipview.h"
#include "guesstrainingview.h"
#include "lettertile.h"
#include "listeninghost.h"
#include "playerlayout.h"
#include "programfiles.h"
#include "runstate.h"

#include <QFontDatabase>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace {

// Typed letters go through handleCharacter with a host that records cues, pauses and requests for
// judgement, and the tests compare that record with the tiles, labels and balloon frame. The
// fixture holds the run state and options that the view works from, and brings up a word in the
// order startWord, layOut, showBoard. Tests of the verdict call judge before showJudgement, mostly
// with a fresh host so that the typing does not mix with the closing. A host can also cut a chosen
// pause, which shows where the view stops.
const QString pling = QStringLiteral("Pling.wav");
const QString bang = QStringLiteral("Bang.wav");
// Nine letters that are not in "katt"; the tenth miss is "l".
const QString nineMisses = QStringLiteral("bcdefghij");

// The labels where the window puts them in the panel.
PlayerLayout layoutWithPanel(const QRect &panel)
{
    // Label positions count from the panel's own corner, so panel.x() and panel.y() stay out of
    // them. The divisions drop fractions: a 392 x 197 panel puts the caption at (19, 123) and the
    // letters at (19, 147).
    PlayerLayout layout;
    layout.balloonPanel = panel;
    layout.missedCaption = QPoint(panel.width() / 20, panel.height() * 5 / 8);
    layout.missedLetters = QPoint(panel.width() / 20, panel.height() * 6 / 8);
    layout.labelPointSize = 12;
    return layout;
}

// The balloon panel of a 784 x 591 client area.
const QRect usualPanel(196, 59, 392, 197);

// Notes the balloon's frame at every pause, that is, the frame the learner looks at meanwhile.
struct FrameWatchingHost : ListeningHost
{
    // The balloon is borrowed from the view under test, so the fixture must outlive this host.
    explicit FrameWatchingHost(const BalloonClipView *balloon)
        : balloon(balloon)
    { }
    bool pause(int ms) override
    {
        // Noted before the base class takes the pause, so a frame is recorded for a pause that is
        // cut short too, and the two lists stay equally long.
        framesAtPause << balloon->frame();
        return ListeningHost::pause(ms);
    }
    const BalloonClipView *balloon;
    QList<int> framesAtPause;
};

// One word on the board, ready for typing. Members are built in declaration order, so window, run
// and options must stand before the view that is given them; they are also destroyed after it.
struct GuessFixture
{
    explicit GuessFixture(const QString &word, bool animate = true)
    {
        // The view exists already when this body runs. The word and the animation choice must
        // therefore be set before startWord, which takes no argument and finds the word in the
        // shared run.
        run.currentRecord.word = word;
        run.running = true;
        options.animate = animate;
        // In the order the window takes a new word.
        view.startWord();
        view.layOut(layoutWithPanel(usualPanel));
        view.showBoard();
    }

    // Sends one handleCharacter call per character to the fixture's own host, whose lists keep
    // growing over several calls.
    void type(const QString &text)
    {
        for (QChar c : text)
            view.handleCharacter(c, host);
    }

    // Puts the tile captions together as one string, a hidden letter showing as an underscore:
    // "mamma" with only the m found reads "M_MM_".
    QString captions() const
    {
        QString shown;
        for (const LetterTile *tile : view.tiles())
            shown += tile->caption();
        return shown;
    }

    QWidget window;
    RunState run;
    PlayerOptions options;
    GuessTrainingView view{run, options, QStringLiteral(MIRV_DATA_DIR), QStringLiteral("Mirv"),
                           &window};
    ListeningHost host;
};

} // namespace

class TestGuessTrainingView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // addApplicationFont returns -1 when the file cannot be loaded. Without the check the
        // labels could all fall back to one system face, and the comparison of faces at the end
        // would prove nothing.
        QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(MIRV_DATA_DIR)
                                                  + QStringLiteral("/Mirv-Regular.TTF"))
                >= 0);
    }

    void guessesGiveCuesAndPauses_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<QList<int>>("pauses");
        QTest::addColumn<QString>("captions");
        QTest::addColumn<QString>("missed");
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("judgeRequests");

        // The m stands in places 1, 3 and 4, hence three cues from one key. A hit neither pauses
        // nor moves the balloon from frame 1.
        QTest::addRow("double letter: one cue per place")
            << "mamma"
            << "m" << QStringList{pling, pling, pling} << QList<int>{} << "M_MM_"
            << "" << 1 << 0;
        // One miss costs two pauses of 500 ms, with the step from frame 1 to 2 and the bang
        // between them.
        QTest::addRow("miss waits, steps the balloon, bangs and waits")
            << "katt"
            << "x" << QStringList{bang} << QList<int>{500, 500} << "____"
            << "X" << 2 << 0;
        // Case makes no difference to whether a letter is used: M after m and X after x add no
        // cue, no pause and no second entry among the missed letters.
        QTest::addRow("letters used already are silent")
            << "mamma"
            << "mMxX" << QStringList{pling, pling, pling, bang} << QList<int>{500, 500} << "M_MM_"
            << "X" << 2 << 0;
        // Backspace, tab and escape are not guesses. A space is one, and counts as a miss, as
        // screenReaderNames shows.
        QTest::addRow("control keys are silent")
            << "katt" << QStringLiteral("\b\t\x1b") << QStringList{} << QList<int>{} << "____"
            << "" << 1 << 0;
        // Mixed case must also match for letters outside ASCII. The request comes with the third
        // hit, without a pause before it.
        QTest::addRow("last letter found asks for the judgement")
            << QStringLiteral("öga") << QStringLiteral("ÖgA") << QStringList{pling, pling, pling}
            << QList<int>{} << QStringLiteral("ÖGA") << "" << 1 << 1;
        // Nine misses give 9 x 2 = 18 pauses and frame 1 + 9 = 10, one short of the limit.
        QTest::addRow("ninth miss goes on")
            << "katt" << nineMisses << QStringList(9, bang) << QList<int>(18, 500) << "____"
            << "BCDEFGHIJ" << 10 << 0;
        // The l is the tenth miss and brings frame 11. The m after it must do nothing: an eleventh
        // bang, two more pauses or a second request would show here.
        QTest::addRow("tenth miss asks for the judgement once")
            << "katt" << nineMisses + QStringLiteral("lm") << QStringList(10, bang)
            << QList<int>(20, 500) << "____"
            << "BCDEFGHIJL" << 11 << 1;
    }

    void guessesGiveCuesAndPauses()
    {
        QFETCH(QString, word);
        QFETCH(QString, typed);
        QFETCH(QStringList, cues);
        QFETCH(QList<int>, pauses);
        QFETCH(QString, captions);
        QFETCH(QString, missed);
        QFETCH(int, frame);
        QFETCH(int, judgeRequests);

        GuessFixture f(word);
        f.type(typed);
        QCOMPARE(f.host.cues, cues);
        QCOMPARE(f.host.pauseLengths, pauses);
        QCOMPARE(f.captions(), captions);
        QCOMPARE(f.view.missedLetters->text(), missed);
        QCOMPARE(f.view.balloon->frame(), frame);
        QCOMPARE(f.host.judgeRequests, judgeRequests);
    }

    // A lost word, by ten misses or by an early Enter, ends on frames 11 to 14 and the balloon
    // is gone; the next word brings it back at frame 1.
    void lostWordPlaysClosingFrames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("framesAtPause");
        // Ten misses have already brought the balloon to frame 11, so it is seen there twice: in
        // the first short pause and again as the first closing frame.
        QTest::addRow("ten misses")
            << nineMisses + QStringLiteral("l") << QList<int>{11, 11, 12, 13, 14};
        // The k is a hit, so only b and c move the balloon, to frame 3. From there it jumps
        // straight to 11.
        QTest::addRow("enter after two misses") << "kbc" << QList<int>{3, 11, 12, 13, 14};
        QTest::addRow("enter at once") << "" << QList<int>{1, 11, 12, 13, 14};
    }

    void lostWordPlaysClosingFrames()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, framesAtPause);
        GuessFixture f(QStringLiteral("katt"));
        f.type(typed);

        QCOMPARE(f.view.judge(), TrainingModeView::Verdict::Missed);
        // The verdict is given once per word; a second call must not count the same word again.
        QCOMPARE(f.view.judge(), TrainingModeView::Verdict::NotJudged);
        // A fresh host, so the bangs and pauses of the typing stay out of the lists below.
        FrameWatchingHost host(f.view.balloon);
        QVERIFY(f.view.showJudgement(host));
        // A short wait on the frame the learner left, then 400 ms for each of the four closing
        // frames.
        QCOMPARE(host.pauseLengths, (QList<int>{200, 400, 400, 400, 400}));
        QCOMPARE(host.framesAtPause, framesAtPause);
        QVERIFY(host.cues.isEmpty());
        QVERIFY(f.view.balloon->isHidden());
        // A lost word gets no further attempt; the window has to go on to another word.
        QVERIFY(!f.view.startNextAttempt());

        f.run.currentRecord.word = QStringLiteral("ko");
        // No layOut this time: a new word must fit into the panel as it was last laid out.
        f.view.startWord();
        f.view.showBoard();
        QVERIFY(!f.view.boardPanel->isHidden());
        QVERIFY(!f.view.balloon->isHidden());
        QCOMPARE(f.view.balloon->frame(), 1);
        QCOMPARE(f.captions(), QStringLiteral("__"));
        QCOMPARE(f.view.missedLetters->text(), QString());
        // startWord has to open judging again, or this would still be NotJudged.
        QCOMPARE(f.view.judge(), TrainingModeView::Verdict::Missed);
    }

    void solvedWordIsCelebrated_data()
    {
        QTest::addColumn<bool>("animate");
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<QList<int>>("pauses");
        // With animations on the host hears no cue and waits 1000 ms; with them off it gets the
        // applause and a wait of 5000 ms instead.
        QTest::addRow("animations on") << true << QStringList{} << QList<int>{1000};
        QTest::addRow("animations off")
            << false << QStringList{QStringLiteral("Applaud.wav")} << QList<int>{5000};
    }

    void solvedWordIsCelebrated()
    {
        QFETCH(bool, animate);
        QFETCH(QStringList, cues);
        QFETCH(QList<int>, pauses);
        GuessFixture f(QStringLiteral("Oslo"), animate);
        // Three keys solve four places, since o opens both the capital at the start and the last
        // letter.
        f.type(QStringLiteral("osl"));
        QCOMPARE(f.host.judgeRequests, 1);
        QCOMPARE(f.view.judge(), TrainingModeView::Verdict::Solved);
        ListeningHost host;
        QVERIFY(f.view.showJudgement(host));
        QCOMPARE(host.cues, cues);
        QCOMPARE(host.pauseLengths, pauses);
        QVERIFY(!f.view.balloon->isHidden());
        QCOMPARE(f.view.balloon->frame(), 1);
    }

    // A wait cut short (the run ended, the window closed) returns at once: no cue after it, no
    // judgement asked for, and the board can still be cleared.
    void tenthMissStopsWhenItsPauseIsCut_data()
    {
        QTest::addColumn<int>("cutAt");
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<int>("frame");
        // Cut in the first pause, the miss leaves the balloon on frame 10 and the bang unheard.
        QTest::addRow("before the balloon steps") << 1 << QStringList{} << 10;
        // Cut in the second pause, the step to frame 11 and the bang are done, but the request for
        // judgement must not follow.
        QTest::addRow("after the bang") << 2 << QStringList{bang} << 11;
    }

    void tenthMissStopsWhenItsPauseIsCut()
    {
        QFETCH(int, cutAt);
        QFETCH(QStringList, cues);
        QFETCH(int, frame);
        GuessFixture f(QStringLiteral("katt"));
        f.type(nineMisses);
        // The nine earlier misses went to the fixture's host, so cutAt counts from the tenth miss
        // alone.
        ListeningHost host;
        host.cutAt = cutAt;
        f.view.handleCharacter(u'l', host);
        QCOMPARE(host.cues, cues);
        // The pause that was cut is itself in the list, and no other may come after it.
        QCOMPARE(host.pauseLengths.size(), cutAt);
        QCOMPARE(host.judgeRequests, 0);
        QCOMPARE(f.view.balloon->frame(), frame);

        f.view.clear();
        QVERIFY(f.view.boardPanel->isHidden());
        QVERIFY(f.view.tiles().isEmpty());
    }

    void closingFramesStopWhenAPauseIsCut()
    {
        GuessFixture f(QStringLiteral("katt"));
        f.view.judge();
        ListeningHost host;
        // Pause 1 is the short wait, 2 shows frame 11 and 3 shows frame 12. Cut there,
        // showJudgement returns false and frames 13 and 14 never come.
        host.cutAt = 3;
        QVERIFY(!f.view.showJudgement(host));
        QCOMPARE(host.pauseLengths, (QList<int>{200, 400, 400}));
        QCOMPARE(f.view.balloon->frame(), 12);
        f.view.clear();
        QVERIFY(f.view.boardPanel->isHidden());
    }

    void screenReaderNames()
    {
        GuessFixture f(QStringLiteral("kött"));
        auto tileNames = [&f] {
            QStringList names;
            for (const LetterTile *tile : f.view.tiles())
                names << tile->accessibleName();
            return names;
        };
        // A hidden tile tells its place but not its letter, or the screen reader would give the
        // answer away.
        QCOMPARE(tileNames(),
                 (QStringList{"Bokstav 1: dold", "Bokstav 2: dold", "Bokstav 3: dold",
                              "Bokstav 4: dold"}));
        QCOMPARE(f.view.missedLetters->accessibleName(), QStringLiteral("Missade bokstäver: inga"));
        QCOMPARE(f.view.missedCaption->text(), QStringLiteral("Missade bokstäver:"));

        // Ö opens place 2 and t places 3 and 4, while x and the space are misses.
        f.type(QStringLiteral("Öxt "));
        QCOMPARE(tileNames(),
                 (QStringList{"Bokstav 1: dold", QStringLiteral("Bokstav 2: Ö"), "Bokstav 3: T",
                              "Bokstav 4: T"}));
        // The space is read out as a word, since a bare blank would not be heard.
        QCOMPARE(f.view.missedLetters->accessibleName(),
                 QStringLiteral("Missade bokstäver: X, mellanslag"));
    }

    // The clip follows the panel's height at every layout, and the balloon keeps its width at the
    // panel's right edge.
    void balloonShowsTheClipForThePanel_data()
    {
        QTest::addColumn<QRect>("panel");
        QTest::addColumn<QString>("clip");
        QTest::addRow("usual window") << usualPanel << "Balloon-small.ani";
        QTest::addRow("taller window") << QRect(0, 0, 600, 300) << "Balloon-medium.ani";
        QTest::addRow("full-screen window") << QRect(0, 0, 960, 360) << "Balloon-large.ani";
    }

    void balloonShowsTheClipForThePanel()
    {
        QFETCH(QRect, panel);
        QFETCH(QString, clip);
        GuessFixture f(QStringLiteral("katt"));
        // One miss first, so that the balloon stands on frame 2 and a change of clip that started
        // over at frame 1 would be noticed.
        f.type(QStringLiteral("x"));
        f.view.layOut(layoutWithPanel(panel));
        QVERIFY(f.view.balloon->clipFile().endsWith(QLatin1Char('/') + clip));
        QVERIFY(!f.view.balloon->frameImage().isNull());
        QCOMPARE(f.view.balloon->frame(), 2);
        // Counted within the panel: at width 392 the balloon starts at 392 - 191 = 201, wherever
        // the panel lies in the window.
        QCOMPARE(f.view.balloon->geometry(), QRect(panel.width() - 191, 0, 191, panel.height()));
    }

    // However long the word, its tiles stand in order inside the panel, apart from each other,
    // once every letter is shown.
    void tilesStandInARow_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("tileCount");
        QTest::addRow("short word") << "ko" << 2;
        QTest::addRow("swedish word") << QStringLiteral("mälarö") << 6;
        QTest::addRow("longest word") << QString(23, u'W') << 23;
        // The board stops at 25 tiles however many letters the record holds.
        QTest::addRow("over-long word of a damaged file") << QString(400, u'W') << 25;
    }

    void tilesStandInARow()
    {
        QFETCH(QString, word);
        QFETCH(int, tileCount);
        GuessFixture f(word);
        f.type(word.left(tileCount));
        QCOMPARE(f.view.tiles().size(), tileCount);
        // Starts at -1 so that a first tile at x = 0 passes.
        int previousRight = -1;
        for (qsizetype i = 0; i < tileCount; ++i) {
            const LetterTile *tile = f.view.tiles().at(i);
            QCOMPARE(tile->caption(), word.at(i).toUpper());
            QVERIFY(tile->height() > 0);
            // QRect::right() is the last column inside the tile, so a tile ending at 9 may be
            // followed by one starting at 10, but not by one at 9.
            QVERIFY2(tile->x() > previousRight,
                     qPrintable(QStringLiteral("tile %1 at %2").arg(i + 1).arg(tile->x())));
            previousRight = tile->geometry().right();
            QVERIFY(f.view.boardPanel->rect().contains(tile->geometry()));
        }
    }

    // A face of its own would set the caption apart from the letters it names.
    void missedCaptionIsInTheLettersFace()
    {
        GuessFixture f(QStringLiteral("katt"));
        f.type(QStringLiteral("bc"));
        // QFontInfo tells the face really in use, where QFont would only repeat the one asked for.
        const QString lettersFace = QFontInfo(f.view.missedLetters->font()).family();
        QCOMPARE(QFontInfo(f.view.missedCaption->font()).family(), lettersFace);
        QCOMPARE(QFontInfo(f.view.tiles().first()->font()).family(), lettersFace);
    }
};

// The widgets need a full QApplication, which QTEST_MAIN sets up.
QTEST_MAIN(TestGuessTrainingView)
#include "tst_guesstrainingview.moc"
