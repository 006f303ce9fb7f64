// The letter board of normal training on the screen.
#pragma once

#include "normalboard.h"

#include <QWidget>

// Draws the cells of a NormalBoard, S by S pixels with one pixel of background between them.
class NormalBoardWidget : public QWidget
{
    Q_OBJECT

public:
    NormalBoardWidget(const NormalBoard &board, QWidget *parent = nullptr);
    void setCellSize(int size) { cellSize = size; }
    void setLetterFamily(const QString &family) { letterFamily = family; }
    // The cell at col, row (counting from 1), in the widget's coordinates.
    QRect cellRect(int col, int row) const;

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
