/*
 * Turns one picture into a prompt that can be copied or pasted, with a retry after a failure.
 * viewDidLoad binds the view model, starts a timer that blinks a cursor and moves the progress
 * bar, then either waits out a demo or sends the picture. A prompt leads to finishProcessing,
 * which fills in the text and shows the buttons; a failure leads to the error state. One main
 * button serves both pasting and retrying, and its title tells use() which is meant. The ways of
 * closing without a prompt go through closeAction, which cancels the request first.
 */
#include "features/blocks/prompt/photo_to_prompt/PGProcessingViewController.h"

#include "data/api/GeneratePromptUsingImageProtocol.h"
#include "data/network/NetworkManagerProtocol.h"
#include "features/blocks/prompt/photo_to_prompt/GeneratePromptViewModel.h"
#include "features/blocks/prompt/photo_to_prompt/PGProgressBar.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/RepeatingTimer.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/services/Pasteboard.h"
#include "platform/kit/views/TextView.h"
#include "platform/kit/input/UserInteraction.h"
#include "ui/controls/CloseIconButton.h"
#include "ui/dialogs/FailureDialog.h"
#include "ui/style/TextStyling.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"
#include "ui/style/ViewAnimations.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace ornivel {

namespace {

// Stands alone in the text view during the wait; fireTimer compares the view's text with it to
// tell which half of the blink is showing.
const QString kCursor = QStringLiteral("|");

// use() compares the button's title with this text to choose between pasting and retrying, so it
// is state as well as wording: in each language it has to differ from retryTitle.
QString pasteTitle() { return localized(QStringLiteral("Paste in prompt box")); }
QString retryTitle() { return localized(QStringLiteral("Retry")); }
QString generatingTitle() { return localized(QStringLiteral("Generating Prompt..")); }

QString defaultFailureText()
{
    return localized(QStringLiteral("Something went wrong while reading your picture. Check your connection and try again."));
}

Label* label(const QString& name, FontFace face, double size, const std::optional<Color>& colour, QWidget* parent)
{
    auto* made = new Label(parent);
    made->setObjectName(name);
    made->setFont(Typography::font(face, size));
    made->setTextColor(UIColor::orNeutral(colour));
    made->setAlignment(Qt::AlignCenter);
    made->setNumberOfLines(0);
    return made;
}

} // namespace

