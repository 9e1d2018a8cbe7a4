/*
 * Builds one help row per setting and tracks pins as a list of titles. Titles link the steps:
 * setupDescriptions puts them on the rows, pinStateDidChange gets one back with the new state, and
 * pinnedSettings turns the list into enum values for didTapDone.
 */
#include "features/remix/advanced/IRAdvanceSettingsDescriptionViewController.h"

#include "data/config/StandardDefaults.h"
#include "features/remix/advanced/IRAdvanceSettingPins.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/StackView.h"
#include "ui/controls/ExpandableDescriptionComponentView.h"

namespace ornivel {

using Pins = IRAdvanceSettingPins;

IRAdvanceSettingsDescriptionViewController::IRAdvanceSettingsDescriptionViewController()
    : BaseAdvanceSettingsDescriptionViewController(kNibName)
{
}

void IRAdvanceSettingsDescriptionViewController::viewDidLoad()
{
    BaseAdvanceSettingsDescriptionViewController::viewDidLoad();
    setupDescriptions();
}

// Pins are loaded first because each row's pin button takes its state from that list. Existing
// rows are not removed, so a second call would add the four again.
void IRAdvanceSettingsDescriptionViewController::setupDescriptions()
{
    loadPinnedSettings();
    for (ImageRemixAdvanceSetting setting : allSettings) {
        auto* row = new ExpandableDescriptionComponentView;
        row->setObjectName(QStringLiteral("row ") + Pins::title(setting));
        row->setDelegate(this);
        row->titleLabel()->setText(Pins::title(setting));
        row->descriptionLabel()->setText(Pins::description(setting));
        row->pinButton()->setSelected(pinnedSettingsTitles.contains(Pins::title(setting)));
        settingsStackView()->addArrangedSubview(row);
    }
}

void IRAdvanceSettingsDescriptionViewController::loadPinnedSettings()
{
    // Cleared first so that loading again does not list a title twice.
    pinnedSettingsTitles.clear();
    const StandardDefaults& defaults = StandardDefaults::shared();
    for (ImageRemixAdvanceSetting setting : allSettings)
        if (Pins::isPinned(setting, defaults)) pinnedSettingsTitles << Pins::title(setting);
}

void IRAdvanceSettingsDescriptionViewController::pinStateDidChange(const QString& title, bool isPinned)
{
    if (isPinned)
        pinnedSettingsTitles << title;
    else
        pinnedSettingsTitles.removeAll(title);
}

// Walks allSettings rather than the titles, so the result keeps that fixed order and holds a
// setting once: seed, strength, seed gives strength, seed.
QList<ImageRemixAdvanceSetting> IRAdvanceSettingsDescriptionViewController::pinnedSettings() const
{
    QList<ImageRemixAdvanceSetting> pinned;
    for (ImageRemixAdvanceSetting setting : allSettings)
        if (pinnedSettingsTitles.contains(Pins::title(setting))) pinned << setting;
    return pinned;
}

void IRAdvanceSettingsDescriptionViewController::didTapDone()
{
    if (auto* target = delegate()) target->updatePinnedSettings(pinnedSettings());
    if (NavigationController* navigation = navigationController()) navigation->popViewController(true);
}

} // namespace ornivel
