#include "platform/reactive/CancellableBag.h"

#include <utility>

namespace ornivel {

CancellableBag& CancellableBag::operator=(CancellableBag&& other) noexcept
{
    if (this != &other) {
        cancelAll();
        m_items = std::move(other.m_items);
        other.m_items.clear();
    }
    return *this;
}

void CancellableBag::insert(AnyCancellable cancellable)
{
    if (cancellable.isActive()) m_items.push_back(std::move(cancellable));
}

CancellableBag& CancellableBag::operator+=(AnyCancellable cancellable)
{
    insert(std::move(cancellable));
    return *this;
}

void CancellableBag::cancelAll()
{
    // Moved out first: a cancellation may reach this bag again (a handler that clears its owner).
    auto items = std::move(m_items);
    m_items.clear();
    items.clear();
}

} // namespace ornivel
