/*
 * Computes the window's geometry with integer arithmetic, mostly as fractions of the client size.
 * computePlayerLayout fills one result in three steps: the start screen, the lower panel, then the
 * boards, which read the lower panel's place. Labels are placed by measuring them through the
 * textSize callback, so the input must carry a callable one. The remaining functions answer
 * questions about a finished layout or about a single picture.
 */
#include "playerlayout.h"

#include "arithmetic.h"

namespace {

// The client size at which the scaled start-screen measures come out unchanged, such as a welcome
// area of 550 by 120.
constexpr int designWidth = 784;
constexpr int designHeight = 591;

// Each half is rounded down separately: left 10, width 25 and an own width of 12 give 10 + 12 - 6
// = 16.
int centredLeft(const QRect &under, int ownWidth)
{
    return under.left() + under.width() / 2 - ownWidth / 2;
}

// A font's height in pixels, as the "font height" of a control.
int pixelHeight(int pointSize, int dpi)
{
    // A point is 1/72 inch, so 15 points at 96 dpi are 20 pixels.
    return nearestHalfEven(1LL * pointSize * dpi, 72);
}

void layOutStartScreen(const LayoutInput &in, PlayerLayout &out)
{
    const int cw = in.clientWidth;
    const int ch = in.clientHeight;
    const int welcomeHeight = nearestHalfEven(120LL * ch, designHeight);
    const int welcomeWidth = nearestHalfEven(550LL * cw, designWidth);
    out.welcome =
        QRect(cw / 2 - welcomeWidth / 2, ch / 4 - welcomeHeight / 2, welcomeWidth, welcomeHeight);

    // At 784 by 591 this is 550 / 5 = 110, which selects the small pictures; the button height is
    // then 64 + 40 = 104.
    const int w = welcomeWidth / 5;
    out.pictureSet = startPictureSetFor(w, ch);
    // The enum value is the index, so the enumerators and startPictureHeights must keep the same
    // order.
    const int pictureHeight = startPictureHeights[static_cast<int>(out.pictureSet)];
    const int h = pictureHeight + nearestHalfEven(40LL * ch, designHeight);
    const int top = out.welcome.top() + nearestHalfEven(3LL * welcomeHeight, 2);
    const QRect &wel = out.welcome;
    out.startButtons[0] = QRect(wel.left(), top, w, h);
    out.startButtons[1] = QRect(wel.left() + wel.width() / 2 - w / 2, top, w, h);
    out.startButtons[2] = QRect(wel.left() + wel.width() - w, top, w, h);
    out.startButtonPointSize = h / 20;
}

void layOutLowerPanel(const LayoutInput &in, PlayerLayout &out)
{
    const int cw = in.clientWidth;
    const int ch = in.clientHeight;
    const int pw = cw * 3 / 4;
    const int ph = ch / 3;
    out.lowerPanel = QRect(cw / 2 - pw / 2, ch * 3 / 5, pw, ph);
    out.pictureFrame = QRect(pw * 2 / 3 - pw / 25, ph / 20, pw / 3, ph * 3 / 4);
    // Unlike the gauges and labels, this is in client coordinates. Its height is zero, so it takes
    // up no visible area.
    out.keyboardSink = QRect(out.lowerPanel.left(), out.lowerPanel.top(), pw, 0);

    const int gaugeWidth = pw / 25;
    const int gaugeHeight = ph * 3 / 4;
    const int gaugeTop = ph / 20;
    out.wrongGauge = QRect(pw / 25, gaugeTop, gaugeWidth, gaugeHeight);
    out.rightGauge =
        QRect(out.wrongGauge.left() + 2 * gaugeWidth, gaugeTop, gaugeWidth, gaugeHeight);
    out.gaugePointSize = gaugeHeight / 18;

    const int s = ph / 15;
    out.labelPointSize = s;
    const int countTop = ph / 20 + gaugeTop + gaugeHeight;
    out.wrongCount = {
        {centredLeft(out.wrongGauge, in.textSize(in.wrongCountText, s).width()), countTop}, s};
    out.rightCount = {
        {centredLeft(out.rightGauge, in.textSize(in.rightCountText, s).width()), countTop}, s};

    const int goalSize = ph / 25;
    const int goalHeight = in.textSize(in.goalText, goalSize).height();
    // Distance down from the gauge's top: a goal of 80 on a gauge 147 high gives 29, a goal of 100
    // gives 0. Half the text height is then taken off to centre the marker on that level.
    const int goalLevel = nearestHalfEven(1LL * (100 - in.goalPercent) * gaugeHeight, 100);
    out.goalMarker = {{out.rightGauge.width() * 6 / 5 + out.rightGauge.left(),
                       goalLevel + gaugeTop - goalHeight / 2},
                      goalSize};

    const QRect &frame = out.pictureFrame;
    out.wordsLeft = {{frame.left(), countTop}, s};
    out.clock = {{frame.left() + frame.width() - in.textSize(in.clockText, s).width(), countTop},
                 s};

    const int buttonWidth = frame.width() * 3 / 5;
    const int buttonHeight = pixelHeight(s, in.logicalDpi) * 3 / 2;
    // Eleven tenths of the width to the left leaves a gap of a tenth between button and frame.
    out.testButton =
        QRect(frame.left() - buttonWidth * 11 / 10, frame.top(), buttonWidth, buttonHeight);
    out.tipsButton =
        QRect(out.testButton.left(), out.testButton.top() + nearestHalfEven(3LL * buttonHeight, 2),
              buttonWidth, buttonHeight);
    // Shifts the button from panel to client coordinates, so lowerPanel must already be set.
    out.continueHolder = out.testButton.translated(out.lowerPanel.topLeft());

    const int pictureWidth = frame.width() * 4 / 5;
    const int pictureHeight = frame.height() / 2;
    out.placeholderPicture = QRect(frame.width() / 10, frame.height() / 2 - pictureHeight / 2,
                                   pictureWidth, pictureHeight);
}

void layOutBoards(const LayoutInput &in, PlayerLayout &out)
{
    const int cw = in.clientWidth;
    const int ch = in.clientHeight;
    out.cellSize = ch / 18;
    // Each column takes one pixel more than the cell: a height of 591 gives cells of 32, and 6
    // columns are 198 wide.
    const int boardWidth = (out.cellSize + 1) * in.boardCols;
    out.board = QRect(cw / 2 - boardWidth / 2, ch / 14, boardWidth, out.cellSize * 5 + 10);

    const int balloonWidth = cw / 2;
    const int balloonHeight = ch / 3;
    out.balloonPanel = QRect(cw / 2 - balloonWidth / 2, ch / 10, balloonWidth, balloonHeight);
    out.missedCaption = QPoint(balloonWidth / 20, balloonHeight * 5 / 8);
    out.missedLetters = QPoint(out.missedCaption.x(), balloonHeight * 6 / 8);

    out.letterPanel = QRect(out.lowerPanel.left(), ch / 6, out.lowerPanel.width(), ch / 6);

    // Refers to rectangles set above, so the clue can only be placed after them. wordAreas makes
    // the same choice by mode and has to stay in step.
    const QRect &above = in.mode == TrainingMode::Arrange ? out.letterPanel
        : in.mode == TrainingMode::Guess                  ? out.balloonPanel
                                                          : out.board;
    // QRect's bottom() is the last row inside, so the 1 steps outside and the 2 is the gap: a
    // bottom of 211 puts the clue at 214.
    out.cluePanel = QRect(cw / 2 - in.cluePanel.width() / 2, above.bottom() + 1 + 2,
                          in.cluePanel.width(), in.cluePanel.height());
    const int side = out.cluePanel.height();
    out.soundButtons = QRect(cw / 100 + out.cluePanel.left() + out.cluePanel.width(),
                             out.cluePanel.top(), side, side);

    const int stripWidth = in.answerLength * (out.cellSize + 2);
    const int stripHeight = out.cellSize + 2;
    // Ends right where the lower panel begins, at three fifths of the height.
    out.answerStrip =
        QRect(cw / 2 - stripWidth / 2, ch * 3 / 5 - stripHeight, stripWidth, stripHeight);
}

} // namespace

