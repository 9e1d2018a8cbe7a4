#include "features/blocks/advanced/GenerativeFillAdvanceSettings.h"

#include "features/blocks/prompt/history/NegativePromptView.h"
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/blocks/advanced/TTIAdvanceNav.h"
#include "platform/kit/Button.h"
#include "platform/kit/LayerView.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/SheetDetent.h"
#include "platform/kit/SheetPresentationController.h"
#include "platform/kit/Storyboard.h"
#include "ui/style/UIColor.h"

#include <QPointer>

namespace ornivel {

bool GenerativeFillAdvanceSettings::present(ViewController& from, const std::optional<QString>& negativePrompt, float cfg)
{
    if (!Storyboard::contains(TTIAdvanceNav::kStoryboard, TTIAdvanceNav::kIdentifier)) return false;
    const auto sheet = Storyboard(TTIAdvanceNav::kStoryboard).instantiate(TTIAdvanceNav::kIdentifier);
    auto* navigation = dynamic_cast<NavigationController*>(sheet.get());
    const auto stack = navigation ? navigation->viewControllers() : NavigationController::Stack();
    if (auto* settings = stack.empty() ? nullptr : dynamic_cast<TTIAdvanceFeatureViewController*>(stack.front().get())) {
        settings->setDelegate(this);
        settings->negativePrompt = negativePrompt.value_or(QString());
        settings->negativeTags = QStringList();
        settings->cfg = cfg;
        QPointer<TTIAdvanceFeatureViewController> weak(settings);
        settings->onViewLoaded = [weak] {
            if (!weak) return;
            weak->configureForImageEditing();
            weak->addCancelAndDoneButtons();
            weak->setCFGRange(kMinimumCFG, kMaximumCFG);
            if (auto* root = qobject_cast<LayerView*>(weak->view())) root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceBright()));
            if (auto* negative = qobject_cast<NegativePromptView*>(weak->negativePromptView())) negative->infoButton()->hide();
        };
    }
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    if (auto* controller = sheet->sheetPresentationController()) {
        controller->setDetents({SheetDetent::medium()});
        controller->setPrefersGrabberVisible(true);
        controller->setPreferredCornerRadius(10);
    }
    from.present(sheet, true);
    return true;
}

void GenerativeFillAdvanceSettings::advanceNegativePromptChanged(const QString& text)
{
    if (onNegativePrompt) onNegativePrompt(text);
}

void GenerativeFillAdvanceSettings::advanceCFGChanged(float value)
{
    if (onCFG) onCFG(value);
}

} // namespace ornivel
