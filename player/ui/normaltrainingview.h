// Normal training: the learner types the word on a board of letter cells, one row per attempt,
// and each judged row shows which letters stand in the right place and which occur elsewhere.
#pragma once

#include "normalboard.h"
#include "trainingmodeview.h"

#include <QObject>

class NormalBoardWidget;
class QWidget;
struct RunState;

class NormalTrainingView : public QObject, public TrainingModeView
{
    Q_OBJECT

public:
    // The board widget is placed on parent, hidden until a word is shown; parent owns both.
    NormalTrainingView(const RunState &run, QWidget *parent);

    const NormalBoard &board() const { return letterBoard; }
    NormalBoardWidget *boardView;

    void startWord() override;
    void showBoard() override;
    void handleCharacter(QChar key, TrainingHost &host) override;
    void handleMoveKey(int key) override;
    Verdict judge() override;
    bool showJudgement(TrainingHost &host) override;
    bool startNextAttempt() override;
    void resumeAnswer() override;
    int attemptRow() const override { return letterBoard.attemptRow(); }
    int boardColumns() const override { return letterBoard.boardCols(); }
    QRect typingArea() const override;
    void layOut(const PlayerLayout &layout) override;
    void setLetterFamily(const QString &family) override;
    void clear() override;

private:
    void pressCell(int col, int row);
    QString firstLetterShown() const;

    const RunState &run;
    NormalBoard letterBoard;
};