QList<QRect> wordAreas(const PlayerLayout &layout, TrainingMode mode)
{
    const QRect &board = mode == TrainingMode::Arrange ? layout.letterPanel
        : mode == TrainingMode::Guess                  ? layout.balloonPanel
                                                       : layout.board;
    return {board, layout.cluePanel.united(layout.soundButtons), layout.answerStrip};
}

QRect fittedPicture(QSize picture, const QRect &area)
{
    if (picture.isEmpty() || area.isEmpty())
        return {};
    // Enlarges as well as shrinks. A 400 by 200 picture in a 100 by 100 area becomes 100 by 50,
    // placed 25 down.
    const QSize fitted = picture.scaled(area.size(), Qt::KeepAspectRatio);
    return QRect(area.left() + (area.width() - fitted.width()) / 2,
                 area.top() + (area.height() - fitted.height()) / 2, fitted.width(),
                 fitted.height());
}

StartPictureSet startPictureSetFor(int buttonWidth, int clientHeight)
{
    if (buttonWidth <= 134)
        return StartPictureSet::Small;
    // Large needs both a width of at least 210 and a height above 1200; a button 300 wide in a
    // window 1000 high stays Medium.
    if (buttonWidth <= 209 || clientHeight <= 1200)
        return StartPictureSet::Medium;
    return StartPictureSet::Large;
}

PlayerLayout computePlayerLayout(const LayoutInput &input)
{
    PlayerLayout layout;
    layout.meterHeight = input.clientHeight / 30;
    layOutStartScreen(input, layout);
    // Must run before layOutBoards, which takes the letter panel's left edge and width from
    // lowerPanel.
    layOutLowerPanel(input, layout);
    layOutBoards(input, layout);
    return layout;
}
