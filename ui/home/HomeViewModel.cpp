/*
 * Builds the process-wide home state and brings remote configuration into it. A fetch answers
 * through two callbacks, and both move to the main queue before they touch any member. When the
 * second one carries no error, the local stores are rewritten and remoteSuccess is published last.
 */
#include "ui/home/HomeViewModel.h"

#include "data/config/TextualOnboardingStore.h"
#include "data/config/UserDefaultsKeys.h"
#include "data/storage/StoredInspiration.h"
#include "data/storage/StoredSampleAssets.h"
#include "data/storage/StoredStyle.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/sdk/ConsentForm.h"

namespace ornivel {

HomeViewModel& HomeViewModel::shared()
{
    // A function-local static is built once even when two threads reach it together.
    static auto* instance = new std::shared_ptr<HomeViewModel>(std::make_shared<HomeViewModel>(RemoteConfigAllCases()));
    // The shared_ptr itself is never deleted, so no destructor runs at exit. Ownership by a
    // shared_ptr is also what lets weak_from_this() work in fetchRemoteConfig().
    return **instance;
}

HomeViewModel::HomeViewModel(RemoteConfigAllCases remoteConfigUseCases)
    : remoteConfigUseCases(std::move(remoteConfigUseCases))
{
}

void HomeViewModel::fetchRemoteConfig()
{
    // Assumes a connection until one of the callbacks reports a failure.
    InternetStatus = true;
    // On an instance that no shared_ptr owns this is empty, and both callbacks would return
    // without any effect.
    const std::weak_ptr<HomeViewModel> weak = weak_from_this();
    remoteConfigUseCases.fetchRemoteConfig->execute(
        [weak](bool fetched) {
            MainQueue::async([weak, fetched] {
                auto self = weak.lock();
                if (!self) return;
                if (fetched)
                    self->isRmoteConfigLoaded = true;
                else
                    self->InternetStatus = false;
            });
        },
        [weak](std::optional<bool>, std::optional<OrnivelError> error) {
            // Only the presence of an error decides; the optional flag is ignored, so the caches
            // are refreshed whatever it holds.
            const bool failed = error.has_value();
            MainQueue::async([weak, failed] {
                auto self = weak.lock();
                if (!self) return;
                if (failed)
                    self->InternetStatus = false;
                else
                    self->refreshCachesAfterActivation();
            });
        });
}

void HomeViewModel::refreshCachesAfterActivation()
{
    // Subscribers of remoteSuccess read the caches, so they are written first. A reader that
    // cannot decode its value gives the cached copy, which is written back unchanged.
    StoredInspiration::replaceAll(remoteConfigUseCases.getInspirations->execute());
    StoredSampleAssets::replaceAll(remoteConfigUseCases.getGenerativeFillSampleAssets->execute());
    StoredStyle::replaceAll(remoteConfigUseCases.getTTIStyle->execute());
    // If the reader gives no list, an empty one is saved; the write is not skipped.
    saveTextualOnboardingFeatures(remoteConfigUseCases.getTextualOnboardingFeature->execute().value_or(
                                      QList<TextualFeatureOnboardingModel>{}),
                                  QString::fromLatin1(UserDefaultsKeys::textualOnboardingFeatures));
    remoteSuccess = true;
}

} // namespace ornivel
