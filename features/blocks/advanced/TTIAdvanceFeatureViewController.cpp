/*
 * Builds a scrolling column of generation controls, fills it from optional start values and
 * forwards what the user changes to one delegate. loadView creates the controls; viewDidLoad then
 * gives them the home model, this object as their delegate and the start values, and ends with
 * onViewLoaded so that a host can reshape the finished form. A changed value arrives in a
 * DidChange method, which sends the combined "something differs" flag first and the value second,
 * except for the fixed-seed flag and the negative tags, which send only themselves. Pins take
 * their own path through storePin, both from the controls and from the description page.
 */
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"

#include "data/config/StandardDefaults.h"
#include "features/blocks/advanced/AdvanceSettingPins.h"
#include "features/blocks/advanced/TTIAdvanceSettingsDescriptionViewController.h"
#include "features/blocks/controls/AspectRatioView.h"
#include "features/blocks/controls/CFGScaleView.h"
#include "features/blocks/controls/HighResolutionView.h"
#include "features/blocks/controls/SeedView.h"
#include "features/blocks/controls/StepsView.h"
#include "features/blocks/controls/UnclipView.h"
#include "features/blocks/prompt/history/NegativePromptView.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/input/UserInteraction.h"
#include "ui/controls/CancelButton.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

using S = TextToImageAdvanceSetting;

TTIAdvanceFeatureViewController::TTIAdvanceFeatureViewController() : BaseAdvanceSettingsViewController(kIdentifier) {}

// Deletes no control: the control pointers are plain observers, and the widgets belong to their Qt
// parents.
TTIAdvanceFeatureViewController::~TTIAdvanceFeatureViewController() = default;

// Only builds the widget tree; no start value is read here. The control pointers are null until
// this has run, so code that touches a control needs the view loaded first.
void TTIAdvanceFeatureViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(kIdentifier);
    root->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(root);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scrollView = new ScrollView(root);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    outer->addWidget(m_scrollView);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(24);
    // Controls appear from top to bottom in the order of these calls. Each one gets an object
    // name, by which it can be found in the widget tree.
    auto add = [&](QWidget* control, const char* name) {
        control->setObjectName(QString::fromLatin1(name));
        column->addWidget(control);
    };
    m_negativePromptView = new NegativePromptView(content);
    add(m_negativePromptView, "negativePromptView");
    add(m_unclipView = new UnclipView(content), "unclipView");
    add(m_aspectRatioView = new AspectRatioView(content), "aspectRatioView");
    add(m_cfgView = new CFGScaleView(content), "cfgView");
    add(m_stepsView = new StepsView(content), "stepsView");
    add(m_seedView = new SeedView(content), "seedView");
    add(m_highResView = new HighResolutionView(content), "highResView");
    // The stretch takes the spare height when the column is shorter than the viewport, so the
    // controls stay together at the top.
    column->addStretch(1);
    m_scrollView->setContentView(content);
    setView(root);
}

