/*
 * Draws a scaled picture from a scroll position and turns drags and arrow keys into requests for a
 * new one. Input never changes scroll directly: panRequested goes out, and the view moves when its
 * owner answers with setScrollPosition(). The screen and the image for saving share
 * paintPicture(), so both show the same part, while the focus frame is drawn on screen only.
 */
#include "pictureview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// How far one press of an arrow key moves the picture.
constexpr int arrowStep = 10;

} // namespace

PictureView::PictureView(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Tells Qt not to clear the background first, which holds because paintPicture() begins by
    // filling the whole view.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::setPicture(const QImage &natural)
{
    picture = natural;
    update();
}

void PictureView::setScaledSize(QSize size)
{
    scaledSize = size;
    update();
}

void PictureView::setScrollPosition(QPoint position)
{
    if (position == scroll)
        return;
    scroll = position;
    update();
}

void PictureView::setPanningPossible(bool possible)
{
    canPan = possible;
    // Ends a drag under way, for instance when a zoom by key makes the picture fit.
    if (!canPan)
        dragging = false;
    showPanningCursor();
}

void PictureView::showPanningCursor()
{
    if (!canPan)
        unsetCursor();
    else
        setCursor(dragging ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
}

void PictureView::paintPicture(QPainter &painter) const
{
    painter.fillRect(QRect(QPoint(0, 0), size()), palette().window());
    if (picture.isNull() || scaledSize.isEmpty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // With a scroll of (30, 10) the picture starts at (-30, -10), so the view's corner shows its
    // scaled pixel (30, 10).
    painter.drawImage(QRect(-scroll, scaledSize), picture);
}

QImage PictureView::visibleArea(QSize area) const
{
    // A new QImage holds undefined pixels and the fill covers only the view's size, so area must
    // not exceed that. The format has no alpha: transparent parts take the window colour.
    QImage image(area, QImage::Format_RGB32);
    QPainter painter(&image);
    paintPicture(painter);
    return image;
}

void PictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    paintPicture(painter);
    if (hasFocus()) {
        QPen pen(palette().highlight(), 1, Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A 1-pixel outline reaches one pixel past the rectangle's width and height, hence the
        // smaller rectangle.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureView::mousePressEvent(QMouseEvent *event)
{
    if (!canPan || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging = true;
    // Pressing at (50, 40) with scroll (30, 10) stores (80, 50); moving to (20, 40) then asks for
    // (60, 10), which keeps the same picture point under the pointer.
    anchor = event->position().toPoint() + scroll;
    showPanningCursor();
}

void PictureView::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    emit panRequested(anchor - event->position().toPoint());
}

void PictureView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!dragging || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    dragging = false;
    showPanningCursor();
}

void PictureView::keyPressEvent(QKeyEvent *event)
{
    QPoint step;
    switch (event->key()) {
    case Qt::Key_Left:
        step = QPoint(-arrowStep, 0);
        break;
    case Qt::Key_Right:
        step = QPoint(arrowStep, 0);
        break;
    case Qt::Key_Up:
        step = QPoint(0, -arrowStep);
        break;
    case Qt::Key_Down:
        step = QPoint(0, arrowStep);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Arrow keys are used up even when the picture cannot pan, so they do not reach the dialog.
    if (canPan)
        emit panRequested(scroll + step);
}

void PictureView::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void PictureView::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}
