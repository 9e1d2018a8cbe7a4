/*
 * Builds the table shared by the settings sheet and its help page, so both show the same settings
 * in the same order. Each entry joins a raw value and help text to the getter and setter of its
 * stored pin.
 */
#include "features/roads/inpainting/advanced/IPAdvanceSettingPins.h"

#include "data/config/StandardDefaults.h"
#include "data/records/RawValue.h"

namespace ornivel {

QList<AdvanceSettingEntry> IPAdvanceSettingPins::entries()
{
    using S = InpaintingAdvanceSettings;
    return {{rawValue(S::negativePrompt), AdvanceSettingEntry::negativePromptDescription(),
             &StandardDefaults::ipnegativePromptVisible, &StandardDefaults::setIpnegativePromptVisible},
            {rawValue(S::cgfScale), AdvanceSettingEntry::cfgDescription(), &StandardDefaults::ipcfgVisible,
             &StandardDefaults::setIpcfgVisible},
            {rawValue(S::seed), AdvanceSettingEntry::seedDescription(), &StandardDefaults::ipseedVisible,
             &StandardDefaults::setIpseedVisible}};
}

} // namespace ornivel