PGProcessingViewController::PGProcessingViewController(Container* container)
    : ViewController(kNibName), m_container(container)
{
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

PGProcessingViewController::~PGProcessingViewController() = default;

// Made on first use, normally by bindViewModel, and kept from then on. Without a container the
// model gets a null use case; its requestPrompt then publishes an error, so the screen shows its
// error state instead of waiting.
GeneratePromptViewModel& PGProcessingViewController::viewModel()
{
    if (!m_viewModel) {
        Container* container = m_container ? m_container : SharedContainer::tryGet();
        // A new use case each time: every processing screen has its own.
        auto useCase = container ? container->resolve<GeneratePromptUsingImageProtocol>() : nullptr;
        m_viewModel = std::make_unique<GeneratePromptViewModel>(std::move(useCase));
        // The closure holds the network manager by value, so the manager lives at least as long as
        // the closure does. Without a manager cancelUploads stays unset, which cancelPrompt allows
        // for.
        if (auto network = container ? container->resolve<NetworkManagerProtocol>() : nullptr)
            m_viewModel->cancelUploads = [network] { network->cancelSessionTasks({SessionTaskGroup::uploadTasks}); };
    }
    return *m_viewModel;
}

// The request is cancelled before the dismissal, so a reply that comes while the screen is leaving
// is dropped by the view model. m_viewModel is read directly, since viewModel() would build a
// model just to cancel nothing.
void PGProcessingViewController::closeAction()
{
    if (m_viewModel) m_viewModel->cancelPrompt();
    dismiss(true);
}

// Goes through closeAction so that the back key, too, cancels the request under way.
bool PGProcessingViewController::handleBackKey()
{
    closeAction();
    return true;
}

// Builds the widgets for waiting, success and failure together; later code only shows, hides and
// fills them. The card lies 20 from the sides, 56 from the top and 32 from the bottom of the root,
// and that rim is the bare background where eventFilter takes a tap as a close.
void PGProcessingViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(kNibName);
    auto* outer = new QVBoxLayout(root);
    outer->setContentsMargins(20, 56, 20, 32);

    m_card = new QWidget(root);
    m_card->setObjectName(QStringLiteral("card"));
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* top = new QHBoxLayout;
    top->addStretch(1);
    m_crossBtn = new CloseIconButton(m_card, {.icon = QStringLiteral("cross")});
    m_crossBtn->setObjectName(QStringLiteral("crossBtn"));
    top->addWidget(m_crossBtn);
    column->addLayout(top);

    m_imageView = new ImageView(m_card);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    // The photo the prompt is written from.
    Accessibility::setRole(m_imageView, Accessibility::Role::Image);
    m_imageView->setAccessibleName(localized(QStringLiteral("Source image")));
    m_imageView->setContentMode(ContentMode::ScaleAspectFit);
    m_imageView->setCornerRadius(16);
    m_imageView->setMinimumHeight(220);
    m_imageView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The picture and the prompt box share the free height 3 to 1, minimums allowing: of 800
    // between them, the picture gets about 600 and the box about 200.
    column->addWidget(m_imageView, 3);

    m_titleLabel = label(QStringLiteral("titleLabel"), FontFace::SemiBold, 18, UIColor::onSurface(), m_card);
    m_titleLabel->setText(generatingTitle());
    column->addWidget(m_titleLabel);

    m_errorTitleLabel = label(QStringLiteral("errorTitleLabel"), FontFace::SemiBold, 18, UIColor::error(), m_card);
    m_errorTitleLabel->setText(localized(QStringLiteral("Couldn't write a prompt")));
    column->addWidget(m_errorTitleLabel);
    m_errorBodyLabel = label(QStringLiteral("errorBodyLabel"), FontFace::Regular, 14, UIColor::onSurfaceVariant1(), m_card);
    m_errorBodyLabel->setTextFormat(Qt::PlainText);
    m_errorBodyLabel->setText(defaultFailureText());
    column->addWidget(m_errorBodyLabel);

    auto* container = new LayerView(m_card);
    container->setObjectName(QStringLiteral("promptContainerView"));
    container->layer().setCornerRadius(14);
    container->layer().setBorderWidth(1);
    m_promptContainerView = container;
    auto* inside = new QVBoxLayout(container);
    inside->setContentsMargins(8, 8, 8, 8);
    m_promptTextView = new TextView(container);
    m_promptTextView->setObjectName(QStringLiteral("promptTextView"));
    m_promptTextView->setAccessibleName(localized(QStringLiteral("Prompt")));
    m_promptTextView->setEditable(false);
    m_promptTextView->setFont(Typography::font(FontFace::Medium, 15));
    m_promptTextView->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_promptTextView->setMinimumHeight(90);
    // The frame around it is the container's.
    m_promptTextView->setFrameShape(QFrame::NoFrame);
    m_promptTextView->viewport()->setAutoFillBackground(false);
    m_promptTextView->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    // During the wait the box holds only the blinking cursor, so it takes no mouse input;
    // finishProcessing enables interaction once the prompt is in it.
    m_promptTextView->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    inside->addWidget(m_promptTextView);
    column->addWidget(container, 1);

    m_progressView = new PGProgressBar(m_card);
    m_progressView->setObjectName(QStringLiteral("progressView"));
    column->addWidget(m_progressView);

    auto* actions = new QWidget(m_card);
    actions->setObjectName(QStringLiteral("actionStack"));
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_copyBtn = new Button(actions);
    m_copyBtn->setObjectName(QStringLiteral("copyBtn"));
    m_copyBtn->setFixedSize(48, 48);
    m_copyBtn->setCornerRadius(24);
    m_copyBtn->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    m_copyBtn->setToolTip(tr("Copy"));
    m_copyBtn->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_copyBtn);
    m_useBtn = new Button(actions);
    m_useBtn->setObjectName(QStringLiteral("useBtn"));
    m_useBtn->setFont(Typography::font(FontFace::SemiBold, 16));
    m_useBtn->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_useBtn->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    m_useBtn->setCornerRadius(24);
    m_useBtn->setFixedHeight(48);
    m_useBtn->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_useBtn, 1);
    m_actionStack = actions;
    column->addWidget(actions);

    auto* copied = label(QStringLiteral("copySuccessLabel"), FontFace::Medium, 13, UIColor::onSurfaceVariant1(), m_card);
    copied->setText(localized(QStringLiteral("Prompt copied")));
    // Its place is kept while it is hidden: the note coming and going never moves the buttons.
    QSizePolicy keepsPlace = copied->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    copied->setSizePolicy(keepsPlace);
    m_copySuccessLabel = copied;
    column->addWidget(copied);

    outer->addWidget(m_card);
    setView(root);
}

void PGProcessingViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    LayerHost::of(view()).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    // What shows before the first state change.
    m_errorTitleLabel->hide();
    m_errorBodyLabel->hide();
    m_copySuccessLabel->hide();
    view()->installEventFilter(this);
    // Lets the root view hold the keyboard focus, so Escape can reach eventFilter when no child
    // has it.
    view()->setFocusPolicy(Qt::StrongFocus);
    connect(m_crossBtn, &Button::clicked, this, [this] { closeAction(); });
    connect(m_useBtn, &Button::clicked, this, [this] { use(); });
    connect(m_copyBtn, &Button::clicked, this, [this] { copyText(); });

    // Bound before anything is requested, so the listeners are in place even for a request that
    // fails during the call itself, as one without a use case does.
    bindViewModel();
    setLineSpacing(m_errorBodyLabel, 5);
    m_errorBodyLabel->setAlignment(Qt::AlignCenter);
    m_promptTextView->document()->setDocumentMargin(5);
    m_progressView->setProgress(0);
    m_actionStack->hide();
    // Started before the request because the error listener stops the timer it finds; one started
    // after an immediate failure would go on ticking behind the error text.
    startTimer();
    if (image) m_imageView->setImage(*image);
    if (isDemo) {
        // A demo sends no request: its prompt was set by the opener, and finishProcessing shows it
        // after the wait.
        MainQueue::asyncAfter(kDemoWait, this, [this] { finishProcessing(); });
    } else if (image) {
        viewModel().requestPrompt(*image);
    }
    applyColors();
}

void PGProcessingViewController::traitCollectionDidChange(const std::optional<TraitCollection>&) { applyColors(); }

void PGProcessingViewController::applyColors()
{
    if (auto* frame = qobject_cast<LayerView*>(m_promptContainerView))
        frame->layer().setBorderColor(UIColor::orNeutral(UIColor::outlineNonActive()));
    m_copyBtn->setImage(ImageAssets::named(QStringLiteral("copy")));
    // The tint below colours the icon only in template mode.
    m_copyBtn->setImageRenderingMode(ImageRenderingMode::Template);
    m_copyBtn->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
}

// Watches the root view only. The card is the root's child, so its geometry and the event's
// position share one coordinate system: a release at x 10 is left of the card, which starts at 20,
// and closes the screen, while one inside the card goes on to the base class.
bool PGProcessingViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewIfLoaded()) {
        // A tap on the bare background closes, as the close button does.
        if (event->type() == QEvent::MouseButtonRelease) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (!m_card->geometry().contains(at)) {
                closeAction();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            closeAction();
            return true;
        }
    }
    return ViewController::eventFilter(watched, event);
}

// Does not stop a timer already held in m_timer. Both callers come when none is running: the first
// load, and a retry, before which the error listener has invalidated the last one.
void PGProcessingViewController::startTimer()
{
    m_timer = RepeatingTimer::scheduledTimer(kTick, true, this, [this] {
        // The tick is queued rather than run in place, so one queued just before invalidate() can
        // still arrive after it.
        MainQueue::async(this, [this] { fireTimer(); });
    });
}

bool PGProcessingViewController::isTimerRunning() const { return m_timer && m_timer->isValid(); }

// An absent value is the model's starting state and not an outcome, so both listeners pass over
// it. A prompt is copied into this screen's own prompt first, since finishProcessing displays that
// copy and use() pastes it.
void PGProcessingViewController::bindViewModel()
{
    GeneratePromptViewModel& model = viewModel();
    m_cancellables.push_back(model.prompt.sink([this](const std::optional<QString>& text) {
        if (!text) return;
        prompt = *text;
        finishProcessing();
    }));
    m_cancellables.push_back(model.error.sink([this](const std::optional<QString>& failure) {
        if (!failure) return;
        if (m_timer) m_timer->invalidate();
        m_progressView->setProgress(1.0f);
        // There is no text to copy after a failure; finishProcessing shows the button again once a
        // retry succeeds.
        m_copyBtn->hide();
        m_useBtn->setTitle(retryTitle());
        m_actionStack->show();
        m_promptTextView->setText(kCursor);
        m_progressView->setProgressTintColor(UIColor::orNeutral(UIColor::error()));
        // The failure's own words are not shown: the heading and text stay the screen's own, but
        // for what the settings file is to be named for.
        const std::optional<OrnivelError>& why = viewModel().failure();
        // Only a settings fault brings its own wording. Any other failure, or a settings fault
        // without a message, gets defaultFailureText below.
        const auto said = why && why->isSettingsFault() ? FailureDialog::of(*why) : std::nullopt;
        // Set as plain text, then spaced again: an address or a path is never markup.
        m_errorBodyLabel->setTextFormat(Qt::PlainText);
        m_errorBodyLabel->setText(said && said->message ? *said->message : defaultFailureText());
        setLineSpacing(m_errorBodyLabel, 5);
        showErrorState();
    }));
}

