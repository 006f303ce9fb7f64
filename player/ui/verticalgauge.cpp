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
    painter.setFont(labelFont());
    painter.drawText(rect(), Qt::AlignCenter, QString::number(percent) + QLatin1Char('%'));
}

// The gauge is narrow: its font shrinks until "100%", the widest label, fits across the bar with
// a pixel to spare on either side, so that every percentage is written in the same size.
QFont VerticalGauge::labelFont() const
{
    static const QString widest = QStringLiteral("100%");
    const int room = std::max(1, width() - 2);
    QFont fitted = font();
    qreal size = fitted.pointSizeF() > 0 ? fitted.pointSizeF() : QFontInfo(fitted).pointSizeF();
    fitted.setPointSizeF(size);
    while (size > 1 && QFontMetrics(fitted).horizontalAdvance(widest) > room) {
        size = std::max<qreal>(1, size * 0.9);
        fitted.setPointSizeF(size);
    }
    return fitted;
}

void centreUnder(QWidget *label, const QWidget *gauge)
{
    label->move(gauge->x() + gauge->width() / 2 - label->width() / 2, label->y());
}
