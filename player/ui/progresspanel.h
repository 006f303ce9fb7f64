// The panel under the board: the gauges and counts of the pass, the goal, the words left, the
// clock, the word's picture with a line on what of the word's sound and picture cannot be
// played or shown, and the buttons "Testa ordet" and "Tips".
#pragma once

#include <QFrame>
#include <QStringList>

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
    QLabel *mediaNotice; // at the foot of the picture frame, hidden while there is nothing to tell
    QPushButton *testWordButton, *tipsButton;

    // A new run of the given number of words: counts at zero, the goal marked.
    void startCounting(int words, int goalPercent);
    void showRightCount(int count, int words);
    void showWrongCount(int count, int words);
    void showWordsLeft(int words);
    // The picture of the word, or the placeholder when there is none or it cannot be shown.
    // False when there is a picture file and it cannot be shown (damaged, a format without a
    // reader, too large).
    bool showWordPicture(const QString &path);
    // One line a trouble; none hides the notice.
    void showMediaNotice(const QStringList &lines);
    void layOut(const PlayerLayout &layout);

private:
    void fitWordPicture();
    void fitMediaNotice();

    QSize wordPictureSize; // of the picture shown, before it is fitted to the frame
};
