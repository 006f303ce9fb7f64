// The board of normal training as a model: the attempt typed on each row, the marks of judged
// rows, the typing cursor, and the cells as they were last drawn. Every edit redraws exactly the
// cells it touches, so the window only paints what this model holds.
#pragma once

#include "marking.h"

#include <QString>

#include <array>

inline constexpr int maxAttemptRows = 5;

// How a cell is drawn.
enum CellState : unsigned char {
    EmptyWithCursor = 1,
    LetterWithCursor = 2,
    Plain = 3,
    Ring = 4, // the letter occurs elsewhere in the word
    Square = 5, // the right letter in the right place
    PressedPlain = 13,
    PressedRing = 14,
    PressedSquare = 15,
};

struct BoardCell
{
    unsigned char state = Plain;
    QChar letter = QLatin1Char(' ');
    bool operator==(const BoardCell &) const = default;
};

class NormalBoard
{
public:
    // A new word: every row empty and unjudged, the cursor on row 1.
    void startWord(int boardCols, int attemptsPerWord, int cursorCol, const QString &firstRow);

    // Draws every row of the board, and the cursor cell empty with the cursor bar.
    void drawBoard();
    // Draws one cell; nothing once the run has ended.
    void ordbox(int col, int row, unsigned char state, QChar letter);

    // The editing keys; each returns after redrawing what changed.
    void typeCharacter(QChar character, bool allCapitals);
    void backspace(bool wordSolved);
    enum class Move { Delete, End, Home, Left, Right };
    void navigate(Move move, bool wordSolved);
    // A click on cell (col, row): moves the cursor there when it is on the current row and not
    // more than one column past its text. Returns whether it moved.
    bool click(int col, int row);

    // Enter: the cursor cell as plain, then the row without its trailing spaces.
    void endAttemptEntry();
    // The next row after a failed attempt; with a first letter shown it stands in column 1.
    void startNextAttempt(const QString &firstLetter);
    void drawCursorCell();
    void drawCursorCellPlain();

    void setRowMarks(int row, const Mapsvar &marks) { marks_[row - 1] = marks; }
    void setEnded(bool ended) { ended_ = ended; }

    int attemptRow() const { return attemptRow_; }
    int cursorCol() const { return cursorCol_; }
    int boardCols() const { return boardCols_; }
    int attemptsPerWord() const { return attempts_; }
    const QString &row(int row) const { return rows_[row - 1]; }
    const Mapsvar &rowMarks(int row) const { return marks_[row - 1]; }
    const BoardCell &cell(int col, int row) const { return cells_[row - 1][col - 1]; }
    // The character at a column of a row, or a space past its end.
    QChar letterAt(int row, int col) const;

private:
    QString &currentRow() { return rows_[attemptRow_ - 1]; }
    void redrawRowPlain(int row);

    std::array<QString, maxAttemptRows> rows_;
    std::array<Mapsvar, maxAttemptRows> marks_{};
    std::array<std::array<BoardCell, maxBoardCols>, maxAttemptRows> cells_{};
    int attemptRow_ = 1;
    int cursorCol_ = 1;
    int boardCols_ = 1;
    int attempts_ = 1;
    bool ended_ = false;
};
