#pragma once

#include "features/blocks/results/ProgressType.h"
#include "features/blocks/results/ProgressViewControllerDelegate.h"
#include "platform/dispatch/RepeatingTimer.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/dialogs/ProcessingProgressScreen.h"

#include <QPointer>

#include <map>
#include <memory>
#include <optional>

namespace ornivel {

class Button;
class GetProcessingDialogCrossTimeProtocol;
class GetProcessingFailedTimeProtocol;
class Label;
class ProgressBarView;

// The screen that covers the app while a generation or enhancement runs. It does not watch the
// request: it runs scripted status texts, a progress bar and an elapsed-time clock; after the
// remote "processing_dialogue_cross" seconds it offers a close button, and after the remote
// "processing_failed" seconds it cancels every running request, goes away and reports failure.
// Each appearance starts afresh; each disappearance stops every timer.
class ProgressViewController : public ViewController, public ProcessingProgressScreen {
    Q_OBJECT
public:
    static constexpr double kStatusInterval = 1.5;
    static constexpr double kClockInterval = 1.0;
    static constexpr double kDefaultDialogCrossSeconds = 60;
    static constexpr double kDefaultFailedSeconds = 120;
    static constexpr double kCloseButtonHeight = 48;
    static constexpr float kProgressStep = 0.33f;

    // The two time-outs from the shared container's readers; without them, the defaults.
    ProgressViewController();
    ProgressViewController(std::shared_ptr<GetProcessingDialogCrossTimeProtocol> dialogCross,
                           std::shared_ptr<GetProcessingFailedTimeProtocol> failed);
    ~ProgressViewController() override;

    std::optional<ProgressType> progressType = ProgressType::Generate;
    std::map<ProgressType, QStringList> progressStatusDict = defaultProgressStatusDict();
    // The model's usual processing time in seconds; 0 or less: unknown, no hint.
    qint64 loadingTimerValue = -1;
    WeakDelegate<ProgressViewControllerDelegate> delegate;

    // The delays in effect: a remote value that is not a positive finite number, or a missing
    // reader, gives the default, so that no timer can fire at once or spin.
    double dialogCrossSeconds() const;
    double failedSeconds() const;

    // "00:05", "01:05", "12:00", "100:00".
    static QString elapsedText(qint64 seconds);

    // The outlets; these load the view.
    Label* retryLabel();
    ProgressBarView* progressBar();
    Label* statusLabel();
    QWidget* timerStackView();
    Label* timerDescriptionLabel();
    Label* timerLabel();
    Button* closeBtn();
    double closeBtnHeight() const { return m_closeBtnHeight; }

    virtual void setupTimerDescription();
    virtual void startTimers();
    virtual void fireCancelTimer();
    virtual void fireTimer();
    // The close button's action.
    virtual void closeBtnTapped();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void advanceStatus();
    void updateElapsedTime();
    void handleProcessingTimeout();
    void stopTimers();
    void setCloseBtnHeight(double height);
    // Cancels every running request, goes away, then tells the delegate through report.
    void finish(void (ProgressViewControllerDelegate::*report)(ProgressViewController&));
    static void cancelAllRequests();

    std::shared_ptr<GetProcessingDialogCrossTimeProtocol> m_dialogCross;
    std::shared_ptr<GetProcessingFailedTimeProtocol> m_failed;

    std::unique_ptr<RepeatingTimer> errorTimer;
    std::unique_ptr<RepeatingTimer> cancelTimer;
    std::unique_ptr<RepeatingTimer> timer;
    std::unique_ptr<RepeatingTimer> currentProgressTimer;
    qint64 m_elapsedSeconds = 0;
    bool m_finishing = false;
    double m_closeBtnHeight = 0;

    QPointer<Label> m_retryLabel;
    QPointer<ProgressBarView> m_progressBar;
    QPointer<Label> m_statusLabel;
    QPointer<QWidget> m_timerStackView;
    QPointer<Label> m_timerDescriptionLabel;
    QPointer<Label> m_timerLabel;
    QPointer<Button> m_closeBtn;
};

} // namespace ornivel
