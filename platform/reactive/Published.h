#pragma once

#include "platform/reactive/Publisher.h"
#include "platform/reactive/SubscriberList.h"

#include <concepts>
#include <memory>
#include <mutex>
#include <utility>

namespace ornivel {

// A published property: a new subscriber gets the current value at once, then every
// assignment, equal values included, delivered on the thread that assigns. The value is stored
// before delivery, so a subscriber that reads value() sees what it was handed.
template <typename T>
class Published {
public:
    using Handler = std::function<void(const T&)>;

    Published()
        requires std::default_initializable<T>
        : d(std::make_shared<State>(T{}))
    {
    }
    explicit Published(T initial)
        : d(std::make_shared<State>(std::move(initial)))
    {
    }
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    T value() const
    {
        std::lock_guard lock(d->mutex);
        return d->value;
    }

    void set(T value) { d->set(std::move(value)); }
    Published& operator=(T value)
    {
        set(std::move(value));
        return *this;
    }

    AnyCancellable sink(Handler handler) const { return State::subscribe(d, std::move(handler)); }

    Publisher<T> publisher() const
    {
        return Publisher<T>([weak = std::weak_ptr<State>(d)](Handler handler) {
            auto state = weak.lock();
            return state ? State::subscribe(state, std::move(handler)) : AnyCancellable();
        });
    }

    std::size_t subscriberCount() const { return d->subscribers->size(); }

private:
    struct State {
        explicit State(T initial)
            : value(std::move(initial))
        {
        }

        mutable std::mutex mutex; // orders assignments and replays; taken before the list's own lock
        T value;
        std::shared_ptr<SubscriberList<T>> subscribers = std::make_shared<SubscriberList<T>>();

        void set(T newValue)
        {
            std::unique_lock lock(mutex);
            value = std::move(newValue);
            const T delivered = value;
            lock.unlock();
            subscribers->send(delivered);
        }

        static AnyCancellable subscribe(const std::shared_ptr<State>& state, Handler handler)
        {
            if (!handler) return {};
            std::unique_lock lock(state->mutex);
            const auto entry = state->subscribers->add(std::move(handler));
            const T current = state->value;
            lock.unlock();
            auto cancellable = state->subscribers->cancellableFor(entry);
            entry->deliver(current);
            return cancellable;
        }
    };

    std::shared_ptr<State> d;
};

} // namespace ornivel
