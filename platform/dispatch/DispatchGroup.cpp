/*
 * Counts running work and holds callbacks back until the count is zero. The leave() that takes the
 * count from 1 to 0 moves the waiting callbacks out and posts them to the main queue, while
 * notify() on an idle group posts directly. Copies of a group share one State.
 */
#include "platform/dispatch/DispatchGroup.h"

#include "platform/core/Diagnostics.h"
#include "platform/dispatch/MainQueue.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <mutex>
#include <vector>

namespace ornivel {

struct DispatchGroup::State {
    struct Waiter {
        bool hasContext = false;
        QPointer<QObject> context;
        std::function<void()> fn;
    };

    std::atomic<int> count{0};
    std::mutex mutex; // guards waiters only; enter() and leave() never take it above zero
    std::vector<Waiter> waiters;

    static void post(Waiter waiter)
    {
        // A null QPointer cannot tell a context that was destroyed from one never given; the flag
        // does.
        if (!waiter.hasContext) {
            MainQueue::async(std::move(waiter.fn));
            return;
        }
        MainQueue::async([waiter = std::move(waiter)] {
            if (waiter.context) waiter.fn();
        });
    }

    void releaseIfEmpty()
    {
        std::vector<Waiter> ready;
        {
            std::lock_guard lock(mutex);
            // Checked again under the lock: an enter() since the last leave() keeps them waiting.
            if (count.load() != 0) return;
            ready.swap(waiters);
        }
        for (auto& waiter : ready) post(std::move(waiter));
    }
};

DispatchGroup::DispatchGroup()
    : d(std::make_shared<State>())
{
}

void DispatchGroup::enter()
{
    d->count.fetch_add(1);
}

void DispatchGroup::leave()
{
    int current = d->count.load();
    // A failed exchange reloads current, so the zero test is repeated before each new try. With
    // two threads leaving at count 1, the loser sees 0 and is reported.
    do {
        if (current == 0) {
            Diagnostics::log(QStringLiteral("DispatchGroup::leave"),
                             QStringLiteral("leave() without a matching enter(); ignored"));
            return;
        }
    } while (!d->count.compare_exchange_weak(current, current - 1));
    if (current == 1) d->releaseIfEmpty();
}

void DispatchGroup::notify(std::function<void()> fn)
{
    notify(nullptr, std::move(fn));
}

void DispatchGroup::notify(QObject* context, std::function<void()> fn)
{
    if (!fn) return;
    State::Waiter waiter{context != nullptr, context, std::move(fn)};
    {
        // Same lock as releaseIfEmpty(): a last leave() that comes after this check must wait for
        // the push and then finds the waiter, so none is stranded.
        std::lock_guard lock(d->mutex);
        if (d->count.load() != 0) {
            d->waiters.push_back(std::move(waiter));
            return;
        }
    }
    State::post(std::move(waiter));
}

int DispatchGroup::count() const
{
    return d->count.load();
}

} // namespace ornivel
