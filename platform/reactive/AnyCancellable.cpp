/*
 * Holds one cancel action and runs it at most once, on cancel(), destruction or assignment,
 * whichever comes first; an empty m_onCancel marks a handle as spent.
 */
#include "platform/reactive/AnyCancellable.h"

#include "platform/reactive/CancellableBag.h"

#include <utility>

namespace ornivel {

AnyCancellable::AnyCancellable(std::function<void()> onCancel)
    : m_onCancel(std::move(onCancel))
{
}

AnyCancellable::~AnyCancellable()
{
    cancel();
}

// A moved-from std::function is not guaranteed to be empty, so the source is cleared explicitly.
AnyCancellable::AnyCancellable(AnyCancellable&& other) noexcept
    : m_onCancel(std::exchange(other.m_onCancel, nullptr))
{
}

AnyCancellable& AnyCancellable::operator=(AnyCancellable&& other) noexcept
{
    if (this != &other) {
        // Without this, the replaced subscription's action would be lost unrun.
        cancel();
        m_onCancel = std::exchange(other.m_onCancel, nullptr);
    }
    return *this;
}

void AnyCancellable::cancel()
{
    // Cleared before the call, so a cancel reached again from inside it does nothing.
    if (auto onCancel = std::exchange(m_onCancel, nullptr)) onCancel();
}

void AnyCancellable::store(std::vector<AnyCancellable>& holder) &&
{
    holder.push_back(std::move(*this));
}

void AnyCancellable::store(CancellableBag& bag) &&
{
    bag.insert(std::move(*this));
}

} // namespace ornivel
