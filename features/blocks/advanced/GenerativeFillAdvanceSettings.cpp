/*
 * Opens the text-to-image settings sheet from its storyboard in a reduced form and passes two
 * kinds of change on to callbacks. present sets the values on the settings screen at once but
 * leaves the work on its views to onViewLoaded, since the rows belong to the loaded view. This
 * object is the screen's delegate, so later edits arrive in advanceNegativePromptChanged and
 * advanceCFGChanged and go out through onNegativePrompt and onCFG.
 */
#include "features/blocks/advanced/GenerativeFillAdvanceSettings.h"

#include "features/blocks/controls/CFGScaleView.h"
#include "features/blocks/controls/SettingHeaderView.h"
#include "features/blocks/prompt/history/NegativePromptView.h"
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/blocks/advanced/TTIAdvanceNav.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "ui/controls/SliderWithLabel.h"
#include "ui/style/UIColor.h"

#include <QPointer>

namespace ornivel {

bool GenerativeFillAdvanceSettings::present(ViewController& from, const std::optional<QString>& negativePrompt, float cfg)
{
    // Checked before anything is created, so on false nothing has been presented and no state has
    // changed.
    if (!Storyboard::contains(TTIAdvanceNav::kStoryboard, TTIAdvanceNav::kIdentifier)) return false;
    const auto sheet = Storyboard(TTIAdvanceNav::kStoryboard).instantiate(TTIAdvanceNav::kIdentifier);
    auto* navigation = dynamic_cast<NavigationController*>(sheet.get());
    const auto stack = navigation ? navigation->viewControllers() : NavigationController::Stack();
    // The settings screen is expected at the bottom of the navigation stack. If the sheet is no
    // navigation controller, its stack is empty or its first screen is of another type, the setup
    // is skipped and the sheet is presented as it is.
    if (auto* settings = stack.empty() ? nullptr : dynamic_cast<TTIAdvanceFeatureViewController*>(stack.front().get())) {
        settings->setDelegate(this);
        // A missing prompt becomes empty text, and the tags are emptied, so the sheet starts from
        // the caller's values alone.
        settings->negativePrompt = negativePrompt.value_or(QString());
        settings->negativeTags = QStringList();
        settings->cfg = cfg;
        if (homeViewModel) settings->homeViewModel = homeViewModel;
        // The reduced form has no tips: nothing brings an info button back.
        settings->offersComponentTips = false;
        // The callback is stored in the screen itself. Capturing the shared pointer to the sheet
        // would make a cycle that keeps it alive, so a weak pointer is captured and tested before
        // use.
        QPointer<TTIAdvanceFeatureViewController> weak(settings);
        settings->onViewLoaded = [weak] {
            if (!weak) return;
            // The general image-editing form comes first and applyImageEditingRows last, so the
            // row styling is laid over whatever the form has set.
            weak->configureForImageEditing();
            weak->addCancelAndDoneButtons();
            weak->setCFGRange(kMinimumCFG, kMaximumCFG);
            if (auto* root = qobject_cast<LayerView*>(weak->view())) root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceBright()));
            applyImageEditingRows(*weak);
        };
    }
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    if (auto* controller = sheet->sheetPresentationController()) {
        // Medium is the only detent, so the sheet cannot be dragged up to full height.
        controller->setDetents({SheetDetent::medium()});
        controller->setPrefersGrabberVisible(true);
        controller->setPreferredCornerRadius(10);
    }
    from.present(sheet, true);
    return true;
}

// Needs the view to be loaded. Each row is handled on its own, and one that is null is skipped
// without affecting the other.
void GenerativeFillAdvanceSettings::applyImageEditingRows(TTIAdvanceFeatureViewController& settings)
{
    const Color quiet = UIColor::orNeutral(UIColor::surfaceContainerHighest());
    if (NegativePromptView* negative = settings.negativePromptView()) {
        negative->infoButton()->hide();
        // The saved negative prompts stay one tap away, behind a bare menu icon.
        Button* list = negative->myListBtn();
        // Clearing the title and background leaves just the icon; the tooltip below keeps the
        // words "My List" available.
        list->setTitle(QString());
        list->setImage(ImageAssets::named(QStringLiteral("hamburger")));
        list->setImageRenderingMode(ImageRenderingMode::Template);
        list->setTintColor(quiet);
        list->setBackgroundColor(Color(Qt::transparent));
        list->setToolTip(localized(QStringLiteral("My List")));
    }
    if (CFGScaleView* cfg = settings.cfgView()) {
        cfg->header()->infoButton()->hide();
        SliderWithLabel* slider = cfg->stepsBar();
        slider->setThumbTintColor(quiet);
        slider->setMinimumTrackTintColor(quiet);
        // The value shows beside the slider, not in a bubble over the thumb.
        slider->isBackViewHidden = true;
        cfg->maxStepsLabel()->show();
    }
}

void GenerativeFillAdvanceSettings::advanceNegativePromptChanged(const QString& text)
{
    // Calling an empty std::function throws, so the test lets a screen leave the callback unset
    // and simply miss the change.
    if (onNegativePrompt) onNegativePrompt(text);
}

void GenerativeFillAdvanceSettings::advanceCFGChanged(float value)
{
    // The value is passed on as received; the limits of 3 and 15 are set on the control in
    // present, not enforced here.
    if (onCFG) onCFG(value);
}

} // namespace ornivel
