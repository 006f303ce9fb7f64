/*
 * Shows an SVG, scaled and centred, in a fixed-size widget that works as a button: a left press,
 * or Space, Return or Enter while it has the focus, emits clicked(). Calling takeKeyboard() makes
 * it reachable with Tab, and the flag set there also makes painting leave room for the focus
 * frame.
 */
#include "svglogo.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

SvgLogo::SvgLogo(const QString &path, QSize size, QWidget *parent)
    : QWidget(parent)
    , renderer(path)
{
    setFixedSize(size);
}

void SvgLogo::paintEvent(QPaintEvent *)
{
    if (!renderer.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A logo that takes the keyboard leaves a margin for its focus frame.
    const int margin = keyboardTaken ? 4 : 0;
    QSizeF drawn = renderer.defaultSize();
    drawn.scale(size().shrunkBy(QMargins(margin, margin, margin, margin)), Qt::KeepAspectRatio);
    const QRectF area(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2),
                      drawn);
    renderer.render(&painter, area);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        // The frame runs 2 pixels outside the drawing and its pen reaches 3, within the margin of
        // 4.
        painter.drawRect(area.adjusted(-2, -2, 2, 2));
    }
}

void SvgLogo::takeKeyboard(const QString &accessibleName)
{
    keyboardTaken = true;
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(accessibleName);
}

void SvgLogo::pauseKeyboard(bool paused)
{
    // Unpausing must not make a mouse-only logo reachable with Tab.
    if (keyboardTaken)
        setFocusPolicy(paused ? Qt::NoFocus : Qt::TabFocus);
}

void SvgLogo::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void SvgLogo::keyPressEvent(QKeyEvent *event)
{
    // Only a logo that takes the keyboard gets keys at all.
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}
