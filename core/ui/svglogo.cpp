#include "svglogo.h"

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
    QSizeF drawn = renderer.defaultSize();
    drawn.scale(size(), Qt::KeepAspectRatio);
    const QRectF area(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2),
                      drawn);
    renderer.render(&painter, area);
}

void SvgLogo::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
