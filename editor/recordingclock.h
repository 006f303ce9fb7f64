// The recorder's clock: it ticks every 200 ms while a recording runs, fills a gauge of 100 steps
// and shows the time as whole seconds and the 200-ms steps into the current second.
#pragma once

#include <QString>

class RecordingClock
{
public:
    static constexpr int tickMilliseconds = 200;
    // 20 seconds: the longest recording.
    static constexpr int maxTicks = 100;

    void reset() { count = 0; }
    // Counts one tick, never past the limit. True only on the tick that reaches the limit: the
    // recording must stop then, while the clock goes on ticking with the gauge full.
    bool tick();

    int ticks() const { return count; }
    int gaugeValue() const { return count; }
    QString timeText() const { return timeText(count); }

    // "0 s" before the first tick; then the whole seconds, a comma and the number of 200-ms
    // steps into the second (0 to 4, not tenths): 13 ticks are "2,3 s".
    static QString timeText(int ticks);

private:
    int count = 0;
};
