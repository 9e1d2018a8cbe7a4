#pragma once

#include <memory>
#include <vector>

class QObject;

namespace ornivel {

class ViewController;

// Holds controllers until the event being handled has returned, then lets go of them, so that a
// screen closed from inside one of its own calls (a tap on its button, a delegate it answers) is
// not destroyed under that call. They go at once when context is destroyed first.
void releaseAfterCurrentEvent(std::vector<std::shared_ptr<ViewController>> controllers, QObject* context);

} // namespace ornivel
