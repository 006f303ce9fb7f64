// Guess-letter training without a window: one word's hidden and revealed letters, the letters
// missed, and the balloon frame that counts the misses.
#pragma once

#include <QList>
#include <QString>

// The balloon clip: frame 1 at the start of a word, one frame on per miss, and the frames that
// close a lost word.
inline constexpr int firstBalloonFrame = 1;
inline constexpr int firstClosingFrame = 11;
inline constexpr int lastBalloonFrame = 14;
// The word is lost at the miss that goes past this many.
inline constexpr int allowedMisses = 9;

class GuessBoard
{
public:
    enum class Outcome {
        Ignored, // a control character, or a key after the word is finished
        AlreadyUsed, // shown already, or missed already: nothing happens
        Hit,
        Miss,
    };

    struct GuessResult
    {
        Outcome outcome = Outcome::Ignored;
        QList<int> revealed; // positions counted from 0, for a hit
    };

    void startWord(const QString &word);
    GuessResult guess(QChar key);

    // Closes the word for judging; false when it was judged already.
    bool closeForJudging();
    bool judged() const { return wasJudged; }

    qsizetype length() const { return upperWord.size(); }
    bool isRevealed(qsizetype position) const { return revealedAt.at(position); }
    // What the tile of a position shows: "_" while hidden, the upper-cased letter once found.
    QString caption(qsizetype position) const;
    // The missed characters in the order guessed, upper-cased, without separators.
    const QString &missed() const { return missedLetters; }
    int frame() const { return firstBalloonFrame + int(missedLetters.size()); }

    bool solved() const { return hiddenCount == 0; }
    bool finished() const { return solved() || missedLetters.size() > allowedMisses; }

private:
    bool isUsed(QChar upper) const;

    QString upperWord;
    QList<bool> revealedAt;
    qsizetype hiddenCount = 0;
    QString missedLetters;
    bool wasJudged = false;
};

// The clip file for the balloon panel's client height: the larger the panel, the larger the
// drawing, so that it is never scaled up much.
QString balloonClipFor(int panelClientHeight);
