#pragma once

#include <optional>

namespace ornivel {

// The deep link waiting for the home screen: set when a link arrives before the home screen can
// show it, taken (and cleared) by the home screen when it is first shown. Main thread only.
class DeeplinksManager {
public:
    enum class DeepLink { whatsNew };

    static DeeplinksManager& shared();

    std::optional<DeepLink> pendingDeeplinkToHandle;
};

} // namespace ornivel
