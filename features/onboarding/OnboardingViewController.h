#pragma once

#include "platform/kit/ViewController.h"
#include "platform/kit/WeakDelegate.h"
#include "features/onboarding/OnboardingViewControllerDelegate.h"

namespace ornivel {

class Button;
class Label;

// The first-run onboarding. Get Started marks onboarding as seen, dismisses the screen and then
// hands control back to its delegate (the splash screen).
class OnboardingViewController : public ViewController {
    Q_OBJECT
public:
    OnboardingViewController();

    // Held weakly.
    OnboardingViewControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(OnboardingViewControllerDelegate* delegate) { m_delegate.reset(delegate); }

    void didTapGetStartedButton();

protected:
    void loadView() override;

private:
    WeakDelegate<OnboardingViewControllerDelegate> m_delegate;
    QPointer<Label> m_onboardingHeadingLabel;
    QPointer<Button> m_getStartedButton;
};

} // namespace ornivel
