// Arrange-letters training: the word's letters stand shuffled in a row of tiles; the learner puts
// them in order, dragging them with the mouse or moving them with the keyboard, and the order is
// judged once.
#pragma once

#include "trainingmodeview.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

class LetterTile;
class QFrame;
class QRandomGenerator;
class QWidget;
struct RunState;

class ArrangeTrainingView : public QObject, public TrainingModeView
{
    Q_OBJECT

public:
    // The panel is placed on parent, hidden until a word is shown; the tiles are written in
    // basefont. The shuffle draws from random, the run's generator.
    ArrangeTrainingView(const RunState &run, QRandomGenerator &random, const QString &basefont,
                        QWidget *parent);

    QFrame *letterPanel;
    // The row as it stands, one character per tile, spaces as spaces.
    const QString &row() const { return tileRow; }
    const QList<LetterTile *> &tiles() const { return rowTiles; }
    int keyboardTile() const { return keyboardPlace; }
    bool tileLifted() const { return lifted; }

    void startWord() override;
    void showBoard() override;
    // Space lifts the tile the keyboard is on, and puts it down again; other characters do
    // nothing in this mode.
    void handleCharacter(QChar key, TrainingHost &host) override;
    // Left and Right (Home and End) move the keyboard along the row, or the lifted tile.
    void handleMoveKey(int key) override;
    Verdict judge() override;
    bool showJudgement(TrainingHost &host) override;
    bool startNextAttempt() override { return false; }
    void resumeAnswer() override { }
    int attemptRow() const override { return 1; }
    int boardColumns() const override { return 1; }
    // The tile the keyboard is on.
    QRect typingArea() const override;
    void layOut(const PlayerLayout &layout) override;
    // The tiles keep the program's own face, whatever the exercise's.
    void setLetterFamily(const QString &) override { }
    void clear() override;

private:
    void buildTiles();
    void removeTiles();
    QFont tileFont() const;
    int tileTop() const;
    QList<int> tileWidths() const;
    void placeTiles(const QList<int> &lefts);
    void showKeyboardPlace();
    void nameTiles(const QList<bool> &misplaced = {});
    bool takesMoves() const;

    void pressTile(LetterTile *tile, QPoint at);
    void dragTile(QPoint at);
    void dropTile();
    void cancelDrag();

    const RunState &run;
    QRandomGenerator &random;
    QString basefont;
    QString tileRow;
    QList<LetterTile *> rowTiles;
    bool judged = false;
    int keyboardPlace = 0;
    bool lifted = false;

    // A drag with the mouse: the tile, the slot it would drop into, the grip point in the tile,
    // and every tile's left edge when the drag began.
    int draggedTile = -1;
    int dropSlot = -1;
    QPoint grip;
    QList<int> homes;
};
