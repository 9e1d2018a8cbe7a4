#pragma once

#include "features/blocks/result_core/FeedbackDelegate.h"
#include "features/blocks/result_core/FeedbackSheet.h"
#include "features/roads/onboarding/help/FeedbackViewModel.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"
#include "platform/reactive/AnyCancellable.h"
#include "ui/controls/checkBoxDelegate.h"

#include <QList>
#include "platform/kit/views/StackView.h"
#include "platform/kit/views/TextView.h"
#include "ui/controls/checkBoxView.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace ornivel {

class Button;
class Label;

// The feedback sheet over a result: thumbs up sends a good rating; thumbs down offers three
// reasons, the third with free text, and sends a bad rating with the reason. The sheet closes
// and tells its delegate only once the service has taken the rating; a failed upload says so and
// keeps what the user chose and wrote, so that it can be sent again.
//
// An opener that makes the sheet by identifier sets its job through properties before
// presenting it: "prompt", "feature" (the feature's raw value), "seed", "styleID", "stepScale",
// "cfgScale" and "image".
class FeedbackViewController : public ViewController, public FeedbackSheet, public checkBoxDelegate {
    Q_OBJECT
public:
    static constexpr double kCloseDelay = 0.5;
    static constexpr double kDisabledAlpha = 0.38;

    // The use case resolved from the shared container when none is given.
    explicit FeedbackViewController(std::shared_ptr<SubmitArtFeedbackProtocol> submitArtFeedback = nullptr);

    // Held weakly. Without one, the presenting screen is told when it adopts FeedbackDelegate.
    void setDelegate(FeedbackDelegate* delegate) { m_delegate.reset(delegate); }
    FeedbackDelegate* delegate() const { return m_delegate.get(); }
    void setFeedbackDelegate(FeedbackDelegate* delegate) override { setDelegate(delegate); }
    std::optional<Image> ratedImage() const override { return m_viewModel->image; }
    const std::shared_ptr<FeedbackViewModel>& viewModel() const { return m_viewModel; }
    const QList<checkBoxView*>& optionArray() const { return m_optionArray; }

    QWidget* OthersInputView() const { return m_othersInputView; }
    Button* submitBtn() const;
    Button* emailBtn() const;
    TextView* feedbackTextView() const { return m_feedbackTextView; }
    StackView* thumbActionStack() const { return m_thumbActionStack; }
    StackView* checkBoxActionStack() const { return m_checkBoxActionStack; }
    checkBoxView* optOne() const { return m_optOne; }
    checkBoxView* optTwo() const { return m_optTwo; }
    checkBoxView* optThree() const { return m_optThree; }
    Button* tUpBtn() const;
    Button* tDownBtn() const;
    // The line that says an upload failed; hidden otherwise.
    Label* errorLabel() const;

    virtual void bindViewModel();
    virtual void setupViews();
    virtual void tDownAction();
    virtual void tUpAction();
    virtual void submitButton();
    virtual void finishFeedback();
    virtual void setupOtherOptionTitle();
    void closeAction();
    // Escape closes the sheet as its close button does.
    bool handleBackKey() override;
    void sendMail();
    void didTapCheckBox(checkBoxView* view) override;
    void textViewDidChange();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyOpenerProperties();
    void setSubmitEnabled(bool enabled);
    void setSending(bool sending);
    // Sends the rating as it stands; closes once it is delivered and the delay has passed.
    void send();
    void uploadFinished(bool delivered);
    void closeIfDone();

    WeakDelegate<FeedbackDelegate> m_delegate;
    std::shared_ptr<FeedbackViewModel> m_viewModel;
    QList<checkBoxView*> m_optionArray;
    std::vector<AnyCancellable> m_cancellables;

    QPointer<QWidget> m_othersInputView;
    QPointer<Button> m_submitBtn;
    QPointer<Button> m_emailBtn;
    QPointer<TextView> m_feedbackTextView;
    QPointer<StackView> m_thumbActionStack;
    QPointer<StackView> m_checkBoxActionStack;
    QPointer<checkBoxView> m_optThree;
    QPointer<checkBoxView> m_optTwo;
    QPointer<checkBoxView> m_optOne;
    QPointer<Button> m_tUpBtn;
    QPointer<Button> m_tDownBtn;
    QPointer<Label> m_errorLabel;

    bool m_sending = false;
    bool m_delivered = false;
    bool m_delayPassed = false;
    bool m_closing = false;
    bool m_submitWanted = false;
};

} // namespace ornivel
