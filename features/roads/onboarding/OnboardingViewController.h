#pragma once

#include "features/roads/onboarding/OnboardingViewControllerDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QUrl>

#include <memory>

namespace ornivel {

class Button;
class EnhancedAVPlayer;
class FeatureVideoView;
class Label;
class RepeatingTimer;

// The first-run onboarding: a full-screen video, over which the heading and Get Started fade in
// after ten seconds. Get Started marks onboarding as seen, dismisses the screen and then hands
// control back to its delegate (the splash screen). So that nobody is held on the first launch,
// the button also comes when the video ends and at once when there is no video.
class OnboardingViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr double kRevealAfter = 10.0;

    OnboardingViewController();
    ~OnboardingViewController() override;

    // The video of the program's resources; an empty address when it is not among them. Set
    // before the view loads to play another.
    QUrl onboardingVideoUrl;

    OnboardingViewControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(OnboardingViewControllerDelegate* delegate) { m_delegate.reset(delegate); }

    QWidget* onboardingVideoContainerView() const { return m_onboardingVideoContainerView; }
    Label* onboardingHeadingLabel() const { return m_onboardingHeadingLabel; }
    Button* getStartedButton() const { return m_getStartedButton; }
    EnhancedAVPlayer* player() const;
    // Whether the heading and the button have been brought in.
    bool isRevealed() const { return m_revealed; }

    virtual void setupViews();
    virtual void addPeriodicTimeObserver();
    virtual void didBecameActive();
    void didTapGetStartedButton();
    // Escape skips the video; onboarding then counts as seen, as with Get Started.
    bool handleBackKey() override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void finish();
    void reveal();
    bool hasVideo() const;

    WeakDelegate<OnboardingViewControllerDelegate> m_delegate;
    QWidget* m_onboardingVideoContainerView = nullptr;
    FeatureVideoView* m_video = nullptr;
    Label* m_onboardingHeadingLabel = nullptr;
    Button* m_getStartedButton = nullptr;
    std::unique_ptr<RepeatingTimer> m_timeObserver;
    double m_seconds = 0;
    bool m_revealed = false;
};

} // namespace ornivel
