/*
 * Combines three roles in one sheet: the shared settings sheet, the interface through which a host
 * configures it, and the delegate of its help page. Starting values enter through
 * configureAdvanceSheet, while pins chosen on the help page return through updatePinnedSettings.
 */
#pragma once

#include "features/roads/inpainting/advanced/IPAdvanceDelegate.h"
#include "features/roads/inpainting/advanced/IPAdvanceSettingsDescriptionViewControllerDelegate.h"
#include "features/roads/inpainting/advanced/IPAdvanceSheetConfigurable.h"
#include "features/blocks/advanced/AdvanceSettingsSheet.h"

namespace ornivel {

// The advanced-settings sheet of an inpainting job: the shared sheet with negative prompt,
// guidance scale and seed, and their three pins.
class IPAdvanceFeatureViewController : public AdvanceSettingsSheet<IPAdvanceDelegate, InpaintingAdvanceSettings>,
                                       public IPAdvanceSheetConfigurable,
                                       public IPAdvanceSettingsDescriptionViewControllerDelegate {
    Q_OBJECT
public:
    IPAdvanceFeatureViewController();

    void configureAdvanceSheet(IPAdvanceDelegate* delegate, const std::optional<QString>& negativePrompt,
                               std::optional<float> cfg, std::optional<quint64> seed, bool isFixedSeed) override;
    // Hands the chosen list to the shared sheet, which knows nothing of the help page's delegate
    // type.
    void updatePinnedSettings(const QList<InpaintingAdvanceSettings>& pinned) override { storePinnedSettings(pinned); }

protected:
    std::shared_ptr<ViewController> makeDescriptionPage() override;
    // Called with one setting at a time, and translated into that setting's own host callback.
    void reportSettingPin(InpaintingAdvanceSettings setting, bool pinned) override;
};

} // namespace ornivel
