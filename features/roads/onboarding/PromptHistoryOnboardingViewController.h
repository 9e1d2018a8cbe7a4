#pragma once

#include "platform/kit/input/GestureRecognizerDelegate.h"
#include "platform/kit/controllers/ViewController.h"

namespace ornivel {

class Button;
class TapGestureRecognizer;

// The introduction to the prompt history: a card with its three pages over the dimmed home
// screen. The cross remembers that the user closed it, so that later launches no longer show it;
// a tap on the dimmed area only puts it away for now.
class PromptHistoryOnboardingViewController : public ViewController, public GestureRecognizerDelegate {
    Q_OBJECT
public:
    static constexpr int kCrossSize = 48;

    PromptHistoryOnboardingViewController();

    QWidget* onboardingPagerContainerView() const { return m_onboardingPagerContainerView; }
    Button* crossButton() const { return m_crossButton; }
    // The pager embedded in the card; none when its storyboard has no such screen.
    ViewController* pager() const { return m_pager.get(); }

    virtual void setupViews();
    virtual void closeOnboarding();
    void didTapView();
    // Escape closes the introduction as a tap beside it does.
    bool handleBackKey() override;
    void didTapCrossButton();

    bool gestureRecognizerShouldReceive(GestureRecognizer& recognizer, const QPointF& point) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    QWidget* m_onboardingPagerContainerView = nullptr;
    Button* m_crossButton = nullptr;
    std::shared_ptr<ViewController> m_pager;
};

} // namespace ornivel
