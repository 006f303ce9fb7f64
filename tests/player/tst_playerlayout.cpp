// The player's window layout at several client sizes, and the fitting of the clue box.
#include "boxplacement.h"
#include "cluefit.h"
#include "playerlayout.h"
#include "showntext.h"

#include <QTest>

namespace {

// A face whose characters are all 0.6 points wide and whose lines are 1.5 points high.
QSize fakeTextSize(const QString &text, int pointSize)
{
    return QSize(int(text.size() * pointSize * 0.6), int(pointSize * 1.5));
}

// The input the tests share. A test that needs another mode, goal or answer length overwrites that
// field before it computes the layout.
LayoutInput inputFor(int width, int height)
{
    LayoutInput input;
    input.clientWidth = width;
    input.clientHeight = height;
    input.boardCols = 10;
    input.goalPercent = 80;
    input.answerLength = 12;
    input.cluePanel = QSize(300, 40);
    input.wrongCountText = input.rightCountText = QStringLiteral("0");
    input.wordsLeftText = QStringLiteral("10 ord kvar");
    input.clockText = QStringLiteral("00:00");
    input.goalText = QStringLiteral("<= Mål 80%");
    input.textSize = fakeTextSize;
    return input;
}

// The height is taken from a fixed sample, which makes no difference here: the fake's line height
// depends on the point size alone, 27 pixels at 18 points.
ClueMeasure fakeMeasure()
{
    return {[](const QString &text, int size) { return fakeTextSize(text, size).width(); },
            [](int size) { return fakeTextSize(QStringLiteral("HjÖ"), size).height(); }};
}

} // namespace

class TestPlayerLayout : public QObject
{
    Q_OBJECT

private slots:
    void designedSize()
    {
        const PlayerLayout layout = computePlayerLayout(inputFor(784, 591));
        // The welcome box keeps this share of the client at other sizes: 800 * 550 / 784 = 561.2
        // gives the 561 of the minimum window below.
        QCOMPARE(layout.welcome.size(), QSize(550, 120));
        QCOMPARE(layout.startButtons[0].width(), 110);
        QCOMPARE(layout.pictureSet, StartPictureSet::Small);
        // An eighth of the width in, three quarters wide, three fifths down and a third high,
        // fractions dropped: 591 * 3 / 5 = 354.6 gives 354.
        QCOMPARE(layout.lowerPanel, QRect(98, 354, 588, 197));
        QCOMPARE(layout.cellSize, 32);
        QCOMPARE(layout.meterHeight, 19);
    }

