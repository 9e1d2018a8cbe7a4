#pragma once

#include "data/config/RemoteConfigRepositoryProtocol.h"
#include "data/config/UpdateTextualOnboardingUsecaseProtocol.h"

#include <memory>

namespace ornivel {

// setTextualOnboardingFeature of the textual-onboarding store; the repository is only held.
class UpdateTextualOnboardingUsecase : public UpdateTextualOnboardingUsecaseProtocol {
public:
    explicit UpdateTextualOnboardingUsecase(std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo);

    void execute(const QString& featureId, bool enabled) const override;

    const std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo;
};

} // namespace ornivel
