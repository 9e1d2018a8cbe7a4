#pragma once

#include <functional>
#include <memory>

class QObject;

namespace ornivel {

// Joins parallel work: enter() before each piece starts, leave() when it ends (from any thread,
// without locks). Every notify() callback runs once, on the main thread, when the count next
// reaches zero; one registered while the count is zero runs on the next turn of the event loop.
// Copies share one group, so a copy can be captured by the work it tracks.
class DispatchGroup {
public:
    DispatchGroup();

    void enter();
    // A leave() without a matching enter() is reported and ignored; the count never goes below 0.
    void leave();

    void notify(std::function<void()> fn);
    // Dropped when the context is destroyed before the group empties.
    void notify(QObject* context, std::function<void()> fn);

    int count() const;

private:
    struct State;
    std::shared_ptr<State> d;
};

} // namespace ornivel
