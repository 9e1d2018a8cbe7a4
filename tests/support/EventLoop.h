#pragma once

#include <functional>

namespace ornivel::test {

// Runs the Qt event loop until the condition holds or the time-out passes; returns the condition.
// The time-out only ends a hang, far past what the work costs on a loaded, sanitized machine; a
// wait whose condition may never hold names its own or waits on state instead.
bool runUntil(const std::function<bool()>& condition, int timeoutMs = 60'000);

// Delivers what waits in the event loop, then what that posted in turn, round after round, with
// no time-out: a layout that settles over a few rounds (a text set later, a relayout it asks for)
// is settled after it however busy the machine is.
void runPending(int rounds = 20);

// Runs the event loop until the worker pool has no task left, busy (what else may still answer:
// a session's running requests) says no, and what they posted is delivered: an answer they still
// owed has come by then, so "nothing more happens" is checked after it; returns whether it settled.
bool runUntilIdle(const std::function<bool()>& busy = {}, int timeoutMs = 60'000);

} // namespace ornivel::test
