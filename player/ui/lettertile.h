// A letter tile of the two letter modes: one character on a transparent ground, sized to it.
// In arrange-letters the mouse drags it, and it shows whether it is being moved, whether it stood
// in the wrong place when the answer was judged, and whether the keyboard is on it; in
// guess-letter it stands still and turns from "_" to its letter when the letter is found.
#pragma once

#include <QWidget>

class LetterTile : public QWidget
{
    Q_OBJECT

public:
    enum class Look { Resting, Moving, Misplaced };

    LetterTile(QChar caption, const QFont &font, QWidget *parent);

    QChar caption() const { return shown; }
    // Shows another character, sized to it.
    void setCaption(QChar caption);
    // A tile that cannot be dragged shows no hand and reports no mouse press.
    void setDraggable(bool on);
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
    void fitToCaption();

    QChar shown;
    Look currentLook = Look::Resting;
    bool keyboardMark = false;
    bool draggable = true;
};