void TTIAdvanceFeatureViewController::viewDidLoad()
{
    BaseAdvanceSettingsViewController::viewDidLoad();
    // With no home model set, the controls keep their own fallback; AspectRatioView, for one, uses
    // HomeViewModel::shared(). The model is given before the start values because controls may
    // consult it when they show them.
    if (homeViewModel) {
        m_unclipView->setHomeViewModel(homeViewModel);
        m_stepsView->setHomeViewModel(homeViewModel);
        m_cfgView->setHomeViewModel(homeViewModel);
        m_seedView->setHomeViewModel(homeViewModel);
        m_highResView->setHomeViewModel(homeViewModel);
        m_aspectRatioView->setHomeViewModel(homeViewModel);
    }
    m_unclipView->setDelegate(this);
    m_stepsView->setDelegate(this);
    m_seedView->setDelegate(this);
    m_cfgView->setDelegate(this);
    m_highResView->setDelegate(this);
    m_aspectRatioView->setDelegate(this);
    m_negativePromptView->setDelegate(this);
    if (homeViewModel) m_negativePromptView->setHomeViewModel(homeViewModel);

    // An unset image becomes a null Image here, and unclipImageDidChange turns a null Image back
    // into an unset value on the way out.
    m_unclipView->image = unclipImage.value_or(Image());
    m_unclipView->reloadImage();
    m_highResView->isOn = highResState.value_or(false);
    m_highResView->updateToggle();
    m_stepsView->assignSteps(steps.value_or(20));
    // Passed on as an optional, unlike its neighbours: "no seed" is a state of its own and has no
    // default number.
    m_seedView->setSeed(seed);
    m_unclipView->setShowingFromTTIBaseViewModel(false);
    m_seedView->setShowingFromTTIBaseViewModel(false);
    m_cfgView->setShowingFromTTIBaseViewModel(false);
    m_stepsView->setShowingFromTTIBaseViewModel(false);
    m_negativePromptView->showingFromTTIBaseViewModel = false;
    m_seedView->checkBoxFixed()->setSelected(isFixSeedEnabled.value_or(false));
    m_cfgView->setSteps(cfg.value_or(9.5f));
    // The start value is an index into the ratios the view lists, with 0 as the first, while a
    // later change is reported as text such as "1:1".
    m_aspectRatioView->showChosen(aspectRatio.value_or(0));
    // The text is copied to m_negativeText because negativePromptUpdated reads that copy; without
    // this, a prompt present from the start would count as empty until the user edited it.
    m_negativeText = negativePrompt.value_or(QString());
    m_negativePromptView->setNegativeText(m_negativeText);
    m_negativePromptView->keywords = negativeTags.value_or(QStringList());
    // The count is a separate field that has to be set from the keywords before updateTagCount
    // draws it.
    m_negativePromptView->tagCount = int(m_negativePromptView->keywords.size());
    m_negativePromptView->updateTagCount();
    m_scrollView->setScrollEnabled(isScrollEnabled);

    // Runs after the start values are in place, so a control hidden for this model still holds its
    // value.
    updateViewsForSelectedModel();

    setNavigationTitle(QStringLiteral("Advance Settings"), UIColor::orNeutral(UIColor::onSurface()),
                       Typography::font(FontFace::SemiBold, 16));
    Button* cancel = addCancelBarButton();
    connect(cancel, &Button::clicked, this, [this] { didTapCancelForDismiss(); });
    // When no menu button is wanted, hamburgerButton stays null, and componentOnboardingDidChange
    // checks for that.
    if (showDescriptionMenuButton) {
        hamburgerButton = addDescriptionMenuButton();
        connect(hamburgerButton.data(), &Button::clicked, this, [this] { showDescriptionSheet(); });
    }
    hidePinButtons();
    // Called last, since the host may hide controls or replace the bar buttons set up above. The
    // function must not be empty: calling an empty std::function throws.
    onViewLoaded();
}

void TTIAdvanceFeatureViewController::viewWillDisappear(bool animated)
{
    BaseAdvanceSettingsViewController::viewWillDisappear(animated);
    if (TTIAdvanceDelegate* target = delegate()) target->advanceSettingsWillDisappear();
}

// Decides availability from the model's three optional flags and applies it twice, as the enabled
// state and as visibility. It can be called again after selectedModel changes, once the view is
// loaded.
void TTIAdvanceFeatureViewController::updateViewsForSelectedModel()
{
    // Unset flags fall in different directions. With no model, or a model that leaves all three
    // flags unset, steps and high resolution are available and the reference image is not; the
    // image needs a model that says true.
    const bool stepsAvailable = !selectedModel || selectedModel->isStepsSliderEnabled.value_or(true);
    const bool highResAvailable = !selectedModel || selectedModel->isHdrEnabled.value_or(true);
    const bool unclipAvailable = selectedModel && selectedModel->isUnclipEnabled.value_or(false);
    m_stepsView->setEnabledFlag(stepsAvailable);
    m_stepsView->updateEnabledState();
    m_highResView->isEnabled = highResAvailable;
    m_highResView->updateEnabledState();
    m_unclipView->isEnabled = unclipAvailable;
    m_unclipView->updateEnabledState();
    // The reference image stays reachable wherever the model takes one, so guided generation can
    // be asked for from this sheet.
    m_highResView->setVisible(highResAvailable);
    m_stepsView->setVisible(stepsAvailable);
    m_unclipView->setVisible(unclipAvailable);
}

