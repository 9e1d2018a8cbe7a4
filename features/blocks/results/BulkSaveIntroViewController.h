#pragma once

#include "features/blocks/results/BulkIntroDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QPointer>

namespace ornivel {

class Button;
class ImageView;

// The one-time explanation of bulk saving, with one confirmation button.
class BulkSaveIntroViewController : public ViewController {
    Q_OBJECT
public:
    BulkSaveIntroViewController();

    WeakDelegate<BulkIntroDelegate> delegate;

    ImageView* infoIcon();
    Button* gotItButton();

    // Goes away, then tells the delegate.
    virtual void gotItAction();

protected:
    void loadView() override;

private:
    QPointer<ImageView> m_infoIcon;
    QPointer<Button> m_gotItButton;
};

} // namespace ornivel
