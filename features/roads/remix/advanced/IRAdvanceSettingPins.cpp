/*
 * Ties each remix advanced setting to its title, help text and stored pin flag. entries() packs
 * these into records for the shared sheet, with member pointers in place of values, so a flag is
 * read or written when the pointer is called on a StandardDefaults object. isPinned() and store()
 * reach the same flags directly by setting.
 */
#include "features/roads/remix/advanced/IRAdvanceSettingPins.h"

#include "data/config/StandardDefaults.h"

namespace ornivel {

// The title is also the key by which pins are matched on the settings page, so two settings must
// not share a raw value.
QString IRAdvanceSettingPins::title(S setting) { return rawValue(setting); }

QString IRAdvanceSettingPins::description(S setting)
{
    switch (setting) {
    case S::negativePrompt: return AdvanceSettingEntry::negativePromptDescription();
    case S::strength:
        return QStringLiteral("Higher Image Strength means the results will be more similar to the original image, while a "
                              "lower image strength allows for more significant changes to the initial picture based on your "
                              "prompt.");
    case S::cgfScale: return AdvanceSettingEntry::cfgDescription();
    case S::seed: return AdvanceSettingEntry::seedDescription();
    }
    // Reached by a value outside the four cases; the result is a null string.
    return {};
}

QList<AdvanceSettingEntry> IRAdvanceSettingPins::entries()
{
    const auto entry = [](S setting, bool (StandardDefaults::*read)() const, bool (StandardDefaults::*write)(bool)) {
        return AdvanceSettingEntry{title(setting), description(setting), read, write};
    };
    // The order is that of allCases. Each pair must name the getter and setter of one flag, the
    // same ones as in isPinned() and store() below.
    return {entry(S::negativePrompt, &StandardDefaults::irnegativePromptVisible, &StandardDefaults::setIrnegativePromptVisible),
            entry(S::strength, &StandardDefaults::irStrength, &StandardDefaults::setIrStrength),
            entry(S::cgfScale, &StandardDefaults::ircfgVisible, &StandardDefaults::setIrcfgVisible),
            entry(S::seed, &StandardDefaults::irseedVisible, &StandardDefaults::setIrseedVisible)};
}

bool IRAdvanceSettingPins::isPinned(S setting, const StandardDefaults& defaults)
{
    switch (setting) {
    case S::negativePrompt: return defaults.irnegativePromptVisible();
    case S::strength: return defaults.irStrength();
    case S::cgfScale: return defaults.ircfgVisible();
    case S::seed: return defaults.irseedVisible();
    }
    return false;
}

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
