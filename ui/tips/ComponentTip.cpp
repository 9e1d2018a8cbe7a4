/*
 * Keeps the wording of the setting components' tips in one table and hands out the entry whose id
 * matches the one asked for. The table doesn't change after it is built, so a lookup depends on
 * the id alone.
 */
#include "ui/tips/ComponentTip.h"

#include "ui/tips/TextualOnboardingFeatureId.h"

namespace ornivel {

std::optional<ComponentTip> ComponentTip::forFeature(const QString& featureId)
{
    namespace Id = TextualOnboardingFeatureId;
    // Built once, on the first call, and reused after that. Each row fills the struct in its
    // declaration order: id, info label, heading, text. All four are strings, so two swapped
    // entries would still compile and show in the wrong place.
    static const ComponentTip tips[] = {
        {Id::CFGScale, QStringLiteral("CFG Scale"), QStringLiteral("What is CFG scale?"),
         QStringLiteral("CFG Scale adjusts how much the generated image is according to your prompt. Higher values keep "
                        "your images close to the prompt while lower values increase quality")},
        {Id::Seed, QStringLiteral("Seed"), QStringLiteral("What is Seed?"),
         QStringLiteral("If you want to reproduce the same image, you can assign a random number as a seed for a specific "
                        "prompt. Adding the seed of previously generated image will assist in generating a similar image "
                        "again.")},
        {Id::NegativePrompt, QStringLiteral("Negative Prompt"), QStringLiteral("What is negative prompt?"),
         QStringLiteral("Negative prompt tell the model what not to include in the generated image.")},
        {Id::AddImage, QStringLiteral("Add Image"), QStringLiteral("Why add image?"),
         QStringLiteral("By adding relevant image with the prompt would result in more accurate AI generated images.")},
        {Id::Steps, QStringLiteral("Steps"), QStringLiteral("When to use steps?"),
         QStringLiteral("Higher step values result in higher output quality but will take a longer time to generate "
                        "results.")},
    };
    // The match is exact and case-sensitive. The caller gets its own copy, not a reference into
    // the table.
    for (const ComponentTip& tip : tips)
        if (tip.featureId == featureId) return tip;
    return std::nullopt;
}

} // namespace ornivel
