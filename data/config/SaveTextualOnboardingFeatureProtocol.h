#pragma once

#include "data/records/TextualFeatureOnboardingModel.h"

#include <QList>

namespace ornivel {

// Stores the textual-onboarding list on the device, replacing the one there; false when it
// could not be stored.
class SaveTextualOnboardingFeatureProtocol {
public:
    virtual ~SaveTextualOnboardingFeatureProtocol() = default;
    virtual bool execute(const QList<TextualFeatureOnboardingModel>& features) const = 0;
};

} // namespace ornivel
