/*
 * Fills the bundle of configuration use cases from a dependency container and hands out the part
 * that generation jobs need. The default constructor delegates to the one that takes a container,
 * so both resolve the same list of types. jobReaders() then copies eight of the stored pointers
 * and does not go back to the container.
 */
#include "ui/home/RemoteConfigAllCases.h"

#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"

namespace ornivel {

// The shared container must hold every registration listed below before this runs.
// HomeViewModel::shared() builds the bundle on its first call, so registration has to come before
// anything reaches the home state.
RemoteConfigAllCases::RemoteConfigAllCases()
    : RemoteConfigAllCases(SharedContainer::get())
{
}

// A new use case needs both a field in the header and an entry in this list. A field without an
// entry still compiles, but its pointer stays null and the first call through it fails. A
// registration that is missing shows up here, when the bundle is built, and not later when a
// screen first uses the reader.
RemoteConfigAllCases::RemoteConfigAllCases(Container& container)
    : fetchRemoteConfig(container.require<FetchRemoteConfigProtocol>())
    , getModes(container.require<GetModesProtocol>())
    , getCropAspect(container.require<GetCropAspectsProtocol>())
    , getTTIStyle(container.require<GetTTIStylesProtocol>())
    , getAllTutorials(container.require<GetAllTutorialsUsecaseProtocol>())
    , getIRStyle(container.require<GetIRStylesProtocol>())
    , getInspirations(container.require<GetInspirationsProtocol>())
    , getGenerativeFillSampleAssets(container.require<GenerativeFillSampleAssetsProtocol>())
    , getOutpaintSampleAssets(container.require<OutpaintSampleAssetsProtocol>())
    , getDemoPrompt(container.require<GetDemoPromptsProtocol>())
    , getExplicitWords(container.require<GetExplicitWordsProtocol>())
    , getBatchUpscaleMaxImagesCount(container.require<GetBatchUpscaleMaxCountProtocol>())
    , getPromptHistoryOnboarding(container.require<GetShowOnboardingHistoryProtocol>())
    , getProcessingDialogueCross(container.require<GetProcessingDialogCrossTimeProtocol>())
    , getProcessingFailed(container.require<GetProcessingFailedTimeProtocol>())
    , getEnableInteractiveOnboarding(container.require<GetEnableInteractiveOnboardingProtocol>())
    , getEnableTextualOnboarding(container.require<GetEnableTextualOnboardingProtocol>())
    , getLowResAspectRatios(container.require<GetResAspectRatioProtocol>())
    , getPhotoSourceSearchTags(container.require<GetPhotoSourceSearchTagsProtocol>())
    , getDefaultHighResToggle(container.require<GetDefaultHighResToggleProtocol>())
    , getDefaultImageRemixMode(container.require<GetDefaultImageRemixModeProtocol>())
    , getDefaultImageRemixModePrompt(container.require<GetDefaultImageRemixModePromptProtocol>())
    , getRandomPrompts(container.require<GetRandomPromptsProtocol>())
    , getTagsKeywords(container.require<GetTagsKeywordsProtocol>())
    , getTTIModels(container.require<GetTTIModelsProtocol>())
    , getIRModels(container.require<GetIRModelsProtocol>())
    , getNewFeature(container.require<GetNewFeaturesProtocol>())
    , getDefaultTTIModel(container.require<GetDefaultTTIModelProtocol>())
    , getDefaultIRModel(container.require<GetDefaultIRModelProtocol>())
    , getShowOnboarding(container.require<GetShowOnboardingProtocol>())
    , getNegativeTags(container.require<GetNegativePromptTagsProtocol>())
    , getTapsRequiredForVariateOnboard(container.require<GetTapsRequiredToShowVariateOnboardingProtocol>())
    , getTapsRequiredForBulkSaveOnboard(container.require<GetTapsRequiredToShowBulkSavingOnboardingProtocol>())
    , saveTTIStyles(container.require<SaveTTIStylesLocallyProtocol>())
    , saveSampleAssets(container.require<SaveSampleAssetsLocallyProtocol>())
    , saveTextualOnboardingFeature(container.require<SaveTextualOnboardingFeatureProtocol>())
    , getTextualOnboardingFeatureLocally(container.require<GetTextualOnboardingFeatureLocallyProtocol>())
    , saveInspiration(container.require<SaveInspirationsLocallyProtocol>())
    , getTextualOnboardingFeature(container.require<GetTextualOnboardingFeatureProtocol>())
    , getTools(container.require<GetToolsUsecase>())
    , getCommunties(container.require<GetCommunitiesUsecase>())
{
}

RemoteConfigReaders RemoteConfigAllCases::jobReaders() const
{
    // Filled by field name, so the order of the fields in RemoteConfigReaders does not matter. A
    // field added there keeps its default value until an assignment is added here.
    RemoteConfigReaders readers;
    readers.getTTIModels = getTTIModels;
    readers.getTTIStyle = getTTIStyle;
    readers.getIRModels = getIRModels;
    readers.getIRStyle = getIRStyle;
    readers.getDefaultTTIModel = getDefaultTTIModel;
    readers.getDefaultHighResToggle = getDefaultHighResToggle;
    readers.getDefaultIRModel = getDefaultIRModel;
    // Of the two remix defaults only the mode is handed over; getDefaultImageRemixModePrompt stays
    // with the bundle.
    readers.getDefaultImageRemixMode = getDefaultImageRemixMode;
    return readers;
}

} // namespace ornivel
