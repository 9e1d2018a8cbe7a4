#pragma once

#include <memory>

namespace ornivel {

// Haptic feedback. Desktops have none: the shared one does nothing, and tests record the calls.
class Haptics {
public:
    enum class Impact { Light, Medium, Heavy, Soft, Rigid };
    enum class Notification { Success, Warning, Error };

    virtual ~Haptics();

    virtual void impactOccurred(Impact impact) = 0;
    virtual void notificationOccurred(Notification notification) = 0;
    virtual void selectionChanged() = 0;

    static std::shared_ptr<Haptics> shared();
    static void setShared(std::shared_ptr<Haptics> haptics);
};

} // namespace ornivel
