/*
 * Turns the titles pinned on the remix settings page into settings and hands them to the delegate.
 */
#include "features/roads/remix/advanced/IRAdvanceSettingsDescriptionViewController.h"

#include "features/roads/remix/advanced/IRAdvanceSettingPins.h"

namespace ornivel {

IRAdvanceSettingsDescriptionViewController::IRAdvanceSettingsDescriptionViewController()
    : AdvanceSettingsDescriptionCore(kNibName, IRAdvanceSettingPins::entries())
{
}

QList<ImageRemixAdvanceSetting> IRAdvanceSettingsDescriptionViewController::pinnedSettings() const
{
    QList<ImageRemixAdvanceSetting> pinned;
    // Walking allSettings fixes the order: seed pinned before strength still comes out as
    // strength, seed.
    for (ImageRemixAdvanceSetting setting : allSettings)
        if (pinnedSettingsTitles.contains(IRAdvanceSettingPins::title(setting))) pinned << setting;
    return pinned;
}

void IRAdvanceSettingsDescriptionViewController::deliverPinnedTitles(const QStringList&)
{
    // The list is rebuilt from pinnedSettingsTitles, not from the argument; without a delegate
    // nothing is sent.
    if (auto* target = delegate()) target->updatePinnedSettings(pinnedSettings());
}

} // namespace ornivel
