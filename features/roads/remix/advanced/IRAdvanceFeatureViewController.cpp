/*
 * Presents the shared advanced-settings sheet for a remix job and adds the image strength to it.
 * present() builds the navigation controller from the storyboard, copies the job's values into its
 * root and shows it; the overrides supply the strength control, its value and its changed state to
 * the shared sheet. Edits travel back through the delegate, while pins are stored by title. The
 * storyboard entry must be registered before present() is called.
 */
#include "features/roads/remix/advanced/IRAdvanceFeatureViewController.h"

#include "features/blocks/jobs/ImageRemixDetail.h"
#include "features/roads/remix/advanced/IRAdvanceNav.h"
#include "features/roads/remix/advanced/IRAdvanceSettingPins.h"
#include "features/roads/remix/advanced/IRAdvanceSettingsDescriptionViewController.h"
#include "features/roads/remix/controls/ImageStrengthView.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

using S = ImageRemixAdvanceSetting;

IRAdvanceFeatureViewController::IRAdvanceFeatureViewController()
    : AdvanceSettingsSheet(QStringLiteral("IRAdvanceFeatureViewController"), FeatureType::remix,
                               IRAdvanceSettingPins::entries())
{
}

std::shared_ptr<ViewController> IRAdvanceFeatureViewController::present(ViewController& host, IRAdvanceDelegate* delegate,
                                                                        const ImageRemixDetail& job, bool showMenu)
{
    // A null result tells the caller that nothing was presented: the entry isn't registered, or it
    // holds no navigation controller with a root.
    if (!Storyboard::contains(IRAdvanceNav::kStoryboard, IRAdvanceNav::kIdentifier)) return nullptr;
    auto sheet = Storyboard(IRAdvanceNav::kStoryboard).instantiate(IRAdvanceNav::kIdentifier);
    auto* navigation = dynamic_cast<NavigationController*>(sheet.get());
    if (!navigation || navigation->viewControllers().empty()) return nullptr;
    if (auto* settings = dynamic_cast<IRAdvanceFeatureViewController*>(navigation->viewControllers().front().get())) {
        // Filled in before host.present() below, so the sheet has its values by the time it is
        // shown. They are copies, so later edits reach the host through the delegate.
        settings->setDelegate(delegate);
        settings->negativePrompt = job.negative_prompt;
        // The job keeps a whole number, the control takes a float: 50 becomes 50.0.
        settings->strength = float(job.strength);
        settings->cfg = job.cfg;
        settings->seed = job.seed;
        settings->isSeedFixed = job.isFixedSeed;
        settings->showDescriptionMenuButton = showMenu;
    }
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    if (auto* controller = sheet->sheetPresentationController()) {
        controller->setDetents({SheetDetent::large()});
        controller->setPrefersGrabberVisible(true);
    }
    host.present(sheet, true);
    return sheet;
}

QList<QWidget*> IRAdvanceFeatureViewController::makeExtraControls(QWidget* parent)
{
    // The member is null until this runs, so the overrides below that use it depend on this method
    // having been called.
    m_imageStrengthView = new ImageStrengthView(parent);
    m_imageStrengthView->setObjectName(QStringLiteral("imageStrengthView"));
    m_imageStrengthView->setDelegate(this);
    return {m_imageStrengthView};
}

void IRAdvanceFeatureViewController::showExtraValues() { m_imageStrengthView->setStrength(strength.value_or(0)); }

bool IRAdvanceFeatureViewController::extraControlsUpdated() const { return m_imageStrengthView->isUpdated(); }

void IRAdvanceFeatureViewController::hidePinButtons()
{
    // The shared part hides the pins it knows; the strength pin belongs to the extra control and
    // has to be hidden separately.
    AdvanceSettingsSheetCore::hidePinButtons();
    m_imageStrengthView->setPinHidden(true);
}

std::shared_ptr<ViewController> IRAdvanceFeatureViewController::makeDescriptionPage()
{
    auto help = std::make_shared<IRAdvanceSettingsDescriptionViewController>();
    // The page reports its pins to this sheet, where updatePinnedSettings() stores them.
    help->setDelegate(this);
    return help;
}

void IRAdvanceFeatureViewController::reportSettingPin(S setting, bool pinned)
{
    switch (setting) {
    case S::negativePrompt: delegate()->negativePromptPinChanged(pinned); break;
    case S::strength: delegate()->strengthPinChanged(pinned); break;
    case S::cgfScale: delegate()->cfgPinChanged(pinned); break;
    case S::seed: delegate()->seedPinChanged(pinned); break;
    }
}

void IRAdvanceFeatureViewController::strengthDidChange(float value)
{
    // Without a delegate nothing is reported. Otherwise the updated state goes out before the new
    // value.
    if (!delegate()) return;
    reportSettingsUpdated();
    delegate()->strengthChanged(value);
}

// The title serves as the key, and it matches the strength entry handed to the constructor.
void IRAdvanceFeatureViewController::strengthPinDidChange(bool pinned) { storePin(IRAdvanceSettingPins::title(S::strength), pinned); }

} // namespace ornivel
