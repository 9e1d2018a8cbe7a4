#pragma once

#include "platform/dispatch/MainQueue.h"
#include "platform/reactive/AnyCancellable.h"

#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace ornivel {

// A source of values to subscribe to, with the two operators the screens need. It holds its
// source weakly: subscribing after the source has gone delivers nothing.
template <typename T>
class Publisher {
public:
    using Handler = std::function<void(const T&)>;
    using Subscribe = std::function<AnyCancellable(Handler)>;

    explicit Publisher(Subscribe subscribe)
        : m_subscribe(std::move(subscribe))
    {
    }

    AnyCancellable sink(Handler handler) const
    {
        if (!handler || !m_subscribe) return {};
        return m_subscribe(std::move(handler));
    }

    // Delivers f(value) in place of each value.
    template <typename F, typename U = std::decay_t<std::invoke_result_t<F&, const T&>>>
    Publisher<U> map(F f) const
    {
        return Publisher<U>([upstream = *this, f = std::move(f)](std::function<void(const U&)> handler) mutable {
            return upstream.sink([f, handler = std::move(handler)](const T& value) mutable { handler(f(value)); });
        });
    }

    // Delivers each value on a later turn of the main thread, in order. Nothing is delivered
    // after the subscription ends, not even values already on their way.
    Publisher<T> receiveOnMain() const
    {
        return Publisher<T>([upstream = *this](Handler handler) {
            auto live = std::make_shared<std::atomic<bool>>(true);
            auto shared = std::make_shared<Handler>(std::move(handler));
            auto inner = std::make_shared<AnyCancellable>(upstream.sink([live, shared](const T& value) {
                MainQueue::async([live, shared, value] {
                    if (live->load()) (*shared)(value);
                });
            }));
            return AnyCancellable([live, inner] {
                live->store(false);
                inner->cancel();
            });
        });
    }

private:
    Subscribe m_subscribe;
};

} // namespace ornivel