void TTIAdvanceFeatureViewController::hidePinButtons()
{
    m_seedView->setPinHidden(true);
    m_cfgView->setPinHidden(true);
    m_aspectRatioView->setPinHidden(true);
    m_negativePromptView->setPinHidden(true);
    m_highResView->setPinHidden(true);
    m_stepsView->setPinHidden(true);
    m_unclipView->setPinHidden(true);
}

// Leaves the reference image, the CFG scale and the negative prompt. The bar is emptied on both
// sides, so this has to run before addCancelAndDoneButtons. A later updateViewsForSelectedModel
// sets visibility again and can bring steps and high resolution back.
void TTIAdvanceFeatureViewController::configureForImageEditing()
{
    m_highResView->hide();
    m_aspectRatioView->hide();
    m_stepsView->hide();
    m_seedView->hide();
    navigationItem()->setLeftBarButtonItems({});
    navigationItem()->setRightBarButtonItems({});
}

void TTIAdvanceFeatureViewController::addCancelAndDoneButtons()
{
    // Both buttons only close the sheet. Changes have already reached the delegate one by one, so
    // Done has nothing left to submit and Cancel takes nothing back.
    m_barButtons.install(*navigationItem(), this, [this] { didTapDone(); }, [this] { didTapDone(); });
}

void TTIAdvanceFeatureViewController::setCFGRange(float minimum, float maximum)
{
    // Called for its side effect: asking for the view makes it load, and m_cfgView is null before
    // that.
    view();
    m_cfgView->setCFGRange(minimum, maximum);
}

void TTIAdvanceFeatureViewController::didTapDone() { dismiss(true); }

bool TTIAdvanceFeatureViewController::negativePromptUpdated() const
{
    // Measured against empty, not against the start value: a prompt or tag given by the presenter
    // counts as updated even if the user never touches it.
    return !m_negativeText.isEmpty() || !negativeTags.value_or(QStringList()).isEmpty();
}

// Combines all controls into one flag, so putting one back to its default still reports true while
// another differs. It asks the controls at the moment of the call, so a control must update its
// own isUpdated state before it notifies this class, as AspectRatioView does when a ratio is
// picked.
void TTIAdvanceFeatureViewController::reportSettingsUpdated()
{
    TTIAdvanceDelegate* target = delegate();
    if (!target) return;
    const bool updated = negativePromptUpdated() || m_cfgView->isUpdated() || m_seedView->isUpdated()
                         || m_aspectRatioView->isUpdated() || m_highResView->isUpdated() || m_stepsView->isUpdated()
                         || m_unclipView->isUpdated();
    target->advanceSettingsUpdated(updated);
}

void TTIAdvanceFeatureViewController::showDescriptionSheet()
{
    NavigationController* navigation = navigationController();
    if (!navigation) return;
    auto page = std::make_shared<TTIAdvanceSettingsDescriptionViewController>();
    page->setDelegate(this);
    // Set before the push, because the page reads the model in its viewDidLoad to choose its rows.
    page->selectedModel = selectedModel;
    navigation->pushViewController(page, true);
}

void TTIAdvanceFeatureViewController::componentOnboardingDidChange(bool isActive)
{
    // The menu is locked while a tip is shown.
    if (hamburgerButton) UserInteraction::setEnabled(hamburgerButton, !isActive);
}

void TTIAdvanceFeatureViewController::cfgValueDidChange(float value)
{
    if (!delegate()) return;
    reportSettingsUpdated();
    delegate()->advanceCFGChanged(value);
}

void TTIAdvanceFeatureViewController::stepsValueDidChange(float value)
{
    if (!delegate()) return;
    reportSettingsUpdated();
    // The conversion drops the fraction: 20.9 is reported as 20.
    delegate()->advanceStepsChanged(int(value));
}

void TTIAdvanceFeatureViewController::seedDidChange(std::optional<quint64> value)
{
    if (!delegate()) return;
    reportSettingsUpdated();
    delegate()->advanceSeedChanged(value);
}

