/*
 * Turns the titles pinned on the shared help page into typed settings and passes them to the
 * delegate, if one is set.
 */
#include "features/roads/inpainting/advanced/IPAdvanceSettingsDescriptionViewController.h"

#include "data/records/RawValue.h"
#include "features/roads/inpainting/advanced/IPAdvanceSettingPins.h"

namespace ornivel {

IPAdvanceSettingsDescriptionViewController::IPAdvanceSettingsDescriptionViewController()
    : AdvanceSettingsDescriptionCore(kNibName, IPAdvanceSettingPins::entries())
{
}

QList<InpaintingAdvanceSettings> IPAdvanceSettingsDescriptionViewController::pinnedSettings() const
{
    QList<InpaintingAdvanceSettings> pinned;
    // The order of the titles is kept, and a title that matches no raw value is skipped.
    for (const QString& title : pinnedTitles())
        if (const auto setting = fromRawValue<InpaintingAdvanceSettings>(title)) pinned << *setting;
    return pinned;
}

void IPAdvanceSettingsDescriptionViewController::deliverPinnedTitles(const QStringList&)
{
    // The titles argument is unused because pinnedSettings reads pinnedTitles itself.
    if (auto* target = delegate()) target->updatePinnedSettings(pinnedSettings());
}

} // namespace ornivel
