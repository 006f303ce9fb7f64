// Guess-letter training: the learner guesses the word letter by letter; each miss lets a little
// air out of the balloon, and the tenth loses the word.
#pragma once

#include "guessletters.h"
#include "trainingmodeview.h"

#include <QList>
#include <QObject>
#include <QString>

class BalloonClipView;
class LetterTile;
class QLabel;
class QWidget;
struct PlayerOptions;
struct RunState;

class GuessTrainingView : public QObject, public TrainingModeView
{
    Q_OBJECT

public:
    // The balloon panel is placed on parent, hidden until a word is shown; parent owns both.
    // The clips are read from dataDir; the tiles and the missed letters are written in basefont.
    GuessTrainingView(const RunState &run, const PlayerOptions &options, const QString &dataDir,
                      const QString &basefont, QWidget *parent);

    const GuessBoard &board() const { return guessBoard; }
    QWidget *boardPanel;
    BalloonClipView *balloon;
    QLabel *missedCaption;
    QLabel *missedLetters;
    // One per character of the word, in order.
    const QList<LetterTile *> &tiles() const { return letterTiles; }

    void startWord() override;
    void showBoard() override;
    void handleCharacter(QChar key, TrainingHost &host) override;
    void handleMoveKey(int key) override;
    // The word is neither complete nor judged: a key is a guess.
    bool takesGuesses() const { return !guessBoard.finished() && !guessBoard.judged(); }
    bool answerComplete() const override;
    Verdict judge() override;
    bool showJudgement(TrainingHost &host) override;
    // A word has one attempt, however many the exercise allows.
    bool startNextAttempt() override { return false; }
    // One judgement ends the word: there is no answer to take up again.
    void resumeAnswer() override { }
    int attemptRow() const override { return 1; }
    int boardColumns() const override { return 1; }
    // The first tile still hidden, or the row of tiles when none is.
    QRect typingArea() const override;
    void layOut(const PlayerLayout &layout) override;
    void setLetterFamily(const QString &family) override;
    void clear() override;

private:
    void removeTiles();
    void showTile(int position);
    void showMissedLetters();
    void layOutTiles();
    bool celebrate(TrainingHost &host);
    bool playClosingFrames(TrainingHost &host);

    const RunState &run;
    const PlayerOptions &options;
    const QString dataDir;
    const QString basefont;
    GuessBoard guessBoard;
    QList<LetterTile *> letterTiles;
};
