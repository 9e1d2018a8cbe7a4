/*
 * Connects each text-to-image advanced setting to its title, help text, user-defaults key and
 * stored pin. The class keeps no state: each method switches on the setting, and pins are read
 * from and written to the StandardDefaults the caller passes in. The switches in key(), isPinned()
 * and store() must pair a setting with the same default, or a pin would be saved in one place and
 * read from another.
 */
#include "features/blocks/advanced/AdvanceSettingPins.h"

#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"

namespace ornivel {

using S = TextToImageAdvanceSetting;

// The names do not always match: inputImage belongs to unclipVisible and imageQuality to
// ttihighResVisible.
QString AdvanceSettingPins::key(S setting)
{
    switch (setting) {
    case S::inputImage: return QString::fromLatin1(UserDefaultsKeys::unclipVisible);
    case S::negativePrompt: return QString::fromLatin1(UserDefaultsKeys::ttinegativePromptVisible);
    case S::aspectRatio: return QString::fromLatin1(UserDefaultsKeys::ttiaspectRatioVisible);
    case S::imageQuality: return QString::fromLatin1(UserDefaultsKeys::ttihighResVisible);
    case S::cgfScale: return QString::fromLatin1(UserDefaultsKeys::tticfgVisible);
    case S::steps: return QString::fromLatin1(UserDefaultsKeys::ttistepsVisible);
    case S::seed: return QString::fromLatin1(UserDefaultsKeys::ttiseedVisible);
    }
    // Reached only by a value outside the cases above. The switch has no default label, which lets
    // a compiler warn when a new setting is not handled.
    return {};
}

// The title is the setting's raw value, so changing that value also changes the text shown.
QString AdvanceSettingPins::title(S setting) { return rawValue(setting); }

QString AdvanceSettingPins::description(S setting)
{
    switch (setting) {
    case S::inputImage: return QStringLiteral("Add image as an input to generate an image.");
    case S::negativePrompt:
        return QStringLiteral("Negative prompts tell the model what NOT to include in the generated image.");
    case S::aspectRatio:
        return QStringLiteral("Aspect ratio is the way to select the shape of a picture on your device, like how wide "
                              "and tall it is.");
    case S::imageQuality: return QStringLiteral("Enhances images by increasing sharpness and detail for better visuals.");
    case S::cgfScale:
        return QStringLiteral("The CFG Scale adjusts how much the generated image is according to your prompt. Higher "
                              "values keep your images close to the prompt, while lower values increase quality.");
    case S::steps:
        return QStringLiteral("Higher step values result in higher output quality but will take a longer time to "
                              "generate results.");
    case S::seed:
        return QStringLiteral("If you want to reproduce the same image, you can assign a random number as a seed for a "
                              "specific prompt. Adding the seed of a previously generated image will assist in "
                              "generating a similar image again.");
    }
    return {};
}

// Goes through the typed getters and not through key(), so what a missing value means is decided
// in StandardDefaults.
bool AdvanceSettingPins::isPinned(S setting, const StandardDefaults& defaults)
{
    switch (setting) {
    case S::inputImage: return defaults.unclipVisible();
    case S::negativePrompt: return defaults.ttinegativePromptVisible();
    case S::aspectRatio: return defaults.ttiaspectRatioVisible();
    case S::imageQuality: return defaults.ttihighResVisible();
    case S::cgfScale: return defaults.tticfgVisible();
    case S::steps: return defaults.ttistepsVisible();
    case S::seed: return defaults.ttiseedVisible();
    }
    return false;
}

// The counterpart of isPinned(): storing true for imageQuality calls setTtihighResVisible(true),
// and isPinned() then asks ttihighResVisible(). The setter's result is passed on, so the caller
// can tell when the pin was not saved.
bool AdvanceSettingPins::store(S setting, bool pinned, StandardDefaults& defaults)
{
    switch (setting) {
    case S::inputImage: return defaults.setUnclipVisible(pinned);
    case S::negativePrompt: return defaults.setTtinegativePromptVisible(pinned);
    case S::aspectRatio: return defaults.setTtiaspectRatioVisible(pinned);
    case S::imageQuality: return defaults.setTtihighResVisible(pinned);
    case S::cgfScale: return defaults.setTticfgVisible(pinned);
    case S::steps: return defaults.setTtistepsVisible(pinned);
    case S::seed: return defaults.setTtiseedVisible(pinned);
    }
    // An unknown setting writes nothing and reports the same false as a failed write.
    return false;
}

} // namespace ornivel
