// Two threads that keep both processors busy for as long as they live, as other programs on a
// school's computer would while a sound plays.
#pragma once

#include <atomic>
#include <thread>

class BusyLoops
{
public:
    BusyLoops()
    {
        for (std::thread &loop : loops)
            loop = std::thread([this] {
                volatile unsigned long spins = 0;
                while (!stopping.load(std::memory_order_relaxed))
                    spins = spins + 1;
            });
    }
    ~BusyLoops()
    {
        stopping = true;
        for (std::thread &loop : loops)
            loop.join();
    }
    BusyLoops(const BusyLoops &) = delete;
    BusyLoops &operator=(const BusyLoops &) = delete;

private:
    std::atomic<bool> stopping{false};
    std::thread loops[2];
};
