/*
 * Builds and runs the rating sheet: it gathers a thumb, a reason or free text into the view model,
 * uploads that and dismisses itself after a successful upload. loadView makes the widgets;
 * viewDidLoad then fills the model from the opener's properties and wires the signals, so
 * setupViews can rely on the widgets. The thumbs-up tap and the Submit button both end in send(),
 * and the outcome comes back through the model's success value to uploadFinished. The flags
 * m_sending, m_delivered, m_delayPassed and m_closing decide which taps count and when closeIfDone
 * may dismiss; finishFeedback then informs the delegate.
 */
#include "features/roads/onboarding/help/FeedbackViewController.h"

#include "features/roads/onboarding/help/HelpLinks.h"
#include "features/roads/onboarding/help/HelpSheetStyle.h"
#include "features/roads/onboarding/help/PresenterLookup.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/services/MailtoLink.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/views/TextView.h"
#include "platform/settings/Settings.h"
#include "ui/controls/checkBoxView.h"
#include "ui/dialogs/FailureDialog.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace ornivel {

namespace {

// The "Localizable" keys of the three reasons; the second reports unsuitable content.
const char* const kOptionOne = "The picture does not match my prompt";
const char* const kOptionTwo = "The picture is offensive or inappropriate";
// Serves as a label only: when this box is chosen, the typed text becomes the feedback text
// instead.
const char* const kOptionThree = "Other";

Button* makeThumb(const char* objectName, const char* image, QWidget* parent)
{
    auto* button = new Button(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setImage(ImageAssets::named(QString::fromLatin1(image)));
    // Template rendering lets the tint decide the icon's colour, which tUpAction and tDownAction
    // change to show the chosen thumb.
    button->setImageRenderingMode(ImageRenderingMode::Template);
    button->setTintColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    button->setBorder(1, UIColor::orNeutral(UIColor::outlineNonActive()));
    // A radius of half the 64 side makes a circle, and the insets leave 64 - 2 * 18 = 28 for the
    // icon.
    button->setCornerRadius(32);
    button->setContentInsets(QMargins(18, 18, 18, 18));
    button->setFixedSize(64, 64);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Gives null when there is no shared container. The sheet still opens then, but submitFeedback
// returns false and the user sees the failure line.
std::shared_ptr<SubmitArtFeedbackProtocol> resolvedSubmit()
{
    Container* container = SharedContainer::tryGet();
    return container ? container->require<SubmitArtFeedbackProtocol>() : nullptr;
}

} // namespace

// The view model has to be owned by a shared_ptr, because its upload callback holds it through
// weak_from_this().
FeedbackViewController::FeedbackViewController(std::shared_ptr<SubmitArtFeedbackProtocol> submitArtFeedback)
    : ViewController(QStringLiteral("FeedbackViewController"))
    , m_viewModel(std::make_shared<FeedbackViewModel>(submitArtFeedback ? std::move(submitArtFeedback) : resolvedSubmit()))
{
}

void FeedbackViewController::loadView()
{
    auto* root = new LayerView;
    // Black at 140 of 255, about 55 percent, dims what lies behind the card.
    root->layer().setBackgroundColor(Color(QColor(0, 0, 0, 140)));
    auto* card = new LayerView(root);
    card->setObjectName(QStringLiteral("feedbackCard"));
    card->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    card->layer().setCornerRadius(24);

    auto* title = new Label(localized(QStringLiteral("How was this picture?")), card);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setFont(Typography::font(FontFace::Bold, 20));
    title->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    Button* close = HelpSheetStyle::makeCloseButton(card, QStringLiteral("closeButton"));
    connect(close, &Button::clicked, this, &FeedbackViewController::closeAction);
    auto* header = new QHBoxLayout;
    header->addWidget(title, 1);
    header->addWidget(close);

    m_thumbActionStack = new StackView(StackView::Axis::Horizontal, card);
    m_thumbActionStack->setObjectName(QStringLiteral("thumbActionStack"));
    m_thumbActionStack->setSpacing(32);
    m_tUpBtn = makeThumb("tUpBtn", "thumbsUpIcon", m_thumbActionStack);
    m_tDownBtn = makeThumb("tDownBtn", "thumbsDownIcon", m_thumbActionStack);
    m_tUpBtn->setToolTip(localized(QStringLiteral("Good")));
    m_tDownBtn->setToolTip(localized(QStringLiteral("Bad")));
    m_thumbActionStack->addArrangedSubview(m_tUpBtn);
    m_thumbActionStack->addArrangedSubview(m_tDownBtn);
    connect(m_tUpBtn, &Button::clicked, this, &FeedbackViewController::tUpAction);
    connect(m_tDownBtn, &Button::clicked, this, &FeedbackViewController::tDownAction);

    m_checkBoxActionStack = new StackView(StackView::Axis::Vertical, card);
    m_checkBoxActionStack->setObjectName(QStringLiteral("checkBoxActionStack"));
    m_checkBoxActionStack->setSpacing(10);
    m_optOne = new checkBoxView(m_checkBoxActionStack);
    m_optOne->setObjectName(QStringLiteral("optOne"));
    m_optOne->setLocalizedText(QString::fromLatin1(kOptionOne));
    m_optTwo = new checkBoxView(m_checkBoxActionStack);
    m_optTwo->setObjectName(QStringLiteral("optTwo"));
    m_optTwo->setLocalizedText(QString::fromLatin1(kOptionTwo));
    m_optThree = new checkBoxView(m_checkBoxActionStack);
    m_optThree->setObjectName(QStringLiteral("optThree"));
    m_optThree->setLocalizedText(QString::fromLatin1(kOptionThree));

    auto* inputCard = new LayerView(m_checkBoxActionStack);
    inputCard->setObjectName(QStringLiteral("OthersInputView"));
    inputCard->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
    inputCard->layer().setCornerRadius(12);
    m_othersInputView = inputCard;
    m_feedbackTextView = new TextView(m_othersInputView);
    m_feedbackTextView->setObjectName(QStringLiteral("feedbackTextView"));
    m_feedbackTextView->setPlaceholderText(localized(QStringLiteral("Tell us what went wrong")));
    m_feedbackTextView->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_feedbackTextView->setPlaceholderColor(UIColor::orNeutral(UIColor::onSurfaceVariant2()));
    m_feedbackTextView->setFont(Typography::font(FontFace::Regular, 15));
    m_feedbackTextView->setFixedHeight(96);
    m_feedbackTextView->setFrameShape(QFrame::NoFrame);
    // The card behind shows through, in light and dark.
    m_feedbackTextView->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    m_feedbackTextView->viewport()->setAutoFillBackground(false);
    auto* inputPin = new QVBoxLayout(m_othersInputView);
    inputPin->setContentsMargins(2, 0, 2, 0);
    inputPin->addWidget(m_feedbackTextView);

    m_emailBtn = new Button(localized(QStringLiteral("Email us instead")), m_checkBoxActionStack);
    m_emailBtn->setObjectName(QStringLiteral("emailBtn"));
    m_emailBtn->setFont(Typography::font(FontFace::Medium, 14));
    m_emailBtn->setTitleColor(UIColor::orNeutral(UIColor::primary()));
    m_emailBtn->setCursor(Qt::PointingHandCursor);
    connect(m_emailBtn, &Button::clicked, this, &FeedbackViewController::sendMail);

    m_submitBtn = new Button(localized(QStringLiteral("Submit")), m_checkBoxActionStack);
    m_submitBtn->setObjectName(QStringLiteral("submitBtn"));
    m_submitBtn->setFont(Typography::font(FontFace::SemiBold, 16));
    m_submitBtn->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_submitBtn->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    m_submitBtn->setCornerRadius(22);
    m_submitBtn->setFixedHeight(44);
    m_submitBtn->setCursor(Qt::PointingHandCursor);
    connect(m_submitBtn, &Button::clicked, this, &FeedbackViewController::submitButton);

    // The order here is the order from top to bottom. The casts bring the different widget types
    // to the one type a braced list needs.
    for (QWidget* item : {static_cast<QWidget*>(m_optOne), static_cast<QWidget*>(m_optTwo), static_cast<QWidget*>(m_optThree),
                          m_othersInputView.data(), static_cast<QWidget*>(m_emailBtn), static_cast<QWidget*>(m_submitBtn)})
        m_checkBoxActionStack->addArrangedSubview(item);
    // The sheet starts with the thumbs alone. tDownAction reveals this stack, and didTapCheckBox
    // reveals the input and the email button inside it when the third reason is chosen.
    m_checkBoxActionStack->setHidden(true);
    m_othersInputView->setHidden(true);
    m_emailBtn->setHidden(true);

    m_errorLabel = new Label(card);
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->setFont(Typography::font(FontFace::Medium, 14));
    m_errorLabel->setTextColor(UIColor::orNeutral(UIColor::error()));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setHidden(true);

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 20, 24, 40);
    column->setSpacing(18);
    column->addLayout(header);
    column->addWidget(m_thumbActionStack, 0, Qt::AlignHCenter);
    column->addWidget(m_checkBoxActionStack);
    column->addWidget(m_errorLabel);

    auto* place = new QVBoxLayout(root);
    place->setContentsMargins(0, 0, 0, 0);
    // The stretch takes all spare height above the card, which keeps the card at the bottom edge.
    place->addStretch(1);
    place->addWidget(card);
    setView(root);
}

// The opener's properties are read once, here, so they must be set before the view loads; a later
// change does not reach the model.
void FeedbackViewController::viewDidLoad()
{
    applyOpenerProperties();
    setupViews();
}

// A property that was never set reads as an invalid QVariant and leaves the model's value alone.
// One that is set but cannot be converted to a number is stored as 0, since toULongLong and
// toLongLong return 0 on failure.
void FeedbackViewController::applyOpenerProperties()
{
    FeedbackViewModel& model = *m_viewModel;
    if (const QVariant prompt = property("prompt"); prompt.isValid()) model.setPrompt(prompt.toString());
    if (const QVariant feature = property("feature"); feature.isValid())
        model.setFeature(fromRawValue<feedbackFeature>(feature.toString()));
    if (const QVariant seed = property("seed"); seed.isValid()) model.setSeed(seed.toULongLong());
    if (const QVariant style = property("styleID"); style.isValid()) model.setStyleID(style.toLongLong());
    if (const QVariant steps = property("stepScale"); steps.isValid()) model.setStepScale(steps.toLongLong());
    if (const QVariant cfg = property("cfgScale"); cfg.isValid()) model.setCfgScale(cfg.toLongLong());
    if (const QVariant image = property("image"); image.isValid() && image.canConvert<Image>()) model.image = image.value<Image>();
}

// Submit is disabled first because no reason is chosen yet. The boxes report to didTapCheckBox
// through the delegate set here, and m_optionArray is what makes them exclusive there.
void FeedbackViewController::setupViews()
{
    setSubmitEnabled(false);
    bindViewModel();
    setupOtherOptionTitle();
    m_feedbackTextView->document()->setDocumentMargin(12);
    m_optionArray = {m_optOne, m_optTwo, m_optThree};
    for (checkBoxView* option : m_optionArray) option->setDelegate(this);
    connect(m_feedbackTextView, &TextView::textDidChange, this, &FeedbackViewController::textViewDidChange);
    m_feedbackTextView->installEventFilter(this);
}

void FeedbackViewController::bindViewModel()
{
    m_cancellables.push_back(m_viewModel->success.sink([this](const std::optional<bool>& outcome) {
        // An empty value means there is no outcome to handle. It also covers the reset below,
        // should that be published to this same sink.
        if (!outcome) return;
        const bool delivered = *outcome;
        // The outcome is copied and cleared before it is handled, so that it is consumed once and
        // a second attempt starts without the result of the first.
        m_viewModel->success = std::nullopt;
        uploadFinished(delivered);
    }));
}

void FeedbackViewController::setupOtherOptionTitle()
{
    Label* label = m_optThree->titleLabel();
    const QFont font = label->font();
    const QString family = font.family().toHtmlEscaped();
    label->setTextFormat(Qt::RichText);
    // The label is rich text, so the font family and both translations are escaped. Passing all
    // three to one arg() call replaces them in a single pass, so a "%1" inside a translation would
    // stay as it is.
    label->setText(QStringLiteral("<span style=\"font-family:'%1'; font-size:18px\">%2</span>"
                                  "<span style=\"font-family:'%1'; font-size:16px\">%3</span>")
                       .arg(family, localized(QStringLiteral("Other")).toHtmlEscaped(),
                            localized(QStringLiteral(" (Type your message)")).toHtmlEscaped()));
}

// A request to enable is overruled while an upload runs. Typing during an upload therefore calls
// this with true and the button still stays disabled and dimmed to kDisabledAlpha.
void FeedbackViewController::setSubmitEnabled(bool enabled)
{
    const bool on = enabled && !m_sending;
    m_submitBtn->setEnabled(on);
    ViewAlpha::setAlpha(m_submitBtn, on ? 1.0 : kDisabledAlpha);
}

void FeedbackViewController::setSending(bool sending)
{
    m_sending = sending;
    m_tUpBtn->setEnabled(!sending);
    m_tDownBtn->setEnabled(!sending);
    // Only a new attempt removes the old error; when sending ends, uploadFinished decides what the
    // label shows.
    if (sending) m_errorLabel->setHidden(true);
}

void FeedbackViewController::tUpAction()
{
    if (m_sending || m_closing) return;
    m_viewModel->setFeedbackType(feedbackType::GOOD);
    // A good rating carries no reason, so a text left by an earlier thumbs down is dropped before
    // sending.
    m_viewModel->setFeedbackText(std::nullopt);
    m_tDownBtn->setTintColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_tDownBtn->setBackgroundColor(Color(Qt::transparent));
    m_tUpBtn->setTintColor(UIColor::orNeutral(UIColor::onSuccessContainer()));
    m_tUpBtn->setBackgroundColor(UIColor::orNeutral(UIColor::successContainer()));
    send();
}

// Records a bad rating but sends nothing: the reasons appear after kCloseDelay, long enough to see
// the thumb change colour. The first reason stands in as the text, while Submit waits for a box to
// be tapped.
void FeedbackViewController::tDownAction()
{
    if (m_sending || m_closing) return;
    m_viewModel->setFeedbackType(feedbackType::BAD);
    m_viewModel->setFeedbackText(m_optOne->localizedText());
    m_tUpBtn->setTintColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_tUpBtn->setBackgroundColor(Color(Qt::transparent));
    m_tDownBtn->setTintColor(UIColor::orNeutral(UIColor::error()));
    m_tDownBtn->setBackgroundColor(UIColor::orNeutral(UIColor::errorContainer()));
    MainQueue::asyncAfter(kCloseDelay, this, [this] {
        m_thumbActionStack->setHidden(true);
        m_checkBoxActionStack->setHidden(false);
    });
}

void FeedbackViewController::didTapCheckBox(checkBoxView* view)
{
    if (m_sending || m_closing) return;
    // Clearing every box before selecting the tapped one makes them act as radio buttons, and
    // tapping the selected box again leaves it selected.
    for (checkBoxView* option : m_optionArray) option->setIsSelected(false);
    if (view) view->setIsSelected(true);
    if (view == m_optOne || view == m_optTwo) {
        m_emailBtn->setHidden(true);
        m_othersInputView->setHidden(true);
        m_viewModel->setFeedbackText(view->localizedText());
        setSubmitEnabled(true);
    } else if (view == m_optThree) {
        m_emailBtn->setHidden(false);
        m_othersInputView->setHidden(false);
        // Text typed earlier is still in the field. After typing "blurry", choosing the first
        // reason and coming back, "blurry" is the feedback text again and Submit is enabled at
        // once.
        const QString text = m_feedbackTextView->text();
        m_viewModel->setFeedbackText(text);
        setSubmitEnabled(!text.isEmpty());
    }
}

void FeedbackViewController::textViewDidChange()
{
    const QString text = m_feedbackTextView->text();
    m_viewModel->setFeedbackText(text);
    // Only an empty field disables Submit; the text is not trimmed, so a single space counts as a
    // message.
    setSubmitEnabled(!text.isEmpty());
}

bool FeedbackViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Return ends the typing instead of adding a line.
    if (watched == m_feedbackTextView && event->type() == QEvent::KeyPress) {
        // Modifiers are not looked at, so Shift with Return also ends the typing. Returning true
        // stops the key before the text view can insert a line.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_feedbackTextView->clearFocus();
            return true;
        }
    }
    return ViewController::eventFilter(watched, event);
}

