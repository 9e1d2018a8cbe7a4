#pragma once

#include "data/records/TextualFeatureOnboardingModel.h"

#include <QList>

#include <optional>

namespace ornivel {

// Remote configuration "textual_onboarding_features": the textual-onboarding list kept on the
// device when it is not empty, else the remote one; none when neither gives a list. Read
// synchronously, anew on every call; never fails.
class GetTextualOnboardingFeatureProtocol {
public:
    virtual ~GetTextualOnboardingFeatureProtocol() = default;
    virtual std::optional<QList<TextualFeatureOnboardingModel>> execute() const = 0;
};

} // namespace ornivel