// One tick swaps the cursor for an empty text or back, and moves the bar.
void PGProcessingViewController::fireTimer()
{
    m_promptTextView->setText(m_promptTextView->toPlainText() == kCursor ? QString() : kCursor);
    const float value = m_progressView->progress();
    // Steps of 0.08 take about ten ticks from 0 to 0.8, and there the bar waits, since the real
    // end is unknown. No step starts at 0.8 or above, so the ticks alone keep it below 0.88; the
    // jump to 1 comes with the outcome.
    if (value < 0.8f) m_progressView->setProgress(value + 0.08f);
}

// Reached from the demo wait and from a published prompt. The timer stops first, and the half
// second before the text is set leaves room for a tick already queued, which would otherwise
// overwrite the prompt with a cursor or nothing.
void PGProcessingViewController::finishProcessing()
{
    if (m_timer) m_timer->invalidate();
    MainQueue::asyncAfter(0.5, this, [this] {
        m_titleLabel->setText(generatingTitle());
        // The heading still shows what it did while waiting; a screen reader is told what is there.
        m_titleLabel->setAccessibleName(localized(QStringLiteral("Prompt")));
        m_copyBtn->show();
        m_useBtn->setTitle(pasteTitle());
        // Read when the delay is over, not when it began; an absent prompt shows as empty text.
        m_promptTextView->setText(prompt.value_or(QString()));
        m_actionStack->show();
        m_progressView->setProgress(1.0f);
        UserInteraction::setEnabled(m_promptTextView, true);
        m_crossBtn->show();
        // The prompt has come: a screen reader reads it, wherever its focus is.
        Accessibility::announceText(view(), m_promptTextView->toPlainText());
    });
}

// Swaps the prompt box and heading for the error texts. The bar, the buttons and the timer are not
// touched here: the error listener sets them before this call.
void PGProcessingViewController::showErrorState()
{
    m_promptContainerView->hide();
    m_titleLabel->hide();
    m_errorBodyLabel->show();
    m_errorTitleLabel->show();
    m_crossBtn->show();
}

// The reverse of showErrorState, except that the close button is hidden for the retry;
// finishProcessing or showErrorState shows it again when the retry ends.
void PGProcessingViewController::showProcessingState()
{
    m_promptContainerView->show();
    m_titleLabel->show();
    m_errorBodyLabel->hide();
    m_errorTitleLabel->hide();
    m_crossBtn->hide();
}

// Pastes when the button carries the paste title, otherwise starts over with the same picture.
// Setting that title anywhere else would therefore change what a click does.
void PGProcessingViewController::use()
{
    if (m_useBtn->currentTitle() == pasteTitle()) {
        // The dismissal may be the end of this screen: what the receiver needs is taken first.
        const QString text = prompt.value_or(QString());
        const WeakDelegate<pgDelegate> receiver = m_delegate;
        dismiss(true);
        // The weak copy is looked up after the dismissal, so a receiver that has gone by then is
        // skipped.
        if (pgDelegate* host = receiver.get()) host->pastePrompt(text);
        return;
    }
    showProcessingState();
    // The error listener left the bar in the error colour and full, so both are put back before
    // the timer moves it again.
    m_progressView->setProgressTintColor(UIColor::orNeutral(UIColor::primary()));
    m_progressView->setProgress(0);
    m_actionStack->hide();
    startTimer();
    m_titleLabel->setText(generatingTitle());
    m_titleLabel->setAccessibleName(QString());
    if (image) viewModel().requestPrompt(*image);
}

// Copies what the text view shows. The confirmation label is held by a guarded pointer, because
// the delayed steps below may run after the screen and its widgets are gone.
void PGProcessingViewController::copyText()
{
    Pasteboard::shared()->setString(m_promptTextView->toPlainText());
    QPointer<QWidget> confirmation = m_copySuccessLabel;
    MainQueue::async(this, [confirmation] {
        if (!confirmation) return;
        confirmation->show();
        // The note stays for two seconds before it starts to fade.
        MainQueue::asyncAfter(2.0, confirmation, [confirmation] {
            ViewAnimations::fadeOut(confirmation, 0.5, 1.0, [confirmation](bool) {
                if (!confirmation) return;
                // Hidden first, then made opaque again: the other way round, the faded note could
                // flash back, and without the reset the next copy would show a transparent one.
                confirmation->hide();
                ViewAlpha::setAlpha(confirmation, 1.0);
            });
        });
    });
}

} // namespace ornivel