void FeedbackViewController::submitButton()
{
    // The method is public and virtual, so it checks the button's state itself and does not count
    // on being reached by a click.
    if (m_sending || m_closing || !m_submitBtn->isEnabled()) return;
    send();
}

void FeedbackViewController::send()
{
    // Both flags are cleared before submitFeedback, because a use case that answered at once would
    // reach uploadFinished during that call, and clearing them later would lose the delivery.
    m_delivered = false;
    m_delayPassed = false;
    setSending(true);
    setSubmitEnabled(false);
    if (!m_viewModel->submitFeedback()) {
        // False means that nothing was started and no outcome will arrive, so the failure is
        // reported from here.
        uploadFinished(false);
        return;
    }
    // Closing needs the delay as well as the delivery. If the first upload succeeds after 0.2 s
    // the sheet closes at 0.5 s; if it takes 2 s, the sheet closes at 2 s.
    MainQueue::asyncAfter(kCloseDelay, this, [this] {
        m_delayPassed = true;
        closeIfDone();
    });
}

void FeedbackViewController::uploadFinished(bool delivered)
{
    // An outcome counts only while an attempt is open. After a delivery m_sending stays true,
    // which keeps the thumbs and Submit blocked until the sheet is gone.
    if (!m_sending) return;
    if (delivered) {
        m_delivered = true;
        closeIfDone();
        return;
    }
    // This must come before setSubmitEnabled below, which refuses to enable the button while
    // m_sending is true.
    setSending(false);
    // What the settings file is to be named for is said as it is; anything else in the sheet's words.
    const std::optional<OrnivelError>& why = m_viewModel->failure();
    const auto said = why && why->isSettingsFault() ? FailureDialog::of(*why) : std::nullopt;
    m_errorLabel->setText(said && said->message ? *said->message
                                                : localized(QStringLiteral("Your feedback could not be sent. Please try again.")));
    m_errorLabel->setHidden(false);
    // Submit returns only for a complete choice. After a failed thumbs up no box is selected, so
    // it stays disabled and the user retries with the thumb, which setSending has enabled again.
    const bool optionChosen = std::any_of(m_optionArray.begin(), m_optionArray.end(), [](checkBoxView* option) { return option->isSelected(); });
    const bool needsText = m_optThree->isSelected() && m_feedbackTextView->text().isEmpty();
    setSubmitEnabled(optionChosen && !needsText);
}

