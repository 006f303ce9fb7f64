/*
 * Takes the learner's attempts at the current word on letterBoard and has each one marked against
 * the word. For each attempt judge() must come first, since it stores the marks that
 * showJudgement() reads back from the board; startNextAttempt() then moves on while attempts
 * remain. The run's state is only read here, and boardView paints letterBoard by reference.
 */
#include "normaltrainingview.h"

#include "codepage.h"
#include "normalboardwidget.h"
#include "playerlayout.h"
#include "runstate.h"

#include <QHash>

#include <algorithm>

namespace {

constexpr QChar backspaceKey(8);

// What an exercise word can hold: the printable characters of Windows-1252.
bool isTypeable(QChar key)
{
    return key.unicode() >= 32 && key.unicode() != 127 && codepage::holdsCharacter(key);
}

} // namespace

// boardView is initialised before letterBoard, in the order of the members. That works because the
// widget's constructor only keeps the reference and does not read the board.
NormalTrainingView::NormalTrainingView(const RunState &run, QWidget *parent)
    : QObject(parent)
    , boardView(new NormalBoardWidget(letterBoard, parent))
    , run(run)
{
    boardView->hide();
    connect(boardView, &NormalBoardWidget::cellPressed, this, &NormalTrainingView::pressCell);
}

QString NormalTrainingView::firstLetterShown() const
{
    return run.settings.showFirst ? run.currentRecord.word.left(1) : QString();
}

void NormalTrainingView::startWord()
{
    const QString &word = run.currentRecord.word;
    // Without the word's length the board is as wide as the exercise's longest word and one.
    const int cols = run.settings.showLength ? int(word.size()) : run.exercise.longestWord + 1;
    // If the length is hidden and the longest word has 9 letters, the board gets 10 columns
    // whatever the current word is. The clamp keeps an empty word at 1 column and a long one at
    // maxBoardCols.
    letterBoard.startWord(std::clamp(cols, 1, maxBoardCols), run.settings.attemptsPerWord,
                          run.settings.showFirst ? 2 : 1, firstLetterShown());
}

void NormalTrainingView::showBoard()
{
    letterBoard.drawBoard();
    boardView->show();
    boardView->update();
}

void NormalTrainingView::handleCharacter(QChar key, TrainingHost &)
{
    if (key == backspaceKey)
        letterBoard.backspace(run.wordSolved);
    else if (isTypeable(key))
        letterBoard.typeCharacter(key, run.settings.allCapitals);
    boardView->update();
}

void NormalTrainingView::handleMoveKey(int key)
{
    static const QHash<int, NormalBoard::Move> moves = {{Qt::Key_Delete, NormalBoard::Move::Delete},
                                                        {Qt::Key_End, NormalBoard::Move::End},
                                                        {Qt::Key_Home, NormalBoard::Move::Home},
                                                        {Qt::Key_Left, NormalBoard::Move::Left},
                                                        {Qt::Key_Right, NormalBoard::Move::Right}};
    const auto move = moves.constFind(key);
    if (move == moves.constEnd())
        return;
    letterBoard.navigate(*move, run.wordSolved);
    boardView->update();
}

TrainingModeView::Verdict NormalTrainingView::judge()
{
    letterBoard.endAttemptEntry();
    // The cursor is gone from the board; an empty attempt has no reveal that would show it.
    boardView->update();
    const int row = letterBoard.attemptRow();
    // An attempt row past the allowed number is not compared with the word, and no marks are
    // stored for it.
    if (row > run.settings.attemptsPerWord)
        return Verdict::NotJudged;
    const Judgement judgement = markAttempt(letterBoard.row(row), run.currentRecord.word);
    letterBoard.setRowMarks(row, judgement.marks);
    return judgement.solved ? Verdict::Solved : Verdict::Missed;
}

// Presses each cell of the judged row in turn with its cue, then lets it up with its mark.
bool NormalTrainingView::showJudgement(TrainingHost &host)
{
    const int row = letterBoard.attemptRow();
    const QString attempt = letterBoard.row(row);
    const Mapsvar marks = letterBoard.rowMarks(row);
    const int pause = revealPauseMs(int(attempt.size()));
    // Columns count from 1 but marks and letters from 0, so column 1 takes marks[0]. Letters
    // beyond maxBoardCols are not revealed, and an empty attempt skips the loop and counts as
    // shown.
    for (int col = 1; col <= std::min<int>(attempt.size(), maxBoardCols); ++col) {
        const unsigned char mark = marks[col - 1];
        const QChar letter = attempt.at(col - 1);
        // The cell's state is a base plus the mark, PressedPlain during the cue and Plain after
        // it, so both groups of states must follow the order of the marks.
        letterBoard.ordbox(col, row, PressedPlain + mark, letter);
        boardView->update();
        host.playCue(mark == RightPlace ? QStringLiteral("Pling.wav")
                                        : QStringLiteral("Klick.wav"));
        // When the pause reports false the reveal breaks off, with this cell still pressed, and
        // the caller learns of it from the result.
        if (!host.pause(pause))
            return false;
        letterBoard.ordbox(col, row, Plain + mark, letter);
        boardView->update();
    }
    return true;
}

bool NormalTrainingView::startNextAttempt()
{
    // With 5 attempts per word, row 4 still moves on; at row 5 the board is left as it is.
    if (letterBoard.attemptRow() >= run.settings.attemptsPerWord)
        return false;
    letterBoard.startNextAttempt(firstLetterShown());
    return true;
}

void NormalTrainingView::resumeAnswer()
{
    letterBoard.drawCursorCell();
    boardView->update();
}

QRect NormalTrainingView::typingArea() const
{
    // cellRect() counts from the board widget's corner; adding the widget's position gives
    // coordinates in its parent.
    const QRect cell = boardView->cellRect(letterBoard.cursorCol(), letterBoard.attemptRow());
    return cell.translated(boardView->pos());
}

void NormalTrainingView::layOut(const PlayerLayout &layout)
{
    boardView->setCellSize(layout.cellSize);
    boardView->setGeometry(layout.board);
}

void NormalTrainingView::setLetterFamily(const QString &family)
{
    boardView->setLetterFamily(family);
}

void NormalTrainingView::clear()
{
    letterBoard.setEnded(true);
    boardView->hide();
}

void NormalTrainingView::pressCell(int col, int row)
{
    // Clicks reach the board only during a run, and it is repainted only when click() returns
    // true.
    if (!run.running)
        return;
    if (letterBoard.click(col, row))
        boardView->update();
}
