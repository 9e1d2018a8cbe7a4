#pragma once

#include "features/blocks/results/VariateSettingsOnboardingViewControllerDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QPointer>

#include <memory>

namespace ornivel {

class Button;
class Label;

// The one-time explanation of variation settings. However it is closed, it marks itself seen and
// lets the screen that showed it go on with what the user asked for.
class VariateSettingsOnboardingViewController : public ViewController {
    Q_OBJECT
public:
    // A medium sheet with a grabber; the caller presents it, animated.
    static std::shared_ptr<VariateSettingsOnboardingViewController> instantiate(VariateSettingsOnboardingViewControllerDelegate* delegate);

    VariateSettingsOnboardingViewController();

    WeakDelegate<VariateSettingsOnboardingViewControllerDelegate> delegate;

    Label* cancelLabel();
    Button* gotItButton();
    void didTapGotIt();
    void didTapCancel();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

private:
    QPointer<Label> m_cancelLabel;
    QPointer<Button> m_gotIt;
};

} // namespace ornivel