    void sizes_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("welcome");
        QTest::addColumn<QRect>("normalButton");
        QTest::addColumn<QRect>("guessButton");
        // The expected widths are ten cells and 10 pixels more: 370 with cells of 36, 610 with
        // cells of 60. The board is centred: (800 - 370) / 2 = 215.
        QTest::addColumn<QRect>("board");
        QTest::addColumn<QRect>("lowerPanel");
        QTest::addColumn<QRect>("testButton");
        // Worked out by hand from the layout rules.
        QTest::addRow("minimum window")
            << QSize(800, 650) << QRect(120, 96, 561, 132) << QRect(120, 294, 112, 108)
            << QRect(569, 294, 112, 108) << QRect(215, 46, 370, 190) << QRect(100, 390, 600, 216)
            << QRect(244, 10, 120, 28);
        // The buttons' top: 161 + 328.5 rounded to the even 328.
        QTest::addRow("full HD") << QSize(1920, 1080) << QRect(287, 161, 1347, 219)
                                 << QRect(287, 489, 269, 169) << QRect(1365, 489, 269, 169)
                                 << QRect(655, 77, 610, 310) << QRect(240, 648, 1440, 360)
                                 << QRect(587, 18, 288, 48);
    }
    void sizes()
    {
        QFETCH(QSize, client);
        const PlayerLayout layout = computePlayerLayout(inputFor(client.width(), client.height()));
        // QTEST compares with the named column of the current row, so the expected rectangles need
        // no QFETCH.
        QTEST(layout.welcome, "welcome");
        QTEST(layout.startButtons[0], "normalButton");
        // The third button ends where the welcome box does: 569 + 112 = 120 + 561 = 681.
        QTEST(layout.startButtons[2], "guessButton");
        QTEST(layout.board, "board");
        QTEST(layout.lowerPanel, "lowerPanel");
        QTEST(layout.testButton, "testButton");
        // The test button is placed within the lower panel, the holder within the window, and both
        // cover the same spot: (244, 10) in a panel at (100, 390) is (344, 400).
        QCOMPARE(layout.continueHolder, layout.testButton.translated(layout.lowerPanel.topLeft()));
    }

    // Large takes both a button at least 210 wide and a client higher than 1200. The rows miss one
    // condition at a time.
    void pictureSetBoundaries_data()
    {
        QTest::addColumn<int>("buttonWidth");
        QTest::addColumn<int>("clientHeight");
        QTest::addColumn<StartPictureSet>("set");
        QTest::addRow("134 small") << 134 << 1000 << StartPictureSet::Small;
        QTest::addRow("135 medium") << 135 << 1000 << StartPictureSet::Medium;
        QTest::addRow("209 medium even when tall") << 209 << 1500 << StartPictureSet::Medium;
        QTest::addRow("210 at height 1200 medium") << 210 << 1200 << StartPictureSet::Medium;
        QTest::addRow("210 at height 1201 large") << 210 << 1201 << StartPictureSet::Large;
    }
    void pictureSetBoundaries()
    {
        QFETCH(int, buttonWidth);
        QFETCH(int, clientHeight);
        QTEST(startPictureSetFor(buttonWidth, clientHeight), "set");
    }

    void largePicturesOnATallWindow()
    {
        // At this width the start buttons are far wider than 210, so the one pixel of height alone
        // decides the set.
        const PlayerLayout layout = computePlayerLayout(inputFor(2560, 1201));
        QCOMPARE(layout.pictureSet, StartPictureSet::Large);
        QCOMPARE(computePlayerLayout(inputFor(2560, 1200)).pictureSet, StartPictureSet::Medium);
    }

    void goalMarker_data()
    {
        QTest::addColumn<int>("goal");
        QTest::addColumn<int>("level"); // below the gauges' top, of a gauge height of 147
        // The level is the part of the gauge above the goal, fraction dropped: 147 * 20 / 100 =
        // 29.4 gives 29, and 147 * 75 / 100 = 110.25 gives 110.
        QTest::addRow("100 at the top") << 100 << 0;
        QTest::addRow("80 a fifth down") << 80 << 29;
        QTest::addRow("25 a quarter above the bottom") << 25 << 110;
    }
    void goalMarker()
    {
        QFETCH(int, goal);
        QFETCH(int, level);
        LayoutInput input = inputFor(784, 591);
        input.goalPercent = goal;
        const PlayerLayout layout = computePlayerLayout(input);
        QCOMPARE(layout.rightGauge.height(), 147);
        QCOMPARE(layout.goalMarker.pointSize, 7);
        // The fake face makes a line of 7 points 10 high. The marker is centred on its level, so
        // at goal 100 its top lies 5 above the gauge.
        const int markerHalfHeight = 10 / 2;
        QCOMPARE(layout.goalMarker.topLeft.y(), layout.rightGauge.top() + level - markerHalfHeight);
    }

    void answerStrip()
    {
        LayoutInput input = inputFor(784, 720); // cellSize 40
        input.answerLength = 12;
        const PlayerLayout layout = computePlayerLayout(input);
        QCOMPARE(layout.cellSize, 40);
        // Twelve letters at 42 each, the cell of 40 and 2 more.
        QCOMPARE(layout.answerStrip.size(), QSize(504, 42));
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. The strip ends at
        // 432, where the lower panel begins.
        QCOMPARE(layout.answerStrip.bottom() + 1, 720 * 3 / 5);
    }

    void clueBoxFollowsTheBoardOfTheMode_data()
    {
        QTest::addColumn<TrainingMode>("mode");
        QTest::addRow("normal") << TrainingMode::Normal;
        QTest::addRow("arrange") << TrainingMode::Arrange;
        QTest::addRow("guess") << TrainingMode::Guess;
    }
    void clueBoxFollowsTheBoardOfTheMode()
    {
        QFETCH(TrainingMode, mode);
        LayoutInput input = inputFor(800, 650);
        input.mode = mode;
        const PlayerLayout layout = computePlayerLayout(input);
        const QRect above = mode == TrainingMode::Normal ? layout.board
            : mode == TrainingMode::Arrange              ? layout.letterPanel
                                                         : layout.balloonPanel;
        // top() + height() is the first row below the board, so 2 pixels stay free between it and
        // the clue.
        QCOMPARE(layout.cluePanel.top(), above.top() + above.height() + 2);
        // The middle of the client less half the clue panel's width of 300. The sound buttons then
        // stand 8 pixels to the right of the panel.
        QCOMPARE(layout.cluePanel.left(), 400 - 150);
        QCOMPARE(layout.soundButtons, QRect(8 + 250 + 300, layout.cluePanel.top(), 40, 40));
    }

    void boxPlacement_data()
    {
        // The word's areas as a window of 800x650 at the top left of the screen has them: board,
        // clue, answer strip; the box is the information box with a title bar.
        const QList<QRect> word = {QRect(300, 60, 200, 80), QRect(250, 150, 300, 60),
                                   QRect(320, 330, 160, 40)};
        const QRect window(0, 0, 800, 650);
        const QSize box(459, 283);
        QTest::addColumn<QList<QRect>>("keepInSight");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("placed");
        // The box is centred on the window: (800 - 459) / 2 gives 170. Below the answer it ends at
        // 378 + 283 = 661, within the screen's 768.
        QTest::addRow("below the answer")
            << word << window << QRect(0, 0, 1024, 768) << QPoint(170, 370 + 8);
        // With the window 400 lower the answer ends at 770, and a box below it would end at 1061,
        // past 1000. Above the board, which starts at 460, there is room.
        QTest::addRow("above the board, window low on the screen")
            << word << window.translated(0, 400) << QRect(0, 0, 1024, 1000)
            << QPoint(170, 460 - 8 - 283);
        // Now 661 is past the screen's 600, and a board starting at 60 leaves no room above it.
        // The box covers board and clue but still keeps off the answer.
        QTest::addRow("clear of the answer only, over the board")
            << word << window << QRect(0, 0, 1024, 600) << QPoint(170, 330 - 8 - 283);
        // Above the answer the box would end at 322, past the screen's 290.
        QTest::addRow("nothing fits: at the foot of the screen")
            << word << window << QRect(0, 0, 1024, 290) << QPoint(170, 290 - 283);
        QTest::addRow("box taller than the screen: at its top")
            << word << window << QRect(0, 0, 1024, 200) << QPoint(170, 0);
        // Centred on the window the box would start at -600 + 170 = -430, so it is moved to the
        // screen's left edge.
        QTest::addRow("window half off the screen: box kept on it")
            << word << window.translated(-600, 0) << QRect(0, 0, 1024, 768) << QPoint(0, 378);
        QTest::addRow("second screen to the right")
            << QList<QRect>{QRect(1324, 330, 160, 40)} << window.translated(1024, 0)
            << QRect(1024, 0, 1280, 1024) << QPoint(1194, 378);
    }
    void boxPlacement()
    {
        QFETCH(QList<QRect>, keepInSight);
        QFETCH(QRect, window);
        QFETCH(QRect, screen);
        const QSize box(459, 283);
        // QFETCH gives a local copy, so the areas can be moved in place. They follow the window
        // down but not sideways; the row for the second screen gives its area already moved.
        for (QRect &area : keepInSight)
            area.translate(0, window.top());
        const QPoint placed = placeBoxClearOf(box, keepInSight, window, screen);
        QTEST(placed, "placed");
    }

    void clueFitting_data()
    {
        QTest::addColumn<int>("characters");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("pointSize");
        // Client 800 wide: one line fits while 0.6 * size * characters + 40 stays under about
        // 720 pixels.
        QTest::addRow("short clue on one line at 18") << 20 << 1 << 18;
        // 70 characters need 756 pixels at 18 points and about 714 at 17.
        QTest::addRow("one line at a smaller size") << 70 << 1 << 17;
        QTest::addRow("too wide at 12: two lines from 18 down") << 130 << 2 << 17;
        // Half of 300 characters is still 1080 pixels wide at 12 points, so two lines cannot hold
        // them either.
        QTest::addRow("three lines") << 300 << 3 << 12;
    }
    void clueFitting()
    {
        QFETCH(int, characters);
        QString clue;
        while (clue.size() < characters)
            clue += QStringLiteral("ord ");
        clue.truncate(characters);
        const ClueFit fit = fitClue(clue, 800, 650, 100, 0, fakeMeasure());
        QTEST(fit.lines, "lines");
        QTEST(fit.pointSize, "pointSize");
        // While another line can still be added the size stops at 12; only a clue already on three
        // lines may go below that.
        QVERIFY(fit.pointSize >= 12 || fit.lines == 3);
        QVERIFY(fit.left > 800 / 50);
    }

    void clueFittingEndsWhenNothingFits()
    {
        // The box stands too low for any size: the fitting must still end.
        const ClueFit fit = fitClue(QStringLiteral("en ledtråd"), 800, 650, 600, 0, fakeMeasure());
        // Three lines at 1 point is where the search stops, and it comes back as an ordinary
        // result.
        QCOMPARE(fit.lines, 3);
        QCOMPARE(fit.pointSize, 1);
    }

    void longCluesAreCutAndMeasuredOnce_data()
    {
        QTest::addColumn<QString>("clue");
        QTest::addColumn<QString>("shown");
        const auto words = [](qsizetype size) {
            QString text;
            while (text.size() < size)
                text += QStringLiteral("ö ord ");
            text.truncate(size);
            return text;
        };
        const QString limitText = words(clueShownLimit);
        // The ellipsis takes the last character's place, so a cut clue is exactly clueShownLimit
        // long. Texts from words() all begin alike, which lets one expected cut serve every longer
        // one.
        const QString cut = limitText.left(clueShownLimit - 1) + QChar(0x2026);
        QTest::addRow("as long as the editor allows") << words(250) << words(250);
        QTest::addRow("at the limit") << limitText << limitText;
        QTest::addRow("one past the limit") << words(clueShownLimit + 1) << cut;
        QTest::addRow("as long as a file keeps") << words(10000) << cut;
        QTest::addRow("a megabyte") << words(1 << 20) << cut;
        QTest::addRow("a megabyte without a space")
            << QString(1 << 20, u'x') << QString(clueShownLimit - 1, u'x') + QChar(0x2026);
    }

    // A clue longer than the box can show is shown cut, and the fitting measures only what is
    // shown: its work does not grow with the clue.
    void longCluesAreCutAndMeasuredOnce()
    {
        QFETCH(QString, clue);
        QFETCH(QString, shown);
        QStringList measured;
        ClueMeasure counting = fakeMeasure();
        // Only the width callback is replaced. It holds a reference to the list, which is declared
        // before it and so outlives it.
        counting.textWidth = [&measured](const QString &text, int size) {
            measured << text;
            return fakeTextSize(text, size).width();
        };
        const ClueFit fit = fitClue(clue, 800, 650, 100, 0, counting);
        QCOMPARE(fit.text, shown);
        QVERIFY(!measured.isEmpty());
        QVERIFY(measured.size() <= 32); // one try per size and line count
        // Each measured text must be a beginning of the shown one, either all of it or a first
        // line. Measuring the uncut clue would fail here.
        for (const QString &text : std::as_const(measured))
            QVERIFY(shown.startsWith(text));
    }

    void firstLineBreaksAtASpace()
    {
        // The middle of the 19 characters falls in "och"; the line runs on to the space after that
        // word and keeps it.
        QCOMPARE(firstClueLine(QStringLiteral("en katt och en hund"), 2),
                 QStringLiteral("en katt och "));
        // Without a space there is nowhere to break, and the answer is an empty string, not a
        // piece of the word.
        QCOMPARE(firstClueLine(QStringLiteral("ab"), 3), QString());
    }
};

// No GUI application is needed, since text is measured by fakeTextSize and not by a real font.
QTEST_GUILESS_MAIN(TestPlayerLayout)
#include "tst_playerlayout.moc"
