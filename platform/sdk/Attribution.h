#pragma once

#include "platform/sdk/AttributionConfig.h"
#include "platform/sdk/TrackingAuthorizationStatus.h"

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

// The attribution service. Locally it records the launch and every tracking-permission
// request in the SDK log; the app token is never written.
class Attribution {
public:
    static std::shared_ptr<Attribution> shared();
    static std::shared_ptr<Attribution> setShared(std::shared_ptr<Attribution> service);

    // The app launched, with a configuration or without one (when it was refused).
    void appDidLaunch(const std::optional<AttributionConfig>& config);

    // The desktop has no tracking permission to ask for and nothing here tracks, so the
    // answer is always restricted. It comes later, on the main thread, once per request.
    void requestTrackingAuthorization(std::function<void(TrackingAuthorizationStatus)> completion);
};

} // namespace ornivel
