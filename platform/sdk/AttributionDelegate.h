#pragma once

namespace ornivel {

// Receiver of the attribution service's reports. The local service measures no installs, so
// it has nothing to report; the delegate is kept so the app can hand itself over as it would.
class AttributionDelegate {
public:
    virtual ~AttributionDelegate() = default;
};

} // namespace ornivel
