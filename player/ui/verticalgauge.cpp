#include "verticalgauge.h"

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
    painter.drawText(rect(), Qt::AlignCenter, QString::number(percent) + QLatin1Char('%'));
}

void centreUnder(QWidget *label, const QWidget *gauge)
{
    label->move(gauge->x() + gauge->width() / 2 - label->width() / 2, label->y());
}
