/*
 * Keeps the attempts at one word as text and, beside it, a grid of cells as last drawn. The
 * editing methods change the current row's text and the cursor, then repaint through ordbox, the
 * only writer of that grid. Starting a word resets the text but paints nothing, so drawBoard has
 * to follow. Rows and columns count from 1 and are shifted to 0 only at the arrays.
 */
#include "normalboard.h"

#include "textcase.h"

#include <algorithm>

void NormalBoard::startWord(int boardCols, int attemptsPerWord, int cursorCol,
                            const QString &firstRow)
{
    boardCols_ = std::clamp(boardCols, 1, maxBoardCols);
    attempts_ = std::clamp(attemptsPerWord, 1, maxAttemptRows);
    attemptRow_ = 1;
    // Relies on boardCols_ being clamped first: its minimum of 1 keeps this range valid. A cursor
    // of 9 on a 6-column board lands on 6.
    cursorCol_ = std::clamp(cursorCol, 1, boardCols_);
    rows_.fill(QString());
    rows_[0] = firstRow.left(boardCols_);
    marks_ = {};
    ended_ = false;
}

QChar NormalBoard::letterAt(int row, int col) const
{
    const QString &text = rows_[row - 1];
    return col >= 1 && col <= text.size() ? text[col - 1] : QLatin1Char(' ');
}

void NormalBoard::ordbox(int col, int row, unsigned char state, QChar letter)
{
    // Guards the array bounds, not the current board: a column past boardCols_ but within
    // maxBoardCols is still stored.
    if (ended_ || col < 1 || col > maxBoardCols || row < 1 || row > maxAttemptRows)
        return;
    cells_[row - 1][col - 1] = {state, letter.unicode() == 0 ? QLatin1Char(' ') : letter};
}

void NormalBoard::drawBoard()
{
    for (int col = 1; col <= boardCols_; ++col) {
        for (int row = 1; row <= attempts_; ++row) {
            // Columns past the text are drawn plain whatever their mark. Elsewhere the mark is
            // added to Plain (3), so 1 gives Ring (4) and 2 gives Square (5).
            if (col > rows_[row - 1].size())
                ordbox(col, row, Plain, QLatin1Char(' '));
            else
                ordbox(col, row, Plain + marks_[row - 1][col - 1], rows_[row - 1][col - 1]);
        }
    }
    // Has to follow the loop, which has just painted this same cell.
    ordbox(cursorCol_, attemptRow_, EmptyWithCursor, QLatin1Char(' '));
}

void NormalBoard::drawCursorCell()
{
    ordbox(cursorCol_, attemptRow_, LetterWithCursor, letterAt(attemptRow_, cursorCol_));
}

void NormalBoard::drawCursorCellPlain()
{
    ordbox(cursorCol_, attemptRow_, Plain, letterAt(attemptRow_, cursorCol_));
}

void NormalBoard::redrawRowPlain(int row)
{
    for (int col = 1; col <= boardCols_; ++col)
        ordbox(col, row, Plain, letterAt(row, col));
}

void NormalBoard::typeCharacter(QChar character, bool allCapitals)
{
    QString &text = currentRow();
    // The cursor stands at most one column past the text, so this adds at most one space.
    while (text.size() < cursorCol_ && cursorCol_ <= boardCols_)
        text.append(QLatin1Char(' '));
    const QChar letter = allCapitals ? upperSameLength(QString(character)).at(0) : character;
    text[cursorCol_ - 1] = letter;
    // Painted before the cursor moves on. In the last column the cursor stays, so the next
    // character replaces this one.
    ordbox(cursorCol_, attemptRow_, Plain, letter);
    if (cursorCol_ < boardCols_)
        ++cursorCol_;
    drawCursorCell();
}

void NormalBoard::backspace(bool wordSolved)
{
    drawCursorCellPlain();
    if (cursorCol_ > 1) {
        QString &text = currentRow();
        // With "ABCD" and the cursor on 4, index 2 goes, leaving "ABD" and the cursor on 3. The
        // later letters shift left, hence the redraw of the whole row.
        if (cursorCol_ - 2 < text.size())
            text.remove(cursorCol_ - 2, 1);
        --cursorCol_;
        redrawRowPlain(attemptRow_);
    }
    if (!wordSolved)
        drawCursorCell();
}

void NormalBoard::navigate(Move move, bool wordSolved)
{
    drawCursorCellPlain();
    QString &text = currentRow();
    const int col = cursorCol_;
    const bool hasRowAbove = attemptRow_ >= 2;
    auto letterAbove = [&] { return letterAt(attemptRow_ - 1, col); };

    switch (move) {
    case Move::Delete:
        if (col <= text.size()) {
            text.remove(col - 1, 1);
            if (text.isEmpty())
                text = QStringLiteral(" ");
        }
        redrawRowPlain(attemptRow_);
        break;
    case Move::End:
        // Pads while moving, so the text ends at most one column short of the cursor: "AB" on 5
        // columns becomes "AB" plus two spaces, with the cursor on 5.
        while (cursorCol_ < boardCols_) {
            if (text.size() < cursorCol_)
                text.append(QLatin1Char(' '));
            ++cursorCol_;
        }
        break;
    case Move::Home:
        cursorCol_ = 1;
        break;
    case Move::Left:
        if (cursorCol_ > 1)
            --cursorCol_;
        break;
    case Move::Right:
        if (col < boardCols_) {
            cursorCol_ = col + 1;
            if (hasRowAbove && text.size() <= col) {
                // Copies the previous attempt letter by letter.
                while (text.size() < col - 1)
                    text.append(QLatin1Char(' '));
                text.append(letterAbove());
                ordbox(col, attemptRow_, Plain, letterAt(attemptRow_, col));
            } else if (!hasRowAbove && text.size() < col) {
                text.append(QLatin1Char(' '));
            }
        } else if (hasRowAbove && text.size() < col) {
            while (text.size() < col - 1)
                text.append(QLatin1Char(' '));
            text.append(letterAbove());
        }
        break;
    }
    if (!wordSolved)
        drawCursorCell();
}

bool NormalBoard::click(int col, int row)
{
    // With "AB" typed, columns 1 to 3 are accepted if the board is that wide.
    if (row != attemptRow_ || col < 1 || col > boardCols_ || col > currentRow().size() + 1)
        return false;
    drawCursorCellPlain();
    cursorCol_ = col;
    drawCursorCell();
    return true;
}

void NormalBoard::endAttemptEntry()
{
    drawCursorCellPlain();
    QString &text = currentRow();
    // Drops the padding that cursor moves added; a row of spaces only becomes empty.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
}

void NormalBoard::startNextAttempt(const QString &firstLetter)
{
    // Stops at attempts_, which startWord keeps within the arrays.
    if (attemptRow_ < attempts_)
        ++attemptRow_;
    currentRow() = firstLetter.left(boardCols_);
    // Column 2 follows the given letter, but a one-column board holds the cursor at 1. The cursor
    // itself is not drawn here.
    cursorCol_ = std::min(firstLetter.isEmpty() ? 1 : 2, boardCols_);
    if (!firstLetter.isEmpty())
        ordbox(1, attemptRow_, Plain, firstLetter.at(0));
}
