/*
 * Gathers the remote-configuration use cases as shared pointers in one copyable value. Building it
 * asks a container once for each type; after that, callers go straight through the fields.
 * HomeViewModel keeps such a bundle, runs the fetch from it, and on success reads four of its
 * getters to refresh the local stores. jobReaders() cuts out a narrower set for the job records,
 * which then need not know the whole bundle.
 */
#pragma once

#include "data/config/FetchRemoteConfigProtocol.h"
#include "data/config/GetModesProtocol.h"
#include "data/config/GetCropAspectsProtocol.h"
#include "data/config/GetTTIStylesProtocol.h"
#include "data/config/GetAllTutorialsUsecaseProtocol.h"
#include "data/config/GetIRStylesProtocol.h"
#include "data/config/GetInspirationsProtocol.h"
#include "data/config/GenerativeFillSampleAssetsProtocol.h"
#include "data/config/OutpaintSampleAssetsProtocol.h"
#include "data/config/GetDemoPromptsProtocol.h"
#include "data/config/GetExplicitWordsProtocol.h"
#include "data/config/GetBatchUpscaleMaxCountProtocol.h"
#include "data/config/GetShowOnboardingHistoryProtocol.h"
#include "data/config/GetProcessingDialogCrossTimeProtocol.h"
#include "data/config/GetProcessingFailedTimeProtocol.h"
#include "data/config/GetEnableInteractiveOnboardingProtocol.h"
#include "data/config/GetEnableTextualOnboardingProtocol.h"
#include "data/config/GetResAspectRatioProtocol.h"
#include "data/config/GetPhotoSourceSearchTagsProtocol.h"
#include "data/config/GetDefaultHighResToggleProtocol.h"
#include "data/config/GetDefaultImageRemixModeProtocol.h"
#include "data/config/GetDefaultImageRemixModePromptProtocol.h"
#include "data/config/GetRandomPromptsProtocol.h"
#include "data/config/GetTagsKeywordsProtocol.h"
#include "data/config/GetTTIModelsProtocol.h"
#include "data/config/GetIRModelsProtocol.h"
#include "data/config/GetNewFeaturesProtocol.h"
#include "data/config/GetDefaultTTIModelProtocol.h"
#include "data/config/GetDefaultIRModelProtocol.h"
#include "data/config/GetShowOnboardingProtocol.h"
#include "data/config/GetNegativePromptTagsProtocol.h"
#include "data/config/GetTapsRequiredToShowVariateOnboardingProtocol.h"
#include "data/config/GetTapsRequiredToShowBulkSavingOnboardingProtocol.h"
#include "data/config/SaveTTIStylesLocallyProtocol.h"
#include "data/config/SaveSampleAssetsLocallyProtocol.h"
#include "data/config/SaveTextualOnboardingFeatureProtocol.h"
#include "data/config/GetTextualOnboardingFeatureLocallyProtocol.h"
#include "data/config/SaveInspirationsLocallyProtocol.h"
#include "data/config/GetTextualOnboardingFeatureProtocol.h"
#include "data/config/GetToolsUsecase.h"
#include "data/config/GetCommunitiesUsecase.h"
#include "data/config/RemoteConfigReaders.h"

#include <memory>

namespace ornivel {

// Only a reference to it appears below, so a forward declaration is enough and this header needs
// no include for it.
class Container;

// Every remote-configuration reader and the launch fetch in one value, so that a screen reaches
// any key through the shared home state. Fields share the container's one instance of each
// reader: copying the bundle copies references, never readers. Every field is always set.
struct RemoteConfigAllCases {
    // Resolved from the program's shared container.
    RemoteConfigAllCases();
    // Resolved from the given container; a key it lacks stops the program, naming the key.
    explicit RemoteConfigAllCases(Container& container);

    // The readers the generation job records consult, shared with this bundle; the app installs
    // them at launch (RemoteConfigReaders::install).
    RemoteConfigReaders jobReaders() const;

