#pragma once

#include <QString>

namespace ornivel {

// Switches one textual-onboarding tip on or off in the list kept on the device.
class UpdateTextualOnboardingUsecaseProtocol {
public:
    virtual ~UpdateTextualOnboardingUsecaseProtocol() = default;
    virtual void execute(const QString& featureId, bool enabled) const = 0;
};

} // namespace ornivel
