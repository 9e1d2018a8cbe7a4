#pragma once

#include "platform/core/Image.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"
#include "features/blocks/prompt/photo_to_prompt/pgDelegate.h"
#include "platform/reactive/AnyCancellable.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace ornivel {

class Button;
class Container;
class GeneratePromptViewModel;
class Label;
class PGProgressBar;
class RepeatingTimer;
class StackView;
class TextView;

// Turns one picture into a prompt: the picture, a blinking cursor and a creeping bar while it
// waits, then the prompt with "Paste in prompt box" and copy, or the failure with "Retry". A demo
// sends nothing: after 5 s it shows its own prompt.
class PGProcessingViewController : public ViewController {
    Q_OBJECT
public:
    static inline const QString kNibName = QStringLiteral("PGProcessingViewController");
    static constexpr double kTick = 0.5;
    static constexpr double kDemoWait = 5.0;

    // The view model's use case comes from the container (the shared one when none is given).
    explicit PGProcessingViewController(Container* container = nullptr);
    ~PGProcessingViewController() override;

    void setDelegate(pgDelegate* delegate) { m_delegate.reset(delegate); }
    pgDelegate* delegate() const { return m_delegate.get(); }
    bool isDemo = false;
    std::optional<Image> image;
    std::optional<QString> prompt;

    // Built on first use, one per screen.
    virtual GeneratePromptViewModel& viewModel();

    virtual void finishProcessing();
    virtual void bindViewModel();
    virtual void showErrorState();
    virtual void showProcessingState();
    virtual void fireTimer();
    virtual void use();
    virtual void copyText();
    // Closes, ending the request under way (Escape, the background, the close button alike).
    void closeAction();

    Label* errorBodyLabel() const { return m_errorBodyLabel; }
    Label* errorTitleLabel() const { return m_errorTitleLabel; }
    QWidget* promptContainerView() const { return m_promptContainerView; }
    Button* crossBtn() const { return m_crossBtn; }
    Button* useBtn() const { return m_useBtn; }
    Button* copyBtn() const { return m_copyBtn; }
    Label* titleLabel() const { return m_titleLabel; }
    QWidget* copySuccessLabel() const { return m_copySuccessLabel; }
    PGProgressBar* progressView() const { return m_progressView; }
    QWidget* actionStack() const { return m_actionStack; }
    TextView* promptTextView() const { return m_promptTextView; }
    bool isTimerRunning() const;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void traitCollectionDidChange(const std::optional<TraitCollection>& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape wherever the focus is, on the card or not.
    bool handleBackKey() override;

private:
    void startTimer();
    void applyColors();

    Container* m_container;
    WeakDelegate<pgDelegate> m_delegate;
    std::unique_ptr<RepeatingTimer> m_timer;
    std::unique_ptr<GeneratePromptViewModel> m_viewModel;
    std::vector<AnyCancellable> m_cancellables;

    QWidget* m_card = nullptr;
    Label* m_errorBodyLabel = nullptr;
    Label* m_errorTitleLabel = nullptr;
    QWidget* m_promptContainerView = nullptr;
    Button* m_crossBtn = nullptr;
    Button* m_useBtn = nullptr;
    Button* m_copyBtn = nullptr;
    Label* m_titleLabel = nullptr;
    QWidget* m_copySuccessLabel = nullptr;
    PGProgressBar* m_progressView = nullptr;
    QWidget* m_actionStack = nullptr;
    TextView* m_promptTextView = nullptr;
    class ImageView* m_imageView = nullptr;
};

} // namespace ornivel
