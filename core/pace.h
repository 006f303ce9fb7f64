// Time as the programs see it: every timer interval and every wait inside an action goes
// through here, so that tests can make time pass faster and so that closing a window can end
// every wait at once.
#pragma once

#include <functional>

namespace pace {

// Real milliseconds for a designed interval, after the time scale; never negative.
int interval(int milliseconds);

// 1 is real time; tests set for example 0.01 to run waits a hundred times faster.
void setTimeScale(double scale);
double timeScale();

// Waits at least the given time while the program goes on handling events (timers, painting,
// clicks). Returns false when the wait ended because the program is closing: the caller must
// then return at once without touching the state of the action.
bool Delay(int milliseconds);

// Waits until done() holds, for as long as that takes, while the program goes on handling
// events. Returns false when the wait ended because the program is closing.
bool waitUntil(const std::function<bool()> &done);

// The program is closing: every running wait returns false at once, and so does every wait
// started from now on.
void stopAllWaits();
bool closing();

// Lets waits run again after stopAllWaits(); for tests that open several windows in a row.
void resetClosing();

} // namespace pace
