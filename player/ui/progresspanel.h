// The panel under the board: the gauges and counts of the pass, the goal, the words left, the
// clock, the word's picture and the buttons "Testa ordet" and "Tips".
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class SvgPicture;
class VerticalGauge;
struct PlayerLayout;

class ProgressPanel : public QFrame
{
    Q_OBJECT

public:
    // The placeholder picture comes from pictureFolder. The panel starts hidden.
    ProgressPanel(const QString &pictureFolder, QWidget *parent);

    VerticalGauge *wrongGauge, *rightGauge;
    QLabel *wrongCountLabel, *rightCountLabel, *goalLabel, *wordsLeftLabel, *clockLabel;
    QFrame *pictureFrame;
    SvgPicture *placeholderPicture;
    QLabel *wordPicture;
    QPushButton *testWordButton, *tipsButton;

    // A new run of the given number of words: counts at zero, the goal marked.
    void startCounting(int words, int goalPercent);
    void showRightCount(int count, int words);
    void showWrongCount(int count, int words);
    void showWordsLeft(int words);
    // The picture of the word, or the placeholder when there is none or it cannot be decoded.
    void showWordPicture(const QString &path);
    void layOut(const PlayerLayout &layout);
};
