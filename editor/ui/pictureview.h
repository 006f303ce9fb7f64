// The picture editor's viewport: the picture stretched to its zoomed size, seen from a scroll
// position, and dragged with the mouse or moved with the arrow keys when it is larger than the
// view. The scroll bars belong to the dialog; the view only reports where the user pans to.
#pragma once

#include <QImage>
#include <QWidget>

class PictureView : public QWidget
{
    Q_OBJECT

public:
    explicit PictureView(QWidget *parent = nullptr);

    void setPicture(const QImage &natural);
    void setScaledSize(QSize size);
    void setScrollPosition(QPoint position);
    // Whether the picture is larger than the view: it shows the hand cursor and can be dragged.
    void setPanningPossible(bool possible);

    QPoint scrollPosition() const { return scroll; }
    bool panningPossible() const { return canPan; }
    bool isDragging() const { return dragging; }

    // What the view shows in the given area from its top-left corner, drawn again at one pixel
    // a point: at any screen scale the picture keeps the size the player shows.
    QImage visibleArea(QSize area) const;

signals:
    // The scroll position the user asks for; the dialog keeps it within the scroll ranges.
    void panRequested(QPoint position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void paintPicture(QPainter &painter) const;
    void showPanningCursor();

    QImage picture;
    QSize scaledSize;
    QPoint scroll;
    bool canPan = false;
    bool dragging = false;
    QPoint anchor; // mouse position plus scroll position where the drag began
};
