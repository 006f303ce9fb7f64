// The player's window layout: every place, size and font size of the main window as a pure
// function of the client size and the state of the run, so it can be checked without a window.
// Places inside the lower panel and the picture frame are relative to that panel.
#pragma once

#include "trainingmode.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <functional>

// The start-button pictures come in three sizes; their heights in pixels.
enum class StartPictureSet { Small, Medium, Large };
inline constexpr std::array<int, 3> startPictureHeights = {64, 96, 144};

struct LayoutInput
{
    int clientWidth = 784;
    int clientHeight = 591;
    int logicalDpi = 96;
    TrainingMode mode = TrainingMode::Normal;
    int boardCols = 1;
    int goalPercent = 0;
    int answerLength = 0; // characters of the word shown in the answer strip
    QSize cluePanel; // as the clue fitting sized it
    // The texts whose own size places them.
    QString wrongCountText, rightCountText, wordsLeftText, clockText, goalText;
    // Width and height of a text in the window's face at a point size.
    std::function<QSize(const QString &text, int pointSize)> textSize;
};

struct PlacedText
{
    QPoint topLeft;
    int pointSize = 0;
};

struct PlayerLayout
{
    int meterHeight = 0;

    QRect welcome;
    std::array<QRect, 3> startButtons; // normal, arrange, guess
    StartPictureSet pictureSet = StartPictureSet::Small;
    int startButtonPointSize = 0;

    QRect lowerPanel;
    QRect pictureFrame; // in the lower panel
    QRect placeholderPicture; // in the picture frame
    QRect keyboardSink; // top, left and width of the lower panel
    QRect wrongGauge, rightGauge; // in the lower panel
    int gaugePointSize = 0;
    int labelPointSize = 0; // the count labels, words left, clock and the buttons
    PlacedText wrongCount, rightCount, wordsLeft, clock; // in the lower panel
    PlacedText goalMarker; // in the lower panel
    QRect testButton, tipsButton; // in the lower panel
    QRect continueHolder; // over "Testa ordet", in the client area

    int cellSize = 0;
    QRect board; // of normal training
    QRect balloonPanel; // the board of guess-letter training
    QPoint missedCaption, missedLetters; // in the balloon panel
    QRect letterPanel; // the tile row of arrange-letters training
    QRect cluePanel;
    QRect soundButtons;
    QRect answerStrip;
};

PlayerLayout computePlayerLayout(const LayoutInput &input);

// What the learner reads of a word: the mode's board, the clue with the sound buttons, and the
// answer strip, least important first; in the client area.
QList<QRect> wordAreas(const PlayerLayout &layout, TrainingMode mode);

// Where a picture of the given size is drawn in an area: as large as fits with its proportions
// kept, centred. Empty for a picture without size.
QRect fittedPicture(QSize picture, const QRect &area);

// The start-button picture size for a button width and client height.
StartPictureSet startPictureSetFor(int buttonWidth, int clientHeight);
