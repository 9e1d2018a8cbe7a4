/*
 * Prepares a controller to be presented as a page sheet with a single detent.
 */
#include "features/blocks/pickers/ModelStylePickerSheet.h"

#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/ViewController.h"

namespace ornivel::ModelStylePickerSheet {

void apply(ViewController& controller, const SheetDetent& detent)
{
    controller.setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    // Asked for after the style is set. When there is none, the detent and grabber are skipped.
    if (SheetPresentationController* sheet = controller.sheetPresentationController()) {
        sheet->setDetents({detent});
        sheet->setPrefersGrabberVisible(true);
    }
}

} // namespace ornivel::ModelStylePickerSheet
