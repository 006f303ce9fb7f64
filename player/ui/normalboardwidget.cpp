/*
 * Paints the cells of a board and turns a mouse press into a column and row counted from 1. The
 * board is held by reference and read at each paint, so whoever changes it must call update().
 */
#include "normalboardwidget.h"

#include "lettercell.h"

#include <QMouseEvent>
#include <QPainter>

NormalBoardWidget::NormalBoardWidget(const NormalBoard &board, QWidget *parent)
    : QWidget(parent)
    , board(board)
{ }

QRect NormalBoardWidget::cellRect(int col, int row) const
{
    return QRect((col - 1) * (cellSize + 1), (row - 1) * (cellSize + 1), cellSize, cellSize);
}

void NormalBoardWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    setLetterFont(painter, letterFamily, cellSize);
    for (int row = 1; row <= board.attemptsPerWord(); ++row) {
        for (int col = 1; col <= board.boardCols(); ++col) {
            const BoardCell &cell = board.cell(col, row);
            paintLetterCell(painter, cellRect(col, row), cell.state, cell.letter, Qt::black);
        }
    }
}

void NormalBoardWidget::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // The gap belongs to the cell before it: at size 30, x = 30 gives column 1 and x = 31 column
    // 2. Presses beyond the last cell are reported too.
    emit cellPressed(at.x() / (cellSize + 1) + 1, at.y() / (cellSize + 1) + 1);
}
