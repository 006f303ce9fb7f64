// A letter tile of arrange-letters training: one character on a transparent ground, sized to
// it, that the mouse can drag. It shows whether it is being moved, whether it stood in the wrong
// place when the answer was judged, and whether the keyboard is on it.
#pragma once

#include <QWidget>

class LetterTile : public QWidget
{
    Q_OBJECT

public:
    enum class Look { Resting, Moving, Misplaced };

    LetterTile(QChar caption, const QFont &font, QWidget *parent);

    QChar caption() const { return shown; }
    void setLook(Look look);
    Look look() const { return currentLook; }
    // The keyboard's place in the row: a frame around the tile.
    void setKeyboardMark(bool on);
    bool hasKeyboardMark() const { return keyboardMark; }
    // Sizes the tile to its caption in a new font.
    void setTileFont(const QFont &font);

signals:
    // Positions in the tile's own coordinates.
    void pressed(QPoint at);
    void dragged(QPoint at);
    void released();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QChar shown;
    Look currentLook = Look::Resting;
    bool keyboardMark = false;
};
