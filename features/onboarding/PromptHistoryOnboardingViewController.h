#pragma once

#include "platform/kit/ViewController.h"

namespace ornivel {

class Button;

// The introduction to the prompt history, a card over the dimmed home screen. Its cross button
// remembers that the user closed it, so that later launches no longer show it.
class PromptHistoryOnboardingViewController : public ViewController {
    Q_OBJECT
public:
    PromptHistoryOnboardingViewController();

    void didTapCrossButton();

protected:
    void loadView() override;

private:
    QPointer<Button> m_crossButton;
};

} // namespace ornivel