// Called from both the delivery and the timer, in whichever order they come; the later one gets
// past the check, and m_closing stops a second dismissal.
void FeedbackViewController::closeIfDone()
{
    if (!m_delivered || !m_delayPassed || m_closing) return;
    m_closing = true;
    FeedbackDelegate* target = m_delegate.get();
    // A presenter found here is stored in m_delegate, because finishFeedback reads only that
    // member once the dismissal is done.
    if (!target) target = findPresenterAdopting<FeedbackDelegate>(presentingViewController());
    if (target && !m_delegate) m_delegate.reset(target);
    // The completion holds a strong reference, so the controller is still alive when
    // finishFeedback runs, even if the dismissal released the other owners.
    std::shared_ptr<ViewController> keep = sharedFromThis();
    dismiss(true, [keep] { static_cast<FeedbackViewController*>(keep.get())->finishFeedback(); });
}

// Tells the delegate in a fixed order: the second reason first, if chosen, then the end of the
// feedback, then the call that carries both. The reason is recognised by its localized text, and
// after a thumbs up there is no text, so it counts as not chosen.
void FeedbackViewController::finishFeedback()
{
    const std::optional<QString> text = m_viewModel->feedbackText();
    const bool secondChosen = text && *text == m_optTwo->localizedText();
    FeedbackDelegate* target = m_delegate.get();
    if (!target) return;
    if (secondChosen) target->didChooseSecondOption();
    target->didFinishFeedback();
    target->feedbackViewController(*this, secondChosen);
}

