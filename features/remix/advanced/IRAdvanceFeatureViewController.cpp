/*
 * Shows the advanced remix settings in a sheet and passes changes on to the host. present() copies
 * the job into the controller's fields, viewDidLoad() hands them to the four controls, and the
 * controls then report back here as their delegate. A new value goes to the host after a fresh
 * flag telling whether any control was changed. A pin is stored in the defaults first and then
 * forwarded, so it is kept even without a host delegate, while value changes are dropped.
 */
#include "features/remix/advanced/IRAdvanceFeatureViewController.h"

#include "data/config/StandardDefaults.h"
#include "features/prompt/NegativePromptView.h"
#include "features/remix/ImageRemixDetail.h"
#include "features/remix/advanced/IRAdvanceNav.h"
#include "features/remix/advanced/IRAdvanceSettingPins.h"
#include "features/remix/advanced/IRAdvanceSettingsDescriptionViewController.h"
#include "features/remix/controls/ImageStrengthView.h"
#include "features/text_to_image/controls/CFGScaleView.h"
#include "features/text_to_image/controls/SeedView.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/SheetDetent.h"
#include "platform/kit/SheetPresentationController.h"
#include "platform/kit/Storyboard.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

using S = ImageRemixAdvanceSetting;

IRAdvanceFeatureViewController::IRAdvanceFeatureViewController()
{
    setObjectName(QStringLiteral("IRAdvanceFeatureViewController"));
}

