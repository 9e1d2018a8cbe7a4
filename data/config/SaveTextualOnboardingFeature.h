#pragma once

#include "data/config/RemoteConfigRepositoryProtocol.h"
#include "data/config/SaveTextualOnboardingFeatureProtocol.h"

#include <memory>

namespace ornivel {

// Writes through the textual-onboarding store; the repository is only held.
class SaveTextualOnboardingFeature : public SaveTextualOnboardingFeatureProtocol {
public:
    explicit SaveTextualOnboardingFeature(std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo);

    bool execute(const QList<TextualFeatureOnboardingModel>& features) const override;

    const std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo;
};

} // namespace ornivel
