/*
 * Lists the settings the selected model offers as expandable rows with pin buttons, and reports
 * the chosen pins when the user is done. On load the list is narrowed to the offered settings, the
 * stored pins are read as titles, and one row is built for each setting. Toggling a row only edits
 * the title list in memory; didTapDone turns that list back into settings and gives it to the
 * delegate. Titles serve as keys throughout, so they must differ between settings.
 */
#include "features/blocks/advanced/TTIAdvanceSettingsDescriptionViewController.h"

#include "data/config/StandardDefaults.h"
#include "features/blocks/advanced/AdvanceSettingPins.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/views/StackView.h"
#include "ui/controls/ExpandableDescriptionComponentView.h"

namespace ornivel {

using S = TextToImageAdvanceSetting;

TTIAdvanceSettingsDescriptionViewController::TTIAdvanceSettingsDescriptionViewController()
    : BaseAdvanceSettingsDescriptionViewController(kNibName)
{
}

void TTIAdvanceSettingsDescriptionViewController::viewDidLoad()
{
    BaseAdvanceSettingsDescriptionViewController::viewDidLoad();
    setupDescriptions();
}

void TTIAdvanceSettingsDescriptionViewController::setupDescriptions()
{
    auto offered = [this](S setting) {
        switch (setting) {
        // The model-dependent settings need a model that explicitly says true; a missing model or
        // an unset flag leaves the row out.
        case S::imageQuality: return selectedModel && selectedModel->isHdrEnabled.value_or(false);
        case S::steps: return selectedModel && selectedModel->isStepsSliderEnabled.value_or(false);
        case S::inputImage: return selectedModel && selectedModel->isUnclipEnabled.value_or(false);
        default: return true;
        }
    };
    QList<S> available;
    for (S setting : allSettings)
        if (offered(setting)) available << setting;
    // Narrowed before the pins are read, because loadPinnedSettings and pinnedSettings both treat
    // this list as the rows on the page.
    allSettings = available;
    loadPinnedSettings();

    for (S setting : allSettings) {
        auto* row = new ExpandableDescriptionComponentView;
        row->setObjectName(QStringLiteral("row ") + AdvanceSettingPins::title(setting));
        row->setDelegate(this);
        row->titleLabel()->setText(AdvanceSettingPins::title(setting));
        row->descriptionLabel()->setText(AdvanceSettingPins::description(setting));
        row->pinButton()->setSelected(pinnedSettingsTitles.contains(AdvanceSettingPins::title(setting)));
        settingsStackView()->addArrangedSubview(row);
    }
}

void TTIAdvanceSettingsDescriptionViewController::loadPinnedSettings()
{
    pinnedSettingsTitles.clear();
    const StandardDefaults& defaults = StandardDefaults::shared();
    for (S setting : allSettings)
        if (AdvanceSettingPins::isPinned(setting, defaults)) pinnedSettingsTitles << AdvanceSettingPins::title(setting);
}

void TTIAdvanceSettingsDescriptionViewController::pinStateDidChange(const QString& title, bool isPinned)
{
    if (isPinned)
        pinnedSettingsTitles << title;
    else
        pinnedSettingsTitles.removeAll(title);
}

QList<TextToImageAdvanceSetting> TTIAdvanceSettingsDescriptionViewController::pinnedSettings() const
{
    const StandardDefaults& defaults = StandardDefaults::shared();
    QList<S> pinned;
    for (S setting : AdvanceSettingPins::allCases) {
        const bool listed = allSettings.contains(setting);
        // A listed setting follows the page, any other follows the store. If seed is listed and
        // was just unpinned it is left out, while a stored inputImage pin without a row is still
        // included.
        if (listed ? pinnedSettingsTitles.contains(AdvanceSettingPins::title(setting))
                   : AdvanceSettingPins::isPinned(setting, defaults))
            pinned << setting;
    }
    return pinned;
}

void TTIAdvanceSettingsDescriptionViewController::didTapDone()
{
    // Reported before the pop, while this page is certainly still in use; leaving the page any
    // other way reports nothing.
    if (auto* target = delegate()) target->applyPinnedSettings(pinnedSettings());
    if (NavigationController* navigation = navigationController()) navigation->popViewController(true);
}

} // namespace ornivel
