/*
 * Shows one letter on a transparent widget that is kept as large as the letter, and turns mouse
 * events into signals. Changes of caption and font both pass through fitToCaption(), which resizes
 * and repaints; changes of look and keyboard mark only repaint, and paintEvent() reads all this
 * state afresh. While dragging is off, mouse events go to QWidget instead of being reported.
 */
#include "lettertile.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor navy(0, 0, 128);
const QColor maroon(128, 0, 0);

} // namespace

LetterTile::LetterTile(QChar caption, const QFont &font, QWidget *parent)
    : QWidget(parent)
    , shown(caption)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::OpenHandCursor);
    setTileFont(font);
}

void LetterTile::setTileFont(const QFont &font)
{
    setFont(font);
    fitToCaption();
}

void LetterTile::setCaption(QChar caption)
{
    shown = caption;
    fitToCaption();
}

void LetterTile::fitToCaption()
{
    const QFontMetrics metrics(font());
    // A character without any advance would give a width of 0, so at least 1 pixel is kept.
    resize(std::max(1, metrics.horizontalAdvance(shown)), metrics.height());
    update();
}

void LetterTile::setDraggable(bool on)
{
    draggable = on;
    if (on)
        setCursor(Qt::OpenHandCursor);
    else
        unsetCursor();
}

void LetterTile::setLook(Look look)
{
    currentLook = look;
    update();
}

void LetterTile::setKeyboardMark(bool on)
{
    keyboardMark = on;
    update();
}

void LetterTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The underline goes on a copy, so the widget's own font, which fitToCaption() measures, stays
    // as it was set.
    QFont letterFont = font();
    // A misplaced letter is underlined as well as maroon, so that it shows without colour.
    letterFont.setUnderline(currentLook == Look::Misplaced);
    painter.setFont(letterFont);
    painter.setPen(currentLook == Look::Moving          ? navy
                       : currentLook == Look::Misplaced ? maroon
                                                        : QColor(Qt::black));
    painter.drawText(rect(), Qt::AlignCenter, QString(shown));
    if (keyboardMark) {
        painter.setPen(QPen(navy, 2, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The 2-pixel pen straddles the rectangle's edge, so the frame is drawn one pixel in to
        // keep it from being clipped.
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void LetterTile::mousePressEvent(QMouseEvent *event)
{
    if (draggable)
        emit pressed(event->position().toPoint());
    else
        QWidget::mousePressEvent(event);
}

void LetterTile::mouseMoveEvent(QMouseEvent *event)
{
    if (draggable)
        emit dragged(event->position().toPoint());
    else
        QWidget::mouseMoveEvent(event);
}

void LetterTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (draggable)
        emit released();
    else
        QWidget::mouseReleaseEvent(event);
}
