#pragma once

#include "platform/reactive/AnyCancellable.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ornivel {

// The subscribers of one publisher. Delivery runs over a snapshot taken under the lock and calls
// the handlers outside it, so a handler may subscribe, cancel (itself or others) or publish
// again. A subscriber cancelled during a delivery gets nothing more, not even later in the same
// delivery; one added during a delivery starts with the next.
template <typename T>
class SubscriberList : public std::enable_shared_from_this<SubscriberList<T>> {
public:
    using Handler = std::function<void(const T&)>;

    struct Entry {
        explicit Entry(Handler h)
            : handler(std::move(h))
        {
        }
        std::atomic<bool> active{true};
        const Handler handler;

        void deliver(const T& value) const
        {
            if (active.load()) handler(value);
        }
    };

    std::shared_ptr<Entry> add(Handler handler)
    {
        auto entry = std::make_shared<Entry>(std::move(handler));
        std::lock_guard lock(m_mutex);
        m_entries.push_back(entry);
        return entry;
    }

    // The cancellable holds the list and the entry weakly: it keeps neither alive.
    AnyCancellable cancellableFor(const std::shared_ptr<Entry>& entry)
    {
        return AnyCancellable([list = this->weak_from_this(), weakEntry = std::weak_ptr<Entry>(entry)] {
            auto strongEntry = weakEntry.lock();
            if (!strongEntry) return;
            strongEntry->active.store(false);
            if (auto strongList = list.lock()) strongList->remove(strongEntry);
        });
    }

    void send(const T& value)
    {
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard lock(m_mutex);
            snapshot = m_entries;
        }
        for (const auto& entry : snapshot) entry->deliver(value);
    }

    std::size_t size() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries.size();
    }

private:
    void remove(const std::shared_ptr<Entry>& entry)
    {
        std::shared_ptr<Entry> removed; // released outside the lock: its handler's captures may cancel too
        std::lock_guard lock(m_mutex);
        const auto it = std::find(m_entries.begin(), m_entries.end(), entry);
        if (it == m_entries.end()) return;
        removed = std::move(*it);
        m_entries.erase(it);
    }

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Entry>> m_entries;
};

} // namespace ornivel
