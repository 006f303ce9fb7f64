/*
 * Paints a background in the reading's colour and a navy bar over its left part, anew after each
 * setReading().
 */
#include "meterbar.h"

#include <QPainter>

namespace {

const QColor silver(192, 192, 192);

} // namespace

MeterBar::MeterBar(QWidget *parent)
    : QWidget(parent)
{ }

void MeterBar::setReading(const MeterReading &reading)
{
    current = reading;
    update();
}

void MeterBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor background = current.colour == MeterColour::Red ? QColor(Qt::red)
        : current.colour == MeterColour::Yellow                  ? QColor(Qt::yellow)
                                                                 : silver;
    painter.fillRect(rect(), background);
    // position is a percentage of the width: 25 in a meter 400 pixels wide gives a bar of 100.
    painter.fillRect(QRect(0, 0, width() * current.position / 100, height()), QColor(0, 0, 128));
}
