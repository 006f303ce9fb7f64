// One raised letter cell as the board of normal training and the answer strip draw it.
#pragma once

#include <QChar>
#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

// A cell of cell.width() pixels square in a state of the board (CellState).
void paintLetterCell(QPainter &painter, const QRect &cell, unsigned char state, QChar letter,
                     const QColor &letterColour);

// The letters' font: the family at half the cell size.
void setLetterFont(QPainter &painter, const QString &family, int cellSize);
