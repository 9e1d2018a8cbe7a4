/*
 * Keeps handlers in a shared subscriber list that send() goes through; sink() adds to it at once,
 * while publisher() hands out a way to add to it later.
 */
#pragma once

#include "platform/reactive/Publisher.h"
#include "platform/reactive/SubscriberList.h"

#include <memory>

namespace ornivel {

// Passes each sent value to the current subscribers, on the sending thread; no replay.
template <typename T>
class PassthroughSubject {
public:
    using Handler = std::function<void(const T&)>;

    PassthroughSubject() = default;
    PassthroughSubject(const PassthroughSubject&) = delete;
    PassthroughSubject& operator=(const PassthroughSubject&) = delete;

    void send(const T& value) { m_subscribers->send(value); }

    AnyCancellable sink(Handler handler) const { return subscribe(m_subscribers, std::move(handler)); }

    Publisher<T> publisher() const
    {
        // The weak pointer keeps a publisher from holding the list alive. Once the list is gone,
        // subscribing gives an empty cancellable and the handler is not kept.
        return Publisher<T>([weak = std::weak_ptr<SubscriberList<T>>(m_subscribers)](Handler handler) {
            auto list = weak.lock();
            return list ? subscribe(list, std::move(handler)) : AnyCancellable();
        });
    }

    std::size_t subscriberCount() const { return m_subscribers->size(); }

private:
    static AnyCancellable subscribe(const std::shared_ptr<SubscriberList<T>>& list, Handler handler)
    {
        // An empty handler is never added, since calling an empty std::function throws.
        if (!handler) return {};
        return list->cancellableFor(list->add(std::move(handler)));
    }

    std::shared_ptr<SubscriberList<T>> m_subscribers = std::make_shared<SubscriberList<T>>();
};

} // namespace ornivel
