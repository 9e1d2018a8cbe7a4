#pragma once

namespace ornivel {

class DiscardCollectionResultViewController;

// Told, once the dialog has gone, that the user confirmed the deletion; showDialogAgain is false
// when the don't-show-again box was checked.
class DiscardCollectionResultViewControllerDelegate {
public:
    virtual ~DiscardCollectionResultViewControllerDelegate() = default;

    virtual void discardCollectionResult(DiscardCollectionResultViewController& dialog, bool showDialogAgain) = 0;
};

} // namespace ornivel
