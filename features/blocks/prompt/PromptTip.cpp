/*
 * Maps a feature id to the fixed wording of its tip, building a new value on each call and holding
 * no state. The branches are exclusive exact matches, so their order does not matter.
 */
#include "features/blocks/prompt/PromptTip.h"

namespace ornivel {

std::optional<PromptTip> PromptTip::forFeature(const QString& featureId)
{
    // The id is copied into the result, so whoever holds the tip can still tell which feature it
    // belongs to.
    if (featureId == kPromptGenerator)
        return PromptTip{featureId, QStringLiteral("Prompt Generator"),
                         QStringLiteral("Upload an image, and the feature will automatically generate the ideal prompt based on the "
                                        "provided image."),
                         {}};
    if (featureId == kRandomPrompt)
        return PromptTip{featureId, QStringLiteral("Random Prompt"),
                         QStringLiteral("Tap to get random prompts that you can use as a head start or as an example to generate "
                                        "awesome AI artworks."),
                         {}};
    if (featureId == kTagKeywords)
        return PromptTip{featureId, QStringLiteral("Tag Keywords"),
                         QStringLiteral("Tap to tag keywords with your prompt to improve it. This will help you to get better "
                                        "results when generating AI artworks."),
                         {}};
    // The one tip here with a list. The braces nest as list, then row, then key and value pairs,
    // giving a single row with a name and an icon.
    if (featureId == kPromptFeatures)
        return PromptTip{featureId, QStringLiteral("Prompt Features"),
                         QStringLiteral("Tap to open the menu for the features related to the prompt."),
                         {{{QStringLiteral("name"), QStringLiteral("Access your prompt history")},
                           {QStringLiteral("icon"), QStringLiteral("historyPlain")}}}};
    // An unknown or differently cased id ends here, so callers must test the result before reading
    // it.
    return std::nullopt;
}

} // namespace ornivel
