// The processor time the calling thread has used since start(). Tests that guard against work
// growing out of bounds measure this rather than the wall clock: on a busy machine the wall clock
// also counts the time the other programs had the processor, and such a limit fails by chance.
#pragma once

#include <QtGlobal>

#include <ctime>

class ThreadCpuTimer
{
public:
    void start() { started = now(); }
    qint64 elapsedMs() const { return (now() - started) / 1'000'000; }

private:
    static qint64 now()
    {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    }

    qint64 started = now();
};
