#pragma once

#include <functional>

namespace ornivel::test {

// Runs the Qt event loop until the condition holds or the time-out passes; returns the condition.
bool runUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// Delivers what waits in the event loop, then what that posted in turn, round after round, with
// no time-out: a layout that settles over a few rounds (a text set later, a relayout it asks for)
// is settled after it however busy the machine is.
void runPending(int rounds = 20);

// Runs the Qt event loop for the given time (real time; for network or thread hand-offs only).
void spin(int milliseconds);

} // namespace ornivel::test
