// The seam between the player window and a training mode. The window runs what every mode
// shares: the clue, the word's sound and picture, the gauges, the clock, time pressure and the
// end-of-word flow. A mode owns its board on the screen, takes the learner's keys and judges
// the answer.
#pragma once

class QChar;
class QRect;
class QString;
struct PlayerLayout;

// What a mode may ask of the window while it shows a judgement.
class TrainingHost
{
public:
    // Plays a feedback cue of the working folder ("Pling.wav").
    virtual void playCue(const QString &name) = 0;
    // Waits while the window goes on; false when the run ended or the window closed meanwhile,
    // and then the mode must return at once.
    virtual bool pause(int ms) = 0;
    // The answer is complete without the learner's Enter: the window judges it shortly, as if
    // "Testa ordet" had been pressed.
    virtual void judgeSoon() = 0;

protected:
    ~TrainingHost() = default;
};

class TrainingModeView
{
public:
    enum class Verdict { NotJudged, Solved, Missed };

    virtual ~TrainingModeView() = default;

    // Sets the board up for the run's current word; the window lays out before it is shown.
    virtual void startWord() = 0;
    virtual void showBoard() = 0;

    // A typed character other than Enter, while a word is on the board and no key is handled.
    // A mode may play cues and pause through the host meanwhile.
    virtual void handleCharacter(QChar key, TrainingHost &host) = 0;
    // Delete, Home, End, Left or Right (a Qt key code), on the same terms.
    virtual void handleMoveKey(int key) = 0;

    // Whether the answer is complete before the learner has typed anything (a word of spaces
    // alone leaves nothing to guess); the window then judges it by itself.
    virtual bool answerComplete() const { return false; }

    // Enter: closes the answer as it stands and marks it.
    virtual Verdict judge() = 0;
    // Shows the marks of the judged answer; false when the wait was cut short.
    virtual bool showJudgement(TrainingHost &host) = 0;
    // After a missed answer: the board takes the next attempt, or false when none is left.
    virtual bool startNextAttempt() = 0;
    // After an Enter that left the word unsolved on the board: the board takes answers again.
    virtual void resumeAnswer() = 0;

    // The attempt being answered, counting from 1.
    virtual int attemptRow() const = 0;
    // The board's width in letter cells, which the window layout depends on.
    virtual int boardColumns() const = 0;
    // Where the next typed letter lands, in the coordinates of the board's parent: an input
    // method puts its candidate window beside it.
    virtual QRect typingArea() const = 0;

    virtual void layOut(const PlayerLayout &layout) = 0;
    virtual void setLetterFamily(const QString &family) = 0;
    // The run is over: the board is hidden and draws nothing more.
    virtual void clear() = 0;
};