void TTIAdvanceFeatureViewController::fixedSeedDidChange(bool fixed)
{
    if (delegate()) delegate()->advanceFixedSeedChanged(fixed);
}

void TTIAdvanceFeatureViewController::highResDidChange(bool isOn)
{
    if (!delegate()) return;
    reportSettingsUpdated();
    delegate()->advanceHighResChanged(isOn);
}

void TTIAdvanceFeatureViewController::aspectRatioDidChange(const QString& ratio)
{
    if (!delegate()) return;
    reportSettingsUpdated();
    delegate()->advanceAspectRatioChanged(ratio);
}

void TTIAdvanceFeatureViewController::negativePromptDidChange(const QString& text)
{
    // Stored before the delegate check and before the report, since reportSettingsUpdated reads
    // this copy; in the other order the flag would describe the previous text.
    m_negativeText = text;
    if (!delegate()) return;
    reportSettingsUpdated();
    delegate()->advanceNegativePromptChanged(text);
}

void TTIAdvanceFeatureViewController::negativeTagsDidChange(const QStringList& tags)
{
    // Overwrites the start value, so the next report counts the current tags.
    negativeTags = tags;
    if (delegate()) delegate()->advanceNegativeTagsChanged(tags);
}

void TTIAdvanceFeatureViewController::unclipImageDidChange(const Image& image)
{
    if (!delegate()) return;
    reportSettingsUpdated();
    delegate()->advanceUnclipImageChanged(image.isNull() ? std::nullopt : std::optional<Image>(image));
}

// These handlers tie each control to its stored setting, and two names differ: the high-resolution
// control is stored as imageQuality and the reference image as inputImage.
void TTIAdvanceFeatureViewController::cfgPinDidChange(bool pinned) { storePin(S::cgfScale, pinned); }
void TTIAdvanceFeatureViewController::stepsPinDidChange(bool pinned) { storePin(S::steps, pinned); }
void TTIAdvanceFeatureViewController::seedPinDidChange(bool pinned) { storePin(S::seed, pinned); }
void TTIAdvanceFeatureViewController::highResPinDidChange(bool pinned) { storePin(S::imageQuality, pinned); }
void TTIAdvanceFeatureViewController::aspectRatioPinDidChange(bool pinned) { storePin(S::aspectRatio, pinned); }
void TTIAdvanceFeatureViewController::negativePromptPinDidChange(bool pinned) { storePin(S::negativePrompt, pinned); }
void TTIAdvanceFeatureViewController::unclipPinDidChange(bool pinned) { storePin(S::inputImage, pinned); }

void TTIAdvanceFeatureViewController::applyPinnedSettings(const QList<TextToImageAdvanceSetting>& pinned)
{
    // Goes through every setting, not just the listed ones, so whatever is absent from the list is
    // unpinned. With steps and seed in the list, those two are stored as true and the rest as
    // false, and the delegate hears about each, changed or not.
    for (S setting : AdvanceSettingPins::allCases) storePin(setting, pinned.contains(setting));
}

void TTIAdvanceFeatureViewController::storePin(TextToImageAdvanceSetting setting, bool pinned)
{
    // Written before the delegate is looked up, so a pin is kept even when nobody listens.
    AdvanceSettingPins::store(setting, pinned, StandardDefaults::shared());
    TTIAdvanceDelegate* target = delegate();
    if (!target) return;
    // There is no default branch, which lets compiler warnings point here when a setting is added
    // to the enum.
    switch (setting) {
    case S::inputImage: target->advanceUnclipPinChanged(pinned); break;
    case S::negativePrompt: target->advanceNegativePromptPinChanged(pinned); break;
    case S::aspectRatio: target->advanceAspectRatioPinChanged(pinned); break;
    case S::imageQuality: target->advanceHighResPinChanged(pinned); break;
    case S::cgfScale: target->advanceCFGPinChanged(pinned); break;
    case S::steps: target->advanceStepsPinChanged(pinned); break;
    case S::seed: target->advanceSeedPinChanged(pinned); break;
    }
}

} // namespace ornivel
