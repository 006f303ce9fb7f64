#include "guesstrainingview.h"

#include "balloonclipview.h"
#include "lettertile.h"
#include "playerlayout.h"
#include "programfiles.h"
#include "runstate.h"

#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace {

// The balloon keeps its width whatever the panel's size; the tiles share what is left.
constexpr int balloonWidth = 191;
// Room for the longest exercise word. A longer word from a damaged file gets no more tiles than
// the panel can hold; its letters beyond them are still guessed.
constexpr qsizetype maxTiles = 25;
// A short word's tiles are as large as a six-letter word's, not larger.
constexpr int fewestTilePlaces = 6;
constexpr int missPauseMs = 500;
constexpr int celebrationPauseMs = 1000;
constexpr int applausePauseMs = 5000;
constexpr int closingFirstPauseMs = 200;
constexpr int closingFramePauseMs = 400;
const QColor maroon(128, 0, 0);

// How a screen reader says a character of the word or of the missed list.
QString spoken(QChar c)
{
    return c == u' ' ? QStringLiteral("mellanslag") : QString(c);
}

} // namespace

GuessTrainingView::GuessTrainingView(const RunState &run, const PlayerOptions &options,
                                     const QString &dataDir, const QString &basefont,
                                     QWidget *parent)
    : QObject(parent)
    , boardPanel(new QWidget(parent))
    , balloon(new BalloonClipView(boardPanel))
    , missedCaption(new QLabel(QStringLiteral("Missade bokstäver:"), boardPanel))
    , missedLetters(new QLabel(boardPanel))
    , run(run)
    , options(options)
    , dataDir(dataDir)
    , basefont(basefont)
{
    // Made first, the balloon lies under the tiles and labels where a long word reaches it.
    // The panel stands out from the window's teal in the desktop's own colour; the colour is
    // set role by role, as a palette taken whole would give way to the window's.
    QPalette panelPalette = boardPanel->palette();
    panelPalette.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
    panelPalette.setColor(QPalette::WindowText,
                          QGuiApplication::palette().color(QPalette::WindowText));
    boardPanel->setPalette(panelPalette);
    boardPanel->setAutoFillBackground(true);
    boardPanel->hide();

    // The caption stands beside the tiles and the missed letters, in their face.
    missedCaption->setFont(QFont(basefont));
    QFont missedFont(basefont);
    missedFont.setBold(true);
    missedLetters->setFont(missedFont);
    QPalette missedPalette = missedLetters->palette();
    missedPalette.setColor(QPalette::WindowText, maroon);
    missedLetters->setPalette(missedPalette);
    showMissedLetters();
}

void GuessTrainingView::startWord()
{
    guessBoard.startWord(run.currentRecord.word);
}

void GuessTrainingView::showBoard()
{
    removeTiles();
    const qsizetype count = std::min(guessBoard.length(), maxTiles);
    for (qsizetype position = 0; position < count; ++position) {
        auto *tile =
            new LetterTile(guessBoard.caption(position).at(0), boardPanel->font(), boardPanel);
        tile->setDraggable(false);
        letterTiles << tile;
        showTile(int(position));
        tile->show();
    }
    showMissedLetters();
    balloon->setFrame(firstBalloonFrame);
    balloon->show();
    layOutTiles();
    boardPanel->show();
}

void GuessTrainingView::handleCharacter(QChar key, TrainingHost &host)
{
    const GuessBoard::GuessResult result = guessBoard.guess(key);
    switch (result.outcome) {
    case GuessBoard::Outcome::Ignored:
    case GuessBoard::Outcome::AlreadyUsed:
        return;
    case GuessBoard::Outcome::Hit:
        for (int position : result.revealed) {
            showTile(position);
            // The cue restarts at each place, so one sound is heard however many were found.
            host.playCue(QStringLiteral("Pling.wav"));
        }
        // A letter is wider than "_": the row is centred again.
        layOutTiles();
        break;
    case GuessBoard::Outcome::Miss:
        showMissedLetters();
        if (!host.pause(missPauseMs))
            return;
        balloon->setFrame(guessBoard.frame());
        host.playCue(QStringLiteral("Bang.wav"));
        if (!host.pause(missPauseMs))
            return;
        break;
    }
    if (guessBoard.finished())
        host.judgeSoon();
}

QRect GuessTrainingView::typingArea() const
{
    QRect row;
    for (qsizetype position = 0; position < letterTiles.size(); ++position) {
        const QRect tile = letterTiles.at(position)->geometry();
        if (!guessBoard.isRevealed(position))
            return tile.translated(boardPanel->pos());
        row |= tile;
    }
    return (row.isNull() ? boardPanel->rect() : row).translated(boardPanel->pos());
}

