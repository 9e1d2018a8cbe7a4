/*
 * Saves the list under the user-defaults key that RemoteConfigRepositoryImpl reads first, so a
 * non-empty list saved here takes the place of the remote one from then on.
 */
#include "data/config/SaveTextualOnboardingFeature.h"

#include "data/config/TextualOnboardingStore.h"
#include "data/config/UserDefaultsKeys.h"

namespace ornivel {

SaveTextualOnboardingFeature::SaveTextualOnboardingFeature(std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo)
    : remoteRepo(std::move(remoteRepo))
{
}

bool SaveTextualOnboardingFeature::execute(const QList<TextualFeatureOnboardingModel>& features) const
{
    return saveTextualOnboardingFeatures(features, QString::fromLatin1(UserDefaultsKeys::textualOnboardingFeatures));
}

} // namespace ornivel
