#pragma once

#include "data/config/GetTextualOnboardingFeatureLocallyProtocol.h"
#include "data/config/RemoteConfigRepositoryProtocol.h"

#include <memory>

namespace ornivel {

// Reads through the textual-onboarding store; the repository is only held.
class GetTextualOnboardingFeatureLocally : public GetTextualOnboardingFeatureLocallyProtocol {
public:
    explicit GetTextualOnboardingFeatureLocally(std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo);

    std::optional<QList<TextualFeatureOnboardingModel>> execute() const override;

    const std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo;
};

} // namespace ornivel
