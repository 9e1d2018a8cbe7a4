#pragma once

#include <functional>

namespace ornivel::test {

// Runs the Qt event loop until the condition holds or the time-out passes; returns the condition.
bool runUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// Runs the Qt event loop for the given time (real time; for network or thread hand-offs only).
void spin(int milliseconds);

} // namespace ornivel::test
