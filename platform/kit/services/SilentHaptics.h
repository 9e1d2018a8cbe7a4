#pragma once

#include "platform/kit/services/Haptics.h"

namespace ornivel {

// The desktop's haptics: nothing at all.
class SilentHaptics : public Haptics {
public:
    void impactOccurred(Impact) override {}
    void notificationOccurred(Notification) override {}
    void selectionChanged() override {}
};

} // namespace ornivel
