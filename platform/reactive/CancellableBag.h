#pragma once

#include "platform/reactive/AnyCancellable.h"

#include <vector>

namespace ornivel {

// The subscriptions of one owner (a screen, a view model); they all end with the bag.
class CancellableBag {
public:
    CancellableBag() = default;
    CancellableBag(CancellableBag&&) noexcept = default;
    CancellableBag& operator=(CancellableBag&&) noexcept;

    void insert(AnyCancellable cancellable);
    CancellableBag& operator+=(AnyCancellable cancellable);
    // Ends every subscription held so far.
    void cancelAll();

    std::size_t size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.empty(); }

private:
    std::vector<AnyCancellable> m_items;
};

} // namespace ornivel
