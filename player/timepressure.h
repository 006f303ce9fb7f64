// The time-pressure meter of one attempt: it fills at the chosen speed, turns yellow and then red,
// and the attempt is judged when it is full.
#pragma once

inline constexpr int meterTickMs = 200;
inline constexpr int clockTickMs = 1000;

enum class MeterColour { Silver, Yellow, Red };

struct MeterReading
{
    int position = 0; // 0..100
    MeterColour colour = MeterColour::Silver;
    bool timeUp = false;
};

// The meter after a number of ticks at a time pressure of 1 (slow) to 3 (fast).
MeterReading meterAfterTicks(int timePressure, int ticks);
