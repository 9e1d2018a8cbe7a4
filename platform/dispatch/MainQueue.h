#pragma once

#include <functional>

class QObject;

namespace ornivel {

// Work for the main thread. async() goes through the Qt event loop (queued, in posting order);
// asyncAfter() goes through Scheduler::current(), so a manual clock drives it in tests.
// Every function here may be called from any thread.
namespace MainQueue {

void async(std::function<void()> fn);
// Dropped when the context is destroyed before the turn comes.
void async(QObject* context, std::function<void()> fn);

void asyncAfter(double seconds, std::function<void()> fn);
void asyncAfter(double seconds, QObject* context, std::function<void()> fn);

bool isMainThread();

} // namespace MainQueue
} // namespace ornivel
