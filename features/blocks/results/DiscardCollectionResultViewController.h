#pragma once

#include "features/blocks/results/DiscardCollectionResultViewControllerDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QPointer>

namespace ornivel {

class Button;

// Asks before a result picture is deleted, with a don't-show-again box. Discard reports the
// choice after the dialog has gone; cancel only closes it (so does Escape).
class DiscardCollectionResultViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr double kBackdropFadeDuration = 0.4;

    DiscardCollectionResultViewController();

    // The box's selected state is the check mark.
    Button* dontShowAgainCheckBoxButton();
    Button* discardButton();
    Button* cancelButton();
    WeakDelegate<DiscardCollectionResultViewControllerDelegate> delegate;

    void didTapDontShowAgainButton();
    void didTapDiscardButton();
    void didTapCancelButton();

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<Button> m_checkBox;
    QPointer<Button> m_discard;
    QPointer<Button> m_cancel;
};

} // namespace ornivel
