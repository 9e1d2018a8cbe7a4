/*
 * Names the values looked up in remote configuration and, for those that read as plain values,
 * pairs each name with its compiled-in fallback. The JSON documents are bare character arrays with
 * no fallback here, so what an absent document gives is settled where it is read. All of them are
 * inline constexpr: the files that include this header share one object per key, and nothing has
 * to run at start-up before a key can be used.
 */
#pragma once

#include <QtGlobal>

namespace ornivel {

// A remote-configuration key that reads as a plain value, with the value compiled into its
// reader: what the reader gives before the configuration service is reached, and whenever no
// source supplies a usable value.
template <typename T>
struct RemoteConfigScalarKey {
    // Points at a string literal in each key below, so it stays valid for the whole run and is not
    // freed.
    const char* name;
    // T has to be usable in a constant expression, because the keys are constexpr; texts are
    // therefore held as const char* and not as QString.
    T fallback;
};

// Every key the app reads from remote configuration. Names are case-sensitive.
namespace RemoteConfigKeys {

// JSON documents.
inline constexpr char textToImageSeparatedModels[] = "text_to_image_separated_models";
inline constexpr char textToImageSeparatedStyles[] = "text_to_image_separated_styles";
inline constexpr char imageRemixSeparatedModels[] = "image_remix_separated_models";
inline constexpr char imageRemixSeparatedStyles[] = "image_remix_separated_styles";
inline constexpr char textToImageAspectRatios[] = "text_to_image_aspect_ratios";
inline constexpr char imageRemixNewAspectRatios[] = "image_remix_new_aspect_ratios";
inline constexpr char imageRemixNewModes[] = "image_remix_new_modes";
inline constexpr char inspirations[] = "inspirations";
inline constexpr char generativeFillSampleAssets[] = "generative_fill_sample_assets";
inline constexpr char outpaintSampleAssets[] = "outpaint_sample_assets";
inline constexpr char promptGeneratorDemoImages[] = "Prompt_Generator_Demo_images";
inline constexpr char profanityList[] = "profanity_list";
inline constexpr char negativePromptTags[] = "negative_prompt_tags";
inline constexpr char keywords[] = "keywords";
inline constexpr char randomPrompts[] = "random_prompts";
inline constexpr char galleryKeywords[] = "Gallery_Keywords";
inline constexpr char featuresInWhatsNew[] = "features_in_whats_new";
inline constexpr char allTutorials[] = "all_tutorials";
inline constexpr char allFeaturesMainGIFsThumbs[] = "all_features_main_GIFs_thumbs";
inline constexpr char communitiesOnHomescreen[] = "communities_on_homescreen";
inline constexpr char textualOnboardingFeatures[] = "textual_onboarding_features";

// Integers, switches, texts and time-outs (seconds).
inline constexpr RemoteConfigScalarKey<qint64> defaultTextToImageModel{"default_text_to_image_model", 1};
// RemoteConfigReaders.cpp has its own constants for this value, for both default models and for
// the remix mode, used when no reader is installed. Change both places together, or the default
// will depend on whether readers are installed.
inline constexpr RemoteConfigScalarKey<bool> defaultResolutionToggle{"default_resolution_toggle", true};
inline constexpr RemoteConfigScalarKey<qint64> defaultImageRemixModel{"default_image_remix_model", 1};
inline constexpr RemoteConfigScalarKey<const char*> defaultImageRemixMode{"default_image_remix_mode", "scribble"};
inline constexpr RemoteConfigScalarKey<const char*> imageRemixModesPrompt{"image_remix_modes_prompt", ""};
inline constexpr RemoteConfigScalarKey<bool> enableGeneralOnboarding{"enable_general_onboarding", false};
inline constexpr RemoteConfigScalarKey<bool> enableInteractiveOnboarding{"enable_interactive_onboarding", false};
inline constexpr RemoteConfigScalarKey<bool> enableTextualOnboarding{"enable_textual_onboarding", false};
inline constexpr RemoteConfigScalarKey<bool> showPromptHistoryOnboarding{"Show_promptHistory_onboarding", false};
// Serves two use cases: the bulk-saving reader is bound to the same repository getter as the
// variate one.
inline constexpr RemoteConfigScalarKey<qint64> tapsToShowVariateOnboarding{"taps_to_show_variate_onboarding", 5};
// Whole seconds, although the reader returns a double: 60 reaches the caller as 60.0. A fallback
// such as 1.5 would not compile, since the braces reject narrowing to qint64.
inline constexpr RemoteConfigScalarKey<qint64> processingDialogueCross{"processing_dialogue_cross", 60};
inline constexpr RemoteConfigScalarKey<qint64> processingFailed{"processing_failed", 120};

} // namespace RemoteConfigKeys

} // namespace ornivel