// Returns the presented sheet, or null if the screen is not registered, is not a navigation
// controller or has no root. The fields are filled before presenting, because viewDidLoad() reads
// them once to set up the controls.
std::shared_ptr<ViewController> IRAdvanceFeatureViewController::present(ViewController& host, IRAdvanceDelegate* delegate,
                                                                        const ImageRemixDetail& job, bool showMenu)
{
    if (!Storyboard::contains(IRAdvanceNav::kStoryboard, IRAdvanceNav::kIdentifier)) return nullptr;
    auto sheet = Storyboard(IRAdvanceNav::kStoryboard).instantiate(IRAdvanceNav::kIdentifier);
    auto* navigation = dynamic_cast<NavigationController*>(sheet.get());
    // The empty check must come before front(), which is undefined on an empty list.
    if (!navigation || navigation->viewControllers().empty()) return nullptr;
    if (auto* settings = dynamic_cast<IRAdvanceFeatureViewController*>(navigation->viewControllers().front().get())) {
        settings->setDelegate(delegate);
        settings->negativePrompt = job.negative_prompt;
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

void IRAdvanceFeatureViewController::loadView()
{
    auto* root = new QWidget;
    root->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(root);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new ScrollView(root);
    scroll->setObjectName(QStringLiteral("scrollView"));
    outer->addWidget(scroll);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(24);
    m_negativePromptView = new NegativePromptView(content);
    m_negativePromptView->setObjectName(QStringLiteral("negativePromptView"));
    m_imageStrengthView = new ImageStrengthView(content);
    m_imageStrengthView->setObjectName(QStringLiteral("imageStrengthView"));
    m_cfgView = new CFGScaleView(content);
    m_cfgView->setObjectName(QStringLiteral("cfgView"));
    m_seedView = new SeedView(content);
    m_seedView->setObjectName(QStringLiteral("seedView"));
    // The order of this list is the order on screen, from top to bottom.
    for (QWidget* control : std::initializer_list<QWidget*>{m_negativePromptView, m_imageStrengthView, m_cfgView, m_seedView})
        column->addWidget(control);
    column->addStretch(1);
    scroll->setContentView(content);
    setView(root);
}

void IRAdvanceFeatureViewController::viewDidLoad()
{
    BaseAdvanceSettingsViewController::viewDidLoad();
    // Remix settings carry a negative prompt but no tags, so the tag controls are hidden.
    m_negativePromptView->setEnableTags(false);
    m_seedView->setDelegate(this);
    m_cfgView->setDelegate(this);
    m_imageStrengthView->setDelegate(this);
    // Delegates are attached before the values below are set, so a non-empty negative prompt from
    // the job comes back through negativePromptDidChange() and reaches the host while the screen
    // loads.
    m_negativePromptView->setDelegate(this);
    m_cfgView->featureType = FeatureType::remix;
    m_seedView->featureType = FeatureType::remix;
    m_seedView->setShowingFromTTIBaseViewModel(false);
    m_cfgView->setShowingFromTTIBaseViewModel(false);
    m_negativePromptView->showingFromTTIBaseViewModel = false;

    // The seed first: a seed of the job reaches the host as a change, as the field reports it.
    m_seedView->setSeed(seed);
    // A job without a value starts at 9.5 here, and at 0 for the strength below.
    m_cfgView->setSteps(cfg.value_or(9.5f));
    m_seedView->checkBoxFixed()->setSelected(isSeedFixed);
    m_imageStrengthView->setStrength(strength.value_or(0));
    m_negativePromptView->setNegativeText(negativePrompt.value_or(QString()));

    setNavigationTitle(QStringLiteral("Advance Settings"), UIColor::orNeutral(UIColor::onSurface()),
                       Typography::font(FontFace::SemiBold, 16));
    Button* cancel = addCancelBarButton();
    connect(cancel, &Button::clicked, this, [this] { didTapCancelForDismiss(); });
    if (showDescriptionMenuButton) {
        Button* menu = addDescriptionMenuButton();
        connect(menu, &Button::clicked, this, [this] { didTapTrailingMenuButton(); });
    }
    hidePinButtons();
    // Runs after the delegates are set, since NegativePromptView::setDelegate() decides on its
    // info button itself and could show it again.
    hideInfoButtons();
}

void IRAdvanceFeatureViewController::hidePinButtons()
{
    m_seedView->setPinHidden(true);
    m_cfgView->setPinHidden(true);
    m_imageStrengthView->setPinHidden(true);
    m_negativePromptView->setPinHidden(true);
}

void IRAdvanceFeatureViewController::hideInfoButtons()
{
    if (m_negativePromptView->infoButton()) m_negativePromptView->infoButton()->hide();
    // These two controls are searched by object name, so renaming their "infoButton" would leave
    // it visible; a control without one is passed over.
    for (QWidget* control : std::initializer_list<QWidget*>{m_cfgView, m_seedView})
        if (auto* info = control->findChild<Button*>(QStringLiteral("infoButton"))) info->hide();
}

// The flag covers all four controls together: emptying the negative prompt still sends true while,
// say, the seed counts as updated. It turns false only when none of them does.
void IRAdvanceFeatureViewController::reportSettingsUpdated()
{
    IRAdvanceDelegate* target = delegate();
    if (!target) return;
    target->advanceSettingsUsed(m_negativePromptView->isUpdated() || m_cfgView->isUpdated() || m_seedView->isUpdated()
                                || m_imageStrengthView->isUpdated());
}

void IRAdvanceFeatureViewController::didTapTrailingMenuButton()
{
    NavigationController* navigation = navigationController();
    // The help page is pushed on the sheet's own navigation, so there is nothing to open without
    // one.
    if (!navigation) return;
    auto help = std::make_shared<IRAdvanceSettingsDescriptionViewController>();
    help->setDelegate(this);
    navigation->pushViewController(help, true);
}

// Sets the whole pin state from one list. With only S::seed in it, the seed is stored as pinned
// and the other settings as unpinned, and the host is told of each one.
void IRAdvanceFeatureViewController::updatePinnedSettings(const QList<ImageRemixAdvanceSetting>& pinned)
{
    // Every key is written on each Done, pinned or not.
    for (S setting : IRAdvanceSettingPins::allCases) storePin(setting, pinned.contains(setting));
}

void IRAdvanceFeatureViewController::storePin(ImageRemixAdvanceSetting setting, bool pinned)
{
    // Written before the delegate check, so that the pin is kept with no host attached and is
    // already stored when the host hears of it.
    IRAdvanceSettingPins::store(setting, pinned, StandardDefaults::shared());
    IRAdvanceDelegate* target = delegate();
    if (!target) return;
    switch (setting) {
    case S::negativePrompt: target->negativePromptPinChanged(pinned); break;
    case S::strength: target->strengthPinChanged(pinned); break;
    case S::cgfScale: target->cfgPinChanged(pinned); break;
    case S::seed: target->seedPinChanged(pinned); break;
    }
}

// An empty value is passed on as it is, so the host can tell a cleared seed from a number. The
// updated flag goes first, as in the other value handlers.
void IRAdvanceFeatureViewController::seedDidChange(std::optional<quint64> value)
{
    if (!delegate()) return;
    reportSettingsUpdated();
    delegate()->seedChanged(value);
}

void IRAdvanceFeatureViewController::fixedSeedDidChange(bool fixed)
{
    // Fixing the seed sends no updated flag: the flag follows the values of the controls, not this
    // check box.
    if (delegate()) delegate()->seedFixedChanged(fixed);
}

void IRAdvanceFeatureViewController::cfgValueDidChange(float value)
{
    if (!delegate()) return;
    reportSettingsUpdated();
    delegate()->cfgChanged(value);
}

// Also called for mere focus or caret moves in the field, so the host may receive the same text
// repeatedly.
void IRAdvanceFeatureViewController::negativePromptDidChange(const QString& text)
{
    if (!delegate()) return;
    reportSettingsUpdated();
    delegate()->negativePromptChanged(text);
}

void IRAdvanceFeatureViewController::strengthDidChange(float value)
{
    if (!delegate()) return;
    reportSettingsUpdated();
    delegate()->strengthChanged(value);
}

// Pin taps from the controls take the same path as updatePinnedSettings(), so storage and host are
// told alike.
void IRAdvanceFeatureViewController::seedPinDidChange(bool pinned) { storePin(S::seed, pinned); }
void IRAdvanceFeatureViewController::cfgPinDidChange(bool pinned) { storePin(S::cgfScale, pinned); }
void IRAdvanceFeatureViewController::negativePromptPinDidChange(bool pinned) { storePin(S::negativePrompt, pinned); }
void IRAdvanceFeatureViewController::strengthPinDidChange(bool pinned) { storePin(S::strength, pinned); }

} // namespace ornivel