// Leaves without a completion, so this path does not itself call finishFeedback.
void FeedbackViewController::closeAction()
{
    dismiss(true);
}

// Returns true even when the sheet is already on its way out and nothing is done, so a repeated
// key press does not start another dismissal.
bool FeedbackViewController::handleBackKey()
{
    if (!m_closing && !isBeingDismissed()) closeAction();
    return true;
}

// Opens a mail draft with the address from the settings. The sheet stays open, and the rating and
// typed text are not put into the draft.
void FeedbackViewController::sendMail()
{
    MailDraft draft;
    draft.to = QStringList{Settings::shared().supportEmail};
    draft.subject = QStringLiteral("Ornivel Feedback!");
    HelpLinks::open(MailtoLink::make(draft).toString(QUrl::FullyEncoded));
}

void FeedbackViewController::viewWillDisappear(bool)
{
    // Dropping the subscription means that an upload finishing after this no longer reaches
    // uploadFinished. The sheet's own closing does not need it, as finishFeedback runs from the
    // dismissal's completion.
    m_cancellables.clear();
}

Label* FeedbackViewController::errorLabel() const
{
    return m_errorLabel;
}

Button* FeedbackViewController::submitBtn() const
{
    return m_submitBtn;
}

Button* FeedbackViewController::emailBtn() const
{
    return m_emailBtn;
}

Button* FeedbackViewController::tUpBtn() const
{
    return m_tUpBtn;
}

Button* FeedbackViewController::tDownBtn() const
{
    return m_tDownBtn;
}

} // namespace ornivel
