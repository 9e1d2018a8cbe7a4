/*
 * Answers from the device alone: execute() loads the list stored under the textual-onboarding
 * user-defaults key and does not ask the repository that the constructor takes.
 */
#include "data/config/GetTextualOnboardingFeatureLocally.h"

#include "data/config/TextualOnboardingStore.h"
#include "data/config/UserDefaultsKeys.h"

namespace ornivel {

GetTextualOnboardingFeatureLocally::GetTextualOnboardingFeatureLocally(std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo)
    : remoteRepo(std::move(remoteRepo))
{
}

std::optional<QList<TextualFeatureOnboardingModel>> GetTextualOnboardingFeatureLocally::execute() const
{
    return loadTextualOnboardingFeatures(QString::fromLatin1(UserDefaultsKeys::textualOnboardingFeatures));
}

} // namespace ornivel
