/*
 * Builds one expandable row per entry in the base page's stack and keeps the list of pinned titles
 * in step with the row toggles. Loading fills that list through each entry's isPinned member, the
 * rows start from it, pinStateDidChange edits it, and "Done" hands it on. The title is the only
 * key throughout, so two entries with the same title would share one pin.
 */
#include "features/blocks/advanced/AdvanceSettingsDescriptionCore.h"

#include "data/config/StandardDefaults.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/views/StackView.h"
#include "ui/controls/ExpandableDescriptionComponentView.h"

namespace ornivel {

AdvanceSettingsDescriptionCore::AdvanceSettingsDescriptionCore(QString nibName, QList<AdvanceSettingEntry> entries)
    : BaseAdvanceSettingsDescriptionViewController(std::move(nibName)), m_entries(std::move(entries))
{
}

void AdvanceSettingsDescriptionCore::viewDidLoad()
{
    // The base call runs setupViews, which creates the stack view that setupDescriptions adds its
    // rows to, so it has to come first.
    BaseAdvanceSettingsDescriptionViewController::viewDidLoad();
    setupDescriptions();
}

void AdvanceSettingsDescriptionCore::setupDescriptions()
{
    loadPinnedSettings();
    for (const AdvanceSettingEntry& entry : m_entries) {
        auto* row = new ExpandableDescriptionComponentView;
        row->setObjectName(QStringLiteral("row ") + entry.title);
        row->setDelegate(this);
        row->titleLabel()->setText(entry.title);
        row->descriptionLabel()->setText(entry.description);
        row->pinButton()->setSelected(pinnedSettingsTitles.contains(entry.title));
        settingsStackView()->addArrangedSubview(row);
    }
}

void AdvanceSettingsDescriptionCore::loadPinnedSettings()
{
    // Cleared first, so that loading again rereads the pins instead of listing titles twice.
    pinnedSettingsTitles.clear();
    const StandardDefaults& defaults = StandardDefaults::shared();
    for (const AdvanceSettingEntry& entry : m_entries)
        if ((defaults.*entry.isPinned)()) pinnedSettingsTitles << entry.title;
}

void AdvanceSettingsDescriptionCore::pinStateDidChange(const QString& title, bool isPinned)
{
    // Removing before appending keeps a title listed at most once, even if the same state is
    // reported twice. A title pinned again moves to the end: with A and C pinned, unpinning and
    // repinning A leaves C, A.
    pinnedSettingsTitles.removeAll(title);
    if (isPinned) pinnedSettingsTitles << title;
}

QStringList AdvanceSettingsDescriptionCore::pinnedTitles() const
{
    // Walking the entries rather than the stored list restores their order, so C, A comes out as
    // A, C.
    QStringList pinned;
    for (const AdvanceSettingEntry& entry : m_entries)
        if (pinnedSettingsTitles.contains(entry.title)) pinned << entry.title;
    return pinned;
}

void AdvanceSettingsDescriptionCore::didTapDone()
{
    // Delivered while the page is still on the navigation stack; the pop comes last because it may
    // release the page.
    deliverPinnedTitles(pinnedTitles());
    if (NavigationController* navigation = navigationController()) navigation->popViewController(true);
}

} // namespace ornivel
