/*
 * Computes the meter's reading afresh from the tick count, keeping no state between calls.
 */
#include "timepressure.h"

#include <algorithm>

MeterReading meterAfterTicks(int timePressure, int ticks)
{
    MeterReading reading;
    // At pressure 3, 25 ticks give 75, and 34 give 102, held at 100.
    reading.position = std::clamp(timePressure * ticks, 0, 100);
    reading.timeUp = reading.position >= 100;
    if (reading.position >= 92)
        reading.colour = MeterColour::Red;
    else if (reading.position >= 75)
        reading.colour = MeterColour::Yellow;
    return reading;
}
