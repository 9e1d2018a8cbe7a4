#pragma once

#include "data/records/TextualFeatureOnboardingModel.h"

#include <QList>

#include <optional>

namespace ornivel {

// The textual-onboarding list kept on the device; none when there is none or it does not decode.
class GetTextualOnboardingFeatureLocallyProtocol {
public:
    virtual ~GetTextualOnboardingFeatureLocallyProtocol() = default;
    virtual std::optional<QList<TextualFeatureOnboardingModel>> execute() const = 0;
};

} // namespace ornivel
