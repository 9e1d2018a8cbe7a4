#pragma once

#include "data/records/AllTutorialsModel.h"
#include "data/records/AspectRatioData.h"
#include "data/records/Community.h"
#include "data/records/CropAspect.h"
#include "data/records/ExplicitData.h"
#include "data/records/GeneratePrompt.h"
#include "data/records/Inspiration.h"
#include "data/records/Keyword.h"
#include "data/records/Mode.h"
#include "data/records/Model.h"
#include "data/records/NewFeature.h"
#include "data/records/RandomPromptList.h"
#include "data/records/SampleAsset.h"
#include "data/records/Style.h"
#include "data/records/TagsResponse.h"
#include "data/records/TextualFeatureOnboardingModel.h"
#include "data/records/Tool.h"
#include "data/network/OrnivelError.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace ornivel {

// The one source of remote configuration: the launch fetch, and one synchronous read per key.
// Reads never touch the network and never fail: a JSON key gives none when there is no
// configuration or its value does not decode (three catalogues give their cached copy instead),
// a plain key gives the value compiled into it until the service is reached and whenever no
// source supplies a usable value.
class RemoteConfigRepositoryProtocol {
public:
    // Called with true once the service reports a successful fetch; never otherwise.
    using FetchCompletion = std::function<void(bool)>;
    // Called exactly once per fetch: (none, InternetNotAvailable) when offline, synchronously;
    // (false, ResponseError) when the fetch or the activation failed; (true, none) otherwise, also
    // when the configuration is in use but could not be kept for the next start (said on the console).
    using ActivationCompletion = std::function<void(std::optional<bool>, std::optional<OrnivelError>)>;

    virtual ~RemoteConfigRepositoryProtocol() = default;

    virtual void fetchRemoteConfig(FetchCompletion fetchCompletion, ActivationCompletion activationCompletion) = 0;

    // JSON documents.
    virtual std::optional<QList<Model>> getTTIModels() const = 0;
    virtual QList<Style> getTTIStyles() const = 0; // cached copy as fallback
    virtual std::optional<QList<Model>> getIRModels() const = 0;
    virtual std::optional<QList<Style>> getIRStyles() const = 0;
    virtual std::optional<QList<AspectRatioData>> getResAspectRatio() const = 0;
    virtual std::optional<QList<CropAspect>> getCropAspects() const = 0;
    virtual std::optional<QList<Mode>> getModes() const = 0;
    virtual QList<Inspiration> getInspirations() const = 0; // cached copy as fallback
    virtual QList<SampleAsset> getGenerativeFillSampleAssets() const = 0; // cached copy as fallback
    virtual std::optional<QList<SampleAsset>> getOutpaintSampleAssets() const = 0;
    virtual std::optional<QList<GeneratePrompt>> getDemoPrompts() const = 0;
    virtual std::optional<ExplicitData> getExplicitWords() const = 0;
    virtual std::optional<TagsResponse> getNegativePromptTags() const = 0;
    virtual std::optional<TagsResponse> getTagsKeywords() const = 0;
    virtual std::optional<RandomPromptList> getRandomPrompts() const = 0;
    virtual std::optional<Keyword> getPhotoSourceSearchTags() const = 0;
    virtual std::optional<QList<NewFeature>> getNewFeatures() const = 0;
    virtual std::optional<QList<AllTutorialsModel>> getAllTutorials() const = 0;
    virtual std::optional<QList<Tool>> getTools() const = 0;
    virtual std::optional<QList<Community>> getCommunities() const = 0;
    // The list kept in the user defaults when it is not empty, else the remote one.
    virtual std::optional<QList<TextualFeatureOnboardingModel>> getTextualOnboardingFeatures() const = 0;

    // Integers, switches, texts and time-outs.
    virtual qint64 getDefaultTTIModel() const = 0;
    virtual bool getDefaultHighResToggle() const = 0;
    virtual qint64 getDefaultIRModel() const = 0;
    virtual QString getDefaultImageRemixMode() const = 0;
    virtual QString getDefaultImageRemixModePrompt() const = 0;
    virtual bool getShowOnboarding() const = 0;
    virtual bool getEnableInteractiveOnboarding() const = 0;
    virtual bool getEnableTextualOnboarding() const = 0;
    virtual bool getShowOnboardingHistory() const = 0;
    virtual qint64 getTapsRequiredToShowVariateOnboarding() const = 0;
    // Seconds; always positive.
    virtual double getProcessingDialogCrossTime() const = 0;
    virtual double getProcessingFailedTime() const = 0;
};

} // namespace ornivel