    // Fields are initialised in the order they stand here, whatever the order of the constructor's
    // list. If several registrations are missing, the first one in this order is the one reported.
    // Keep the two lists in the same order.
    std::shared_ptr<FetchRemoteConfigProtocol> fetchRemoteConfig;
    std::shared_ptr<GetModesProtocol> getModes;
    std::shared_ptr<GetCropAspectsProtocol> getCropAspect;
    // Used on two roads: the refresh after a successful fetch stores its result through
    // StoredStyle, and jobReaders() passes the reader itself to the job records.
    std::shared_ptr<GetTTIStylesProtocol> getTTIStyle;
    std::shared_ptr<GetAllTutorialsUsecaseProtocol> getAllTutorials;
    // Goes to the job records as getTTIStyle does, but the refresh in HomeViewModel does not store
    // its result.
    std::shared_ptr<GetIRStylesProtocol> getIRStyle;
    // Read in the refresh after a successful fetch, and its result replaces the whole of
    // StoredInspiration.
    std::shared_ptr<GetInspirationsProtocol> getInspirations;
    // Its result replaces StoredSampleAssets in the same refresh; the outpaint reader below takes
    // no part in that.
    std::shared_ptr<GenerativeFillSampleAssetsProtocol> getGenerativeFillSampleAssets;
    std::shared_ptr<OutpaintSampleAssetsProtocol> getOutpaintSampleAssets;
    std::shared_ptr<GetDemoPromptsProtocol> getDemoPrompt;
    std::shared_ptr<GetExplicitWordsProtocol> getExplicitWords;
    std::shared_ptr<GetBatchUpscaleMaxCountProtocol> getBatchUpscaleMaxImagesCount;
    // Field and type differ in name here: look for the registration under
    // GetShowOnboardingHistoryProtocol. getShowOnboarding further down is a separate use case with
    // its own type.
    std::shared_ptr<GetShowOnboardingHistoryProtocol> getPromptHistoryOnboarding;
    std::shared_ptr<GetProcessingDialogCrossTimeProtocol> getProcessingDialogueCross;
    std::shared_ptr<GetProcessingFailedTimeProtocol> getProcessingFailed;
    std::shared_ptr<GetEnableInteractiveOnboardingProtocol> getEnableInteractiveOnboarding;
    std::shared_ptr<GetEnableTextualOnboardingProtocol> getEnableTextualOnboarding;
    // The container knows this one as GetResAspectRatioProtocol, without the "low" of the field
    // name.
    std::shared_ptr<GetResAspectRatioProtocol> getLowResAspectRatios;
    std::shared_ptr<GetPhotoSourceSearchTagsProtocol> getPhotoSourceSearchTags;
    // Passed on by jobReaders(). HomeViewModel::defaultHightRes is a separate value that starts as
    // false, and the refresh does not set it from this reader.
    std::shared_ptr<GetDefaultHighResToggleProtocol> getDefaultHighResToggle;
    std::shared_ptr<GetDefaultImageRemixModeProtocol> getDefaultImageRemixMode;
    std::shared_ptr<GetDefaultImageRemixModePromptProtocol> getDefaultImageRemixModePrompt;
    std::shared_ptr<GetRandomPromptsProtocol> getRandomPrompts;
    std::shared_ptr<GetTagsKeywordsProtocol> getTagsKeywords;
    // This reader and getIRModels go to the job records together with the two default-model
    // readers below, so a job gets the lists and the defaults from the same source as the screens.
    std::shared_ptr<GetTTIModelsProtocol> getTTIModels;
    std::shared_ptr<GetIRModelsProtocol> getIRModels;
    std::shared_ptr<GetNewFeaturesProtocol> getNewFeature;
    std::shared_ptr<GetDefaultTTIModelProtocol> getDefaultTTIModel;
    std::shared_ptr<GetDefaultIRModelProtocol> getDefaultIRModel;
    std::shared_ptr<GetShowOnboardingProtocol> getShowOnboarding;
    std::shared_ptr<GetNegativePromptTagsProtocol> getNegativeTags;
    std::shared_ptr<GetTapsRequiredToShowVariateOnboardingProtocol> getTapsRequiredForVariateOnboard;
    std::shared_ptr<GetTapsRequiredToShowBulkSavingOnboardingProtocol> getTapsRequiredForBulkSaveOnboard;
    // The refresh in HomeViewModel does not go through the save use cases held here. It writes
    // with StoredStyle, StoredSampleAssets, StoredInspiration and saveTextualOnboardingFeatures()
    // directly, so a change to how these save does not alter what a fetch stores.
    std::shared_ptr<SaveTTIStylesLocallyProtocol> saveTTIStyles;
    std::shared_ptr<SaveSampleAssetsLocallyProtocol> saveSampleAssets;
    std::shared_ptr<SaveTextualOnboardingFeatureProtocol> saveTextualOnboardingFeature;
    // Not the reader the refresh uses: that is getTextualOnboardingFeature below.
    std::shared_ptr<GetTextualOnboardingFeatureLocallyProtocol> getTextualOnboardingFeatureLocally;
    std::shared_ptr<SaveInspirationsLocallyProtocol> saveInspiration;
    // May give no list at all; the refresh then saves an empty one.
    std::shared_ptr<GetTextualOnboardingFeatureProtocol> getTextualOnboardingFeature;
    // The last two are registered under types without the Protocol ending that the other fields'
    // types have, so a search for that ending misses them.
    std::shared_ptr<GetToolsUsecase> getTools;
    std::shared_ptr<GetCommunitiesUsecase> getCommunties;
};

} // namespace ornivel
