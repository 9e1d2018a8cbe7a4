#pragma once

#include <functional>
#include <vector>

namespace ornivel {

class CancellableBag;

// Ends a subscription when cancelled or destroyed, whichever comes first. Move-only; a moved-from
// cancellable ends nothing.
class [[nodiscard]] AnyCancellable {
public:
    AnyCancellable() = default;
    explicit AnyCancellable(std::function<void()> onCancel);
    ~AnyCancellable();
    AnyCancellable(AnyCancellable&& other) noexcept;
    AnyCancellable& operator=(AnyCancellable&& other) noexcept;
    AnyCancellable(const AnyCancellable&) = delete;
    AnyCancellable& operator=(const AnyCancellable&) = delete;

    void cancel();
    bool isActive() const { return static_cast<bool>(m_onCancel); }

    // Hands the subscription to a holder that keeps it as long as the holder lives.
    void store(std::vector<AnyCancellable>& holder) &&;
    void store(CancellableBag& bag) &&;

private:
    std::function<void()> m_onCancel;
};

} // namespace ornivel
