/*
 * Draws one letter cell in layers, each over the last: silver face, bevelled edges, letter, cursor
 * bar, then ring or square. setLetterFont must have been called on the same painter first, since
 * the letter is measured and drawn in the font the painter holds. The painter's pen, and for a
 * marked cell its brush, are left changed for the caller.
 */
#include "lettercell.h"

#include "normalboard.h"

#include <QPainter>

#include <algorithm>

namespace {

const QColor silver(192, 192, 192);
const QColor grey(128, 128, 128);

void drawPolyline(QPainter &painter, const QColor &colour, std::initializer_list<QPoint> points)
{
    painter.setPen(QPen(colour, 1));
    const QList<QPoint> list(points);
    painter.drawPolyline(list.data(), int(list.size()));
}

} // namespace

void setLetterFont(QPainter &painter, const QString &family, int cellSize)
{
    QFont font(family);
    font.setPointSize(std::max(1, cellSize / 2));
    painter.setFont(font);
}

void paintLetterCell(QPainter &painter, const QRect &cell, unsigned char state, QChar letter,
                     const QColor &letterColour)
{
    const int l = cell.left();
    const int t = cell.top();
    const int s = cell.width();
    painter.fillRect(QRect(l, t, s, s), silver);

    // A raised cell has its light edges top left; a pressed one the other way round.
    const bool pressed = state > 10;
    const QColor outerDark = pressed ? Qt::white : Qt::black;
    const QColor outerLight = pressed ? Qt::black : Qt::white;
    const QColor innerDark = pressed ? Qt::white : grey;
    const QColor innerLight = pressed ? grey : Qt::white;
    drawPolyline(painter, outerDark, {{l, t + s}, {l + s, t + s}, {l + s, t}});
    drawPolyline(painter, outerLight, {{l + s, t}, {l, t}, {l, t + s}});
    // The inner edges run one pixel inside the outer ones: with s = 20 the outer lie at 0 and 20,
    // the inner at 1 and 19.
    drawPolyline(painter, innerDark,
                 {{l + 1, t + s - 1}, {l + s - 1, t + s - 1}, {l + s - 1, t + 1}});
    drawPolyline(painter, innerLight, {{l + s - 1, t + 1}, {l + 1, t + 1}, {l + 1, t + s - 1}});

    // Only this state leaves the letter out; a cell with both letter and cursor gets the bar below
    // as well.
    if (state != EmptyWithCursor) {
        const QString text(letter);
        const QFontMetrics metrics = painter.fontMetrics();
        const int x = l + s / 2 - metrics.horizontalAdvance(text) / 2;
        const int y = t + s / 2 - metrics.height() / 2;
        painter.setPen(letterColour);
        painter.drawText(QRect(x, y, metrics.horizontalAdvance(text) + 1, metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, text);
    }
    if (state == EmptyWithCursor || state == LetterWithCursor) {
        painter.fillRect(
            QRect(QPoint(l + s / 8, t + 8 * s / 10), QPoint(l + s - s / 8, t + 9 * s / 10)),
            Qt::red);
    }
    // Dropping the tens lets a raised and a pressed cell share the same mark.
    const unsigned char mark = state % 10;
    if (mark == Ring || mark == Square) {
        painter.setPen(QPen(Qt::yellow, 2));
        // With no brush the mark is only an outline, and the letter already drawn shows through
        // it.
        painter.setBrush(Qt::NoBrush);
        if (mark == Ring)
            painter.drawEllipse(QRect(QPoint(l + 3, t + 3), QPoint(l + s - 1, t + s - 1)));
        else
            painter.drawPolygon(QPolygon({QPoint(l + 3, t + 3), QPoint(l + 3, t + s - 2),
                                          QPoint(l + s - 2, t + s - 2), QPoint(l + s - 2, t + 3)}));
    }
}
