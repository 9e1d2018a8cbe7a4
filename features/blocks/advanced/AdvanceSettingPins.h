#pragma once

#include "data/records/TextToImageAdvanceSetting.h"

#include <QString>

#include <array>

namespace ornivel {

class StandardDefaults;

// The pin of each text-to-image advanced setting: its user-defaults key and its stored state.
// A missing or non-Boolean value reads as not pinned, except the aspect ratio, pinned until the
// user unpins it.
class AdvanceSettingPins {
public:
    static constexpr std::array<TextToImageAdvanceSetting, 7> allCases{
        TextToImageAdvanceSetting::inputImage, TextToImageAdvanceSetting::negativePrompt,
        TextToImageAdvanceSetting::aspectRatio, TextToImageAdvanceSetting::imageQuality,
        TextToImageAdvanceSetting::cgfScale,   TextToImageAdvanceSetting::steps,
        TextToImageAdvanceSetting::seed};

    static QString key(TextToImageAdvanceSetting setting);
    static QString title(TextToImageAdvanceSetting setting);
    static QString description(TextToImageAdvanceSetting setting);
    static bool isPinned(TextToImageAdvanceSetting setting, const StandardDefaults& defaults);
    // False when the store could not be written.
    static bool store(TextToImageAdvanceSetting setting, bool pinned, StandardDefaults& defaults);
};

} // namespace ornivel
