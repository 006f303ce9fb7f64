// The player's painted controls: the letter board of normal training, the strip that shows the
// right answer, the vertical count gauges and the time-pressure meter.
#pragma once

#include "normalboard.h"
#include "timepressure.h"

#include <QWidget>

// Draws the cells of a NormalBoard, S by S pixels with one pixel of background between them.
class BoardPaintBox : public QWidget
{
    Q_OBJECT

public:
    BoardPaintBox(const NormalBoard &board, QWidget *parent = nullptr);
    void setCellSize(int size) { cellSize = size; }
    void setLetterFamily(const QString &family) { letterFamily = family; }

signals:
    void cellPressed(int col, int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    const NormalBoard &board;
    int cellSize = 30;
    QString letterFamily;
};

// One raised letter cell, as the board and the answer strip draw it.
void paintLetterCell(class QPainter &painter, const QRect &cell, unsigned char state, QChar letter,
                     const QColor &letterColour);

// The right answer, one raised cell per letter, drawn up to shownLetters. It has as many cells
// as the board: a longer word (from a hand-made file) shows its start and "…" in the last cell.
class AnswerStrip : public QWidget
{
    Q_OBJECT

public:
    explicit AnswerStrip(QWidget *parent = nullptr);
    void setWord(const QString &word);
    void setShownLetters(int count);
    void setCellSize(int size) { cellSize = size; }
    void setLetterFamily(const QString &family) { letterFamily = family; }
    // The word as the strip shows it, one character per cell.
    const QString &word() const { return answer; }
    int shownLetters() const { return shown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString answer;
    int shown = 0;
    int cellSize = 30;
    QString letterFamily;
};

// A vertical bar of 0..100 percent on black, with its percentage written across it.
class VerticalGauge : public QWidget
{
    Q_OBJECT

public:
    VerticalGauge(const QColor &barColour, QWidget *parent = nullptr);
    void setProgress(int percent);
    int progress() const { return percent; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor barColour;
    int percent = 0;
};

// The time-pressure meter: fills from the left, its background turns yellow and then red.
class MeterBar : public QWidget
{
    Q_OBJECT

public:
    explicit MeterBar(QWidget *parent = nullptr);
    void setReading(const MeterReading &reading);
    const MeterReading &reading() const { return current; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MeterReading current;
};
