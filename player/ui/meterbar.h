// The time-pressure meter over the top of the window.
#pragma once

#include "timepressure.h"

#include <QWidget>

// The time-pressure meter: fills from the left, its background turns yellow and then red.
class MeterBar : public QWidget
{
    Q_OBJECT

public:
    explicit MeterBar(QWidget *parent = nullptr);
    void setReading(const MeterReading &reading);
    const MeterReading &reading() const { return current; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MeterReading current;
};
