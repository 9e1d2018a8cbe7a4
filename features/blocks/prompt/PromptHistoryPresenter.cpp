/*
 * Makes the history sheet from its storyboard, styles it, wires its delegate and presents it, in
 * that order, so both are in place before it shows.
 */
#include "features/blocks/prompt/PromptHistoryPresenter.h"

#include "features/blocks/prompt/PromptHistoryPicking.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/ViewController.h"

namespace ornivel {

bool presentPromptHistory(ViewController* from, PromptHistoryViewControllerDelegate* delegate)
{
    if (!from) return false;
    auto history = Storyboard(PromptHistoryPicking::kStoryboard).instantiate(PromptHistoryPicking::kIdentifier);
    if (!history) return false;
    if (auto* sheet = history->sheetPresentationController()) {
        sheet->setDetents({SheetDetent::medium(), SheetDetent::large()});
        sheet->setPrefersGrabberVisible(true);
        sheet->setPreferredCornerRadius(40);
    }
    // The storyboard hands back a general controller, so the delegate goes in through the picking
    // interface. A controller without that interface is still presented and still counts as
    // success.
    if (auto* picking = dynamic_cast<PromptHistoryPicking*>(history.get())) picking->setPromptHistoryDelegate(delegate);
    from->present(history, true);
    return true;
}

} // namespace ornivel
