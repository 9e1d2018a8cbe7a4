/*
 * Maps a remix setting to its title, its help text and the stored flag that says whether it is
 * pinned. isPinned and store must pair each setting with the same entry in StandardDefaults, or a
 * pin would be saved in one place and read from another.
 */
#include "features/remix/advanced/IRAdvanceSettingPins.h"

#include "data/config/StandardDefaults.h"

namespace ornivel {

// The title is the enum's raw value, and the help page also uses it as the key for its pin list,
// so titles must stay distinct.
QString IRAdvanceSettingPins::title(S setting) { return rawValue(setting); }

QString IRAdvanceSettingPins::description(S setting)
{
    switch (setting) {
    case S::negativePrompt: return QStringLiteral("Negative prompts tell the model what NOT to include in the generated image.");
    case S::strength:
        return QStringLiteral("Higher Image Strength means the results will be more similar to the original image, while a "
                              "lower image strength allows for more significant changes to the initial picture based on your "
                              "prompt.");
    case S::cgfScale:
        return QStringLiteral("The CFG Scale adjusts how much the generated image is according to your prompt. Higher values "
                              "keep your images close to the prompt, while lower values increase quality.");
    case S::seed:
        return QStringLiteral("If you want to reproduce the same image, you can assign a random number as a seed for a "
                              "specific prompt. Adding the seed of a previously generated image will assist in generating a "
                              "similar image again.");
    }
    // Reached only by a value outside the four cases; it yields an empty text.
    return {};
}

bool IRAdvanceSettingPins::isPinned(S setting, const StandardDefaults& defaults)
{
    switch (setting) {
    case S::negativePrompt: return defaults.irnegativePromptVisible();
    // irStrength is the pin flag of the strength setting, not the strength value itself.
    case S::strength: return defaults.irStrength();
    case S::cgfScale: return defaults.ircfgVisible();
    case S::seed: return defaults.irseedVisible();
    }
    return false;
}

// Passes on the setter's own result, and returns false without writing anything if no case
// matches.
bool IRAdvanceSettingPins::store(S setting, bool pinned, StandardDefaults& defaults)
{
    switch (setting) {
    case S::negativePrompt: return defaults.setIrnegativePromptVisible(pinned);
    case S::strength: return defaults.setIrStrength(pinned);
    case S::cgfScale: return defaults.setIrcfgVisible(pinned);
    case S::seed: return defaults.setIrseedVisible(pinned);
    }
    return false;
}

} // namespace ornivel
