// Bounded waits on the event loop.
#pragma once

#include <functional>

namespace Platform {

// Processes pending events (including timers and serial data) for the given number of milliseconds.
void Pump_Events(int milliseconds);

// Processes events until done() returns true or max_milliseconds have passed; returns done().
bool Pump_Until(const std::function<bool()>& done, int max_milliseconds);

// Sets the application cursor to the wait cursor (true) or back to the standard arrow (false).
void Set_Wait_Cursor(bool wait);

}  // namespace Platform