void GuessTrainingView::handleMoveKey(int)
{
    // The tiles have no cursor to move.
}

bool GuessTrainingView::answerComplete() const
{
    return guessBoard.finished() && !guessBoard.judged();
}

TrainingModeView::Verdict GuessTrainingView::judge()
{
    if (!guessBoard.closeForJudging())
        return Verdict::NotJudged;
    return guessBoard.solved() ? Verdict::Solved : Verdict::Missed;
}

bool GuessTrainingView::showJudgement(TrainingHost &host)
{
    return guessBoard.solved() ? celebrate(host) : playClosingFrames(host);
}

// With animations on, the gauges that rise at the end of the word are celebration enough;
// without them the applause takes their place.
bool GuessTrainingView::celebrate(TrainingHost &host)
{
    if (options.animate)
        return host.pause(celebrationPauseMs);
    host.playCue(QStringLiteral("Applaud.wav"));
    return host.pause(applausePauseMs);
}

// The balloon bursts and the child floats down, whatever frame the word had reached.
bool GuessTrainingView::playClosingFrames(TrainingHost &host)
{
    if (!host.pause(closingFirstPauseMs))
        return false;
    for (int frame = firstClosingFrame; frame <= lastBalloonFrame; ++frame) {
        balloon->setFrame(frame);
        if (!host.pause(closingFramePauseMs))
            return false;
    }
    balloon->hide();
    return true;
}

void GuessTrainingView::layOut(const PlayerLayout &layout)
{
    boardPanel->setGeometry(layout.balloonPanel);
    const int height = boardPanel->height();
    balloon->setGeometry(boardPanel->width() - balloonWidth, 0, balloonWidth, height);
    balloon->setClipFile(QDir(dataDir).filePath(balloonClipFor(height)));
    for (QLabel *label : {missedCaption, missedLetters}) {
        QFont font = label->font();
        font.setPointSize(std::max(1, layout.labelPointSize));
        label->setFont(font);
        label->adjustSize();
    }
    missedCaption->move(layout.missedCaption);
    missedLetters->move(layout.missedLetters);
    layOutTiles();
}

// Tile i (counting from 1) is centred i letter pitches from the panel's left edge, the pitch
// being a "W" and a quarter, so that the row stays even whatever letters it holds.
void GuessTrainingView::layOutTiles()
{
    if (letterTiles.isEmpty())
        return;
    // A place for each tile and one at either end.
    const int places = int(std::max<qsizetype>(letterTiles.size(), fewestTilePlaces)) + 2;
    const int fontHeight = std::max(
        1, std::min((boardPanel->width() - balloonWidth) / places, boardPanel->height() / 3));
    QFont font(basefont);
    font.setPixelSize(fontHeight);
    const int pitch = QFontMetrics(font).horizontalAdvance(u'W') * 5 / 4;
    const int top = boardPanel->height() / 3 - fontHeight;
    for (qsizetype i = 0; i < letterTiles.size(); ++i) {
        LetterTile *tile = letterTiles.at(i);
        tile->setTileFont(font);
        tile->move(int(i + 1) * pitch - tile->width() / 2, top);
    }
}

// The tiles stay in the program's own face whatever the exercise names: it is the face their
// pitch is measured in, and one known to hold "_" and every upper-case letter.
void GuessTrainingView::setLetterFamily(const QString &) { }

void GuessTrainingView::clear()
{
    boardPanel->hide();
    removeTiles();
}

void GuessTrainingView::removeTiles()
{
    qDeleteAll(letterTiles);
    letterTiles.clear();
}

void GuessTrainingView::showTile(int position)
{
    if (position >= letterTiles.size())
        return;
    LetterTile *tile = letterTiles.at(position);
    const QChar caption = guessBoard.caption(position).at(0);
    tile->setCaption(caption);
    const QString letter = guessBoard.isRevealed(position)
        ? spoken(caption)
        : QStringLiteral("dold");
    tile->setAccessibleName(
        QStringLiteral("Bokstav %1: %2").arg(QString::number(position + 1), letter));
}

void GuessTrainingView::showMissedLetters()
{
    const QString &missed = guessBoard.missed();
    missedLetters->setText(missed);
    missedLetters->adjustSize();
    QStringList said;
    for (QChar c : missed)
        said << spoken(c);
    missedLetters->setAccessibleName(
        QStringLiteral("Missade bokstäver: %1")
            .arg(said.isEmpty() ? QStringLiteral("inga") : said.join(QStringLiteral(", "))));
}
