// The character picker's grid: 32 columns of 24 × 30 pixel cells with grid lines, one current
// cell moved by the arrow, page, Home and End keys. Enter and a double-click ask for the current
// cell to be accepted; other typed characters do nothing.
#pragma once

#include <QTableView>

class CharacterGridView : public QTableView
{
    Q_OBJECT

public:
    static constexpr int cellWidth = 24;
    static constexpr int cellHeight = 30;

    explicit CharacterGridView(QWidget *parent = nullptr);

    // The width that shows all columns beside the vertical scroll bar.
    int fullWidth() const;

signals:
    void acceptRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
