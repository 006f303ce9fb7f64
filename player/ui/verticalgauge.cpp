#include "verticalgauge.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

VerticalGauge::VerticalGauge(const QColor &barColour, QWidget *parent)
    : QWidget(parent)
    , barColour(barColour)
{ }

void VerticalGauge::setProgress(int value)
{
    percent = std::clamp(value, 0, 100);
    update();
}

void VerticalGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const int filled = height() * percent / 100;
    painter.fillRect(QRect(0, height() - filled, width(), filled), barColour);
    painter.setPen(Qt::white);
    const QString label = QString::number(percent) + QLatin1Char('%');
    painter.setFont(labelFont(label));
    painter.drawText(rect(), Qt::AlignCenter, label);
}

// The gauge is narrow: a label too wide for it ("100%" on a small window) is written smaller,
// until it fits across the bar with a pixel to spare on either side. The others keep the
// window's size, so that they stay easy to read.
QFont VerticalGauge::labelFont(const QString &label) const
{
    const int room = std::max(1, width() - 2);
    QFont fitted = font();
    qreal size = fitted.pointSizeF() > 0 ? fitted.pointSizeF() : QFontInfo(fitted).pointSizeF();
    fitted.setPointSizeF(size);
    while (size > 1 && QFontMetrics(fitted).horizontalAdvance(label) > room) {
        size = std::max<qreal>(1, size * 0.9);
        fitted.setPointSizeF(size);
    }
    return fitted;
}

void centreUnder(QWidget *label, const QWidget *gauge)
{
    label->move(gauge->x() + gauge->width() / 2 - label->width() / 2, label->y());
}
