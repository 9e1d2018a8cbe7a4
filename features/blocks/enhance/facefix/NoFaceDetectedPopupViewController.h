#pragma once

#include "features/blocks/enhance/facefix/NoFaceDetectedPopupViewControllerDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QPointer>

#include <memory>

namespace ornivel {

class Button;

// Says that the picture holds no face and offers to try again. It only reports the taps; the
// delegate dismisses it.
class NoFaceDetectedPopupViewController : public ViewController {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("NoFaceDetectedPopupViewController");

    // From the "FaceFix" storyboard, over the full screen with a cross-dissolve. Null when the
    // storyboard does not hold it.
    static std::shared_ptr<NoFaceDetectedPopupViewController> instantiate();

    NoFaceDetectedPopupViewController();

    WeakDelegate<NoFaceDetectedPopupViewControllerDelegate> delegate;

    Button* cancelButton();
    Button* retryButton();

    void didTapCancel();
    void didTapRetry();
    // Escape and Alt+Left are its Cancel.
    bool handleBackKey() override;

protected:
    void loadView() override;

private:
    QPointer<Button> m_cancel;
    QPointer<Button> m_retry;
};

} // namespace ornivel
