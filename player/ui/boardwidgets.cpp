/*
 * Paints the letter cells, the gauges and the meter from values the widgets hold. The board and
 * the answer strip first set the letter font on their painter and then pass each cell to
 * paintLetterCell, which measures the letter in that font. The strip, gauge and meter ask for a
 * repaint when their content is set. BoardPaintBox instead reads the board by reference while
 * painting, so a change to the board, the cell size or the letter family shows only at the next
 * repaint.
 */
#include "boardwidgets.h"

#include "marking.h"
#include "showntext.h"

#include <QMouseEvent>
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

void setLetterFont(QPainter &painter, const QString &family, int cellSize)
{
    QFont font(family);
    // Half the cell size in points, but at least 1, as QFont refuses a size of 0: a cell of 30
    // gives 15, a cell of 1 would give 0.
    font.setPointSize(std::max(1, cellSize / 2));
    painter.setFont(font);
}

} // namespace

// The state says two things: above 10 the cell is pressed, and the last digit picks the mark, so n
// and n + 10 carry the same mark. The cell is taken as square; only its width is read.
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
    // These edges lie at l + s and t + s, one pixel outside the filled face: a 30 pixel cell at 0
    // fills 0 to 29 and has its edge at 30, in the gap before the next cell at 31.
    drawPolyline(painter, outerDark, {{l, t + s}, {l + s, t + s}, {l + s, t}});
    drawPolyline(painter, outerLight, {{l + s, t}, {l, t}, {l, t + s}});
    drawPolyline(painter, innerDark,
                 {{l + 1, t + s - 1}, {l + s - 1, t + s - 1}, {l + s - 1, t + 1}});
    drawPolyline(painter, innerLight, {{l + s - 1, t + 1}, {l + 1, t + 1}, {l + 1, t + s - 1}});

    if (state != EmptyWithCursor) {
        const QString text(letter);
        const QFontMetrics metrics = painter.fontMetrics();
        // Centred by hand from the font's measures: a letter 12 wide in a 30 pixel cell starts at
        // 15 - 6 = 9 from the left.
        const int x = l + s / 2 - metrics.horizontalAdvance(text) / 2;
        const int y = t + s / 2 - metrics.height() / 2;
        painter.setPen(letterColour);
        painter.drawText(QRect(x, y, metrics.horizontalAdvance(text) + 1, metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, text);
    }
    if (state == EmptyWithCursor || state == LetterWithCursor) {
        // The cursor is a bar low in the cell: with s = 30 it covers 3 to 27 across and 24 to 27
        // down, ends included.
        painter.fillRect(
            QRect(QPoint(l + s / 8, t + 8 * s / 10), QPoint(l + s - s / 8, t + 9 * s / 10)),
            Qt::red);
    }
    const unsigned char mark = state % 10;
    if (mark == Ring || mark == Square) {
        painter.setPen(QPen(Qt::yellow, 2));
        painter.setBrush(Qt::NoBrush);
        if (mark == Ring)
            painter.drawEllipse(QRect(QPoint(l + 3, t + 3), QPoint(l + s - 1, t + s - 1)));
        else
            painter.drawPolygon(QPolygon({QPoint(l + 3, t + 3), QPoint(l + 3, t + s - 2),
                                          QPoint(l + s - 2, t + s - 2), QPoint(l + s - 2, t + 3)}));
    }
}

BoardPaintBox::BoardPaintBox(const NormalBoard &board, QWidget *parent)
    : QWidget(parent)
    , board(board)
{ }

void BoardPaintBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    setLetterFont(painter, letterFamily, cellSize);
    for (int row = 1; row <= board.attemptsPerWord(); ++row) {
        for (int col = 1; col <= board.boardCols(); ++col) {
            const BoardCell &cell = board.cell(col, row);
            // Columns and rows count from 1 and each cell takes cellSize + 1 pixels: at size 30
            // the third column starts at 2 * 31 = 62.
            const QRect rect((col - 1) * (cellSize + 1), (row - 1) * (cellSize + 1), cellSize,
                             cellSize);
            paintLetterCell(painter, rect, cell.state, cell.letter, Qt::black);
        }
    }
}

void BoardPaintBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // The reverse of the sum in paintEvent: at size 30, x = 62 gives 62 / 31 + 1 = 3, while 61,
    // the gap pixel, still counts as column 2. The numbers are not held to the board's size here.
    emit cellPressed(at.x() / (cellSize + 1) + 1, at.y() / (cellSize + 1) + 1);
}

AnswerStrip::AnswerStrip(QWidget *parent)
    : QWidget(parent)
{ }

void AnswerStrip::setWord(const QString &word)
{
    answer = shownText(word, maxBoardCols);
    // A new word starts hidden, so setShownLetters has to come after setWord.
    shown = 0;
    update();
}

void AnswerStrip::setShownLetters(int count)
{
    // Held to the word's length, which keeps answer.at(i) in range when painting: 9 asked of a
    // five-letter word gives 5.
    shown = std::clamp(count, 0, int(answer.size()));
    update();
}

void AnswerStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    setLetterFont(painter, letterFamily, cellSize);
    for (int i = 0; i < shown; ++i) {
        const QRect rect(i * (cellSize + 1), 0, cellSize, cellSize);
        paintLetterCell(painter, rect, Plain, answer.at(i), QColor(0, 128, 0));
    }
}

VerticalGauge::VerticalGauge(const QColor &barColour, QWidget *parent)
    : QWidget(parent)
    , barColour(barColour)
{ }

void VerticalGauge::setProgress(int value)
{
    percent = std::clamp(value, 0, 100);
    update();
}

void VerticalGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // Whole pixels, rounded down and measured from the bottom: 33 percent of a height of 150 fills
    // 49. The figure is drawn last, so it stays on top of both bar and background.
    const int filled = height() * percent / 100;
    painter.fillRect(QRect(0, height() - filled, width(), filled), barColour);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, QString::number(percent) + QLatin1Char('%'));
}

MeterBar::MeterBar(QWidget *parent)
    : QWidget(parent)
{ }

void MeterBar::setReading(const MeterReading &reading)
{
    current = reading;
    update();
}

void MeterBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor background = current.colour == MeterColour::Red ? QColor(Qt::red)
        : current.colour == MeterColour::Yellow                  ? QColor(Qt::yellow)
                                                                 : silver;
    painter.fillRect(rect(), background);
    // The position is a percentage of the width, so 35 on a meter 200 wide paints 70 pixels over
    // the warning colour; the background shows only to the right of the bar.
    painter.fillRect(QRect(0, 0, width() * current.position / 100, height()), QColor(0, 0, 128));
}
