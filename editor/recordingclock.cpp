/*
 * Counts ticks up to a fixed limit and writes them as time: at five a second, 7 read "1,2 s".
 */
#include "recordingclock.h"

bool RecordingClock::tick()
{
    if (count >= maxTicks)
        return false;
    ++count;
    return count == maxTicks;
}

QString RecordingClock::timeText(int ticks)
{
    if (ticks <= 0)
        return QStringLiteral("0 s");
    const int stepsPerSecond = 1000 / tickMilliseconds;
    return QStringLiteral("%1,%2 s").arg(ticks / stepsPerSecond).arg(ticks % stepsPerSecond);
}
