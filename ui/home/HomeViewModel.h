#pragma once

#include "ui/home/RemoteConfigAllCases.h"
#include "data/records/CNIntro.h"
#include "platform/core/Image.h"
#include "platform/reactive/Published.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

namespace ornivel {

class ConsentForm;

// The process-wide home state: the remote-configuration readers, the input-image lists of the
// three generation features, the launch flags the splash screen watches, the consent form the
// home screen presents, and the reference values of the advanced-settings controls. Main thread
// only, except LiveInternetConnection, which the network-path monitor sets from its own queue.
class HomeViewModel : public std::enable_shared_from_this<HomeViewModel> {
public:
    // Made on first use from the readers of the program's shared container, once even when first
    // reached from two threads; never released.
    static HomeViewModel& shared();

    explicit HomeViewModel(RemoteConfigAllCases remoteConfigUseCases);

    // Fetches and activates remote configuration. On success the cached inspirations, sample
    // assets and text-to-image styles and the stored textual-onboarding list are refreshed before
    // remoteSuccess is published; on failure only InternetStatus changes. Call on an instance held
    // by a shared_ptr: the callbacks hold it weakly.
    void fetchRemoteConfig();

    const RemoteConfigAllCases remoteConfigUseCases;
    std::int64_t promptLimit = std::numeric_limits<std::int64_t>::max();

    Published<QList<Image>> TextToImageDataset;
    Published<QList<Image>> IRDataset;
    Published<QList<Image>> IPDataset;
    Published<std::optional<bool>> remoteSuccess;
    Published<std::optional<bool>> InternetStatus;
    Published<std::optional<bool>> LiveInternetConnection;

    std::shared_ptr<ornivel::ConsentForm> ConsentForm;
    bool isRmoteConfigLoaded = false;
    bool showInteractiveOnboarding = false;
    bool isInteractiveOnboardingCurrentlyActive = false;
    std::optional<CNIntro> ControlNetData;
    std::int64_t defaultStyle = 0;
    std::int64_t whatsNewVersionToEnableOnFirstOpen = 0;
    std::int64_t defaultRemixStyle = 0;
    bool HighResActiveForSession = false;
    bool isFirstTimeToggleUpdated = false;
    std::int64_t defaultImageStrength = 0;
    float defaultCFG = 9.5f;
    std::int64_t defaultSteps = 20;
    bool defaultHightRes = false;
    QString defaultAspect = QStringLiteral("1:1");
    bool TTIAdvanceUsage = false;
    bool IRAdvanceUsage = false;
    bool IPAdvanceUsage = false;

private:
    void refreshCachesAfterActivation();
};

} // namespace ornivel
