/*
 * Puts the configuration readers into two tables, so that a test can run one check over all rows
 * instead of naming each reader. A row pairs a document key with a function that builds the use
 * case on the given repository and runs it once; a scalar row also carries the value expected when
 * the service supplies none. Readers that fall back to the database cache, such as the one for
 * text-to-image styles, are in neither table, and tests call them by name.
 */
#pragma once

#include "data/config/GetAllTutorialsUsecase.h"
#include "data/config/GetCommunitiesUsecase.h"
#include "data/config/GetCropAspects.h"
#include "data/config/GetDefaultHighResToggle.h"
#include "data/config/GetDefaultIRModel.h"
#include "data/config/GetDefaultImageRemixMode.h"
#include "data/config/GetDefaultImageRemixModePrompt.h"
#include "data/config/GetDefaultTTIModel.h"
#include "data/config/GetDemoPrompts.h"
#include "data/config/GetEnableInteractiveOnboarding.h"
#include "data/config/GetEnableTextualOnboarding.h"
#include "data/config/GetExplicitWords.h"
#include "data/config/GetGenerativeFillSampleAssets.h"
#include "data/config/GetIRModels.h"
#include "data/config/GetIRStyles.h"
#include "data/config/GetInspirations.h"
#include "data/config/GetModes.h"
#include "data/config/GetNegativePromptTags.h"
#include "data/config/GetNewFeatures.h"
#include "data/config/GetOutpaintSampleAssets.h"
#include "data/config/GetPhotoSourceSearchTags.h"
#include "data/config/GetProcessingDialogCrossTime.h"
#include "data/config/GetProcessingFailedTime.h"
#include "data/config/GetRandomPrompts.h"
#include "data/config/GetResAspectRatio.h"
#include "data/config/GetShowOnboarding.h"
#include "data/config/GetShowOnboardingHistory.h"
#include "data/config/GetTTIModels.h"
#include "data/config/GetTTIStyles.h"
#include "data/config/GetTagsKeywords.h"
#include "data/config/GetTapsRequiredToShowBulkSavingOnboarding.h"
#include "data/config/GetTapsRequiredToShowVariateOnboarding.h"
#include "data/config/GetTextualOnboardingFeature.h"
#include "data/config/GetToolsUsecase.h"

#include <QList>
#include <QVariant>

#include <functional>
#include <memory>

namespace ornivel::test {

using Repository = std::shared_ptr<RemoteConfigRepositoryProtocol>;

// A plain-valued reader, read through its own use case, with the value compiled into it.
struct ScalarReader {
    // Used both to look up the member in a document and to name the reader in a failure message,
    // so it has to match the document's spelling and letter case.
    const char* key;
    // The repository is passed at the time of the call, so one table serves an offline repository
    // and a fetched one alike.
    std::function<QVariant(const Repository&)> read;
    // The type matters as well as the value: a test that derives its expected values from JSON
    // looks here to choose between a double and a qint64.
    QVariant compiled;
};

// Reader has to be constructible from a Repository, and its execute() has to return a type that
// QVariant can hold.
template <typename Reader>
QVariant readScalar(const Repository& repository)
{
    return QVariant::fromValue(Reader(repository).execute());
}

inline QList<ScalarReader> scalarReaders()
{
    // The order of the rows is part of the contract: the test of online values compares them by
    // index with a list of its own. A new row needs its value at the same place there, a member in
    // that test's document, and an entry in the bundled defaults.
    return {
        {"default_text_to_image_model", readScalar<GetDefaultTTIModel>, QVariant(qint64(1))},
        {"default_resolution_toggle", readScalar<GetDefaultHighResToggle>, QVariant(true)},
        {"default_image_remix_model", readScalar<GetDefaultIRModel>, QVariant(qint64(1))},
        {"default_image_remix_mode", readScalar<GetDefaultImageRemixMode>, QVariant(QString("scribble"))},
        {"image_remix_modes_prompt", readScalar<GetDefaultImageRemixModePrompt>, QVariant(QString(""))},
        {"enable_general_onboarding", readScalar<GetShowOnboarding>, QVariant(false)},
        {"enable_interactive_onboarding", readScalar<GetEnableInteractiveOnboarding>, QVariant(false)},
        {"enable_textual_onboarding", readScalar<GetEnableTextualOnboarding>, QVariant(false)},
        {"Show_promptHistory_onboarding", readScalar<GetShowOnboardingHistory>, QVariant(false)},
        {"taps_to_show_variate_onboarding", readScalar<GetTapsRequiredToShowVariateOnboarding>, QVariant(qint64(5))},
        {"processing_dialogue_cross", readScalar<GetProcessingDialogCrossTime>, QVariant(60.0)},
        {"processing_failed", readScalar<GetProcessingFailedTime>, QVariant(120.0)},
    };
}

// A JSON reader without a cached copy: whether it gives a value at all.
struct OptionalReader {
    const char* key;
    // False both when the key is missing and when its value does not decode; the two cannot be
    // told apart here. An empty list that decodes still counts as present.
    std::function<bool(const Repository&)> present;
};

// Fits only readers whose execute() returns an optional. One that returns a plain list has no
// has_value() and will not compile here.
template <typename Reader>
bool hasValue(const Repository& repository)
{
    return Reader(repository).execute().has_value();
}

inline QList<OptionalReader> optionalReaders()
{
    // Tests expect a value for each row once their full document is fetched, so a new row also
    // needs a valid member in that document. They also fetch each key alone, so two rows must not
    // share a key.
    return {
        {"text_to_image_separated_models", hasValue<GetTTIModels>},
        {"image_remix_separated_models", hasValue<GetIRModels>},
        {"image_remix_separated_styles", hasValue<GetIRStyles>},
        {"text_to_image_aspect_ratios", hasValue<GetResAspectRatio>},
        {"image_remix_new_aspect_ratios", hasValue<GetCropAspects>},
        {"image_remix_new_modes", hasValue<GetModes>},
        {"outpaint_sample_assets", hasValue<GetOutpaintSampleAssets>},
        {"Prompt_Generator_Demo_images", hasValue<GetDemoPrompts>},
        {"profanity_list", hasValue<GetExplicitWords>},
        {"negative_prompt_tags", hasValue<GetNegativePromptTags>},
        {"keywords", hasValue<GetTagsKeywords>},
        {"random_prompts", hasValue<GetRandomPrompts>},
        {"Gallery_Keywords", hasValue<GetPhotoSourceSearchTags>},
        {"features_in_whats_new", hasValue<GetNewFeatures>},
        {"all_tutorials", hasValue<GetAllTutorialsUsecase>},
        {"all_features_main_GIFs_thumbs", hasValue<GetToolsUsecase>},
        {"communities_on_homescreen", hasValue<GetCommunitiesUsecase>},
        {"textual_onboarding_features", hasValue<GetTextualOnboardingFeature>},
    };
}

} // namespace ornivel::test
