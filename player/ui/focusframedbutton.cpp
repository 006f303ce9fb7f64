/*
 * The button paints itself first; the frame, in the palette's highlight colour, then goes on top,
 * where the style cannot cover it.
 */
#include "focusframedbutton.h"

#include <QPainter>

void drawFocusFrame(QWidget &widget)
{
    if (!widget.hasFocus())
        return;
    QPainter painter(&widget);
    painter.setPen(QPen(widget.palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(widget.rect().adjusted(2, 2, -2, -2));
}

void FocusFramedButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    drawFocusFrame(*this);
}
