/*
 * Supplies the help texts that the advanced-settings sheets share, each built from a literal with
 * no state behind it.
 */
#include "features/blocks/advanced/AdvanceSettingEntry.h"

namespace ornivel {

// This text and the two below are repeated word for word in AdvanceSettingPins::description(), so
// a change of wording has to be made in both places.
QString AdvanceSettingEntry::negativePromptDescription()
{
    return QStringLiteral("Negative prompts tell the model what NOT to include in the generated image.");
}

QString AdvanceSettingEntry::cfgDescription()
{
    return QStringLiteral("The CFG Scale adjusts how much the generated image is according to your prompt. Higher values "
                          "keep your images close to the prompt, while lower values increase quality.");
}

QString AdvanceSettingEntry::seedDescription()
{
    return QStringLiteral("If you want to reproduce the same image, you can assign a random number as a seed for a "
                          "specific prompt. Adding the seed of a previously generated image will assist in generating a "
                          "similar image again.");
}

} // namespace ornivel
