/*
 * Hands each switch to the textual-onboarding store, which works on the standard defaults
 * directly; no member changes, so execute can be const.
 */
#include "data/config/UpdateTextualOnboardingUsecase.h"

#include "data/config/TextualOnboardingStore.h"

namespace ornivel {

UpdateTextualOnboardingUsecase::UpdateTextualOnboardingUsecase(std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo)
    : remoteRepo(std::move(remoteRepo))
{
}

void UpdateTextualOnboardingUsecase::execute(const QString& featureId, bool enabled) const
{
    setTextualOnboardingFeature(featureId, enabled);
}

} // namespace ornivel
