/*
 * Runs a half-height sheet where the user writes a prompt and hands it to whoever opened the
 * sheet. requestObject is the one shared state: makeSheet fills it, viewWillAppear shows its
 * prompt, the prompt view's callbacks write edits back into it, and generateAction passes it to
 * the delegate. The widgets exist only after loadView, and setUpViews then connects the prompt
 * view to this controller. The generate button follows the prompt throughout: enabled with text,
 * disabled without.
 */
#include "features/roads/face/swap/FaceSwapArtGenerationViewController.h"

#include "features/roads/face/swap/ToolsArtGenAdvanceSettingViewController.h"
#include "features/blocks/prompt/ExplicitWordFilter.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/input/UserInteraction.h"
#include "ui/controls/CloseIconButton.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

namespace {
// The 40-pixel side less 8 of inset at both edges leaves 24 for the icon. Template rendering makes
// the icon take the tint colour instead of its own.
Button* iconButton(const QString& name, const QString& asset, QWidget* parent)
{
    auto* button = new Button(parent);
    button->setObjectName(name);
    button->setImage(ImageAssets::named(asset));
    button->setImageRenderingMode(ImageRenderingMode::Template);
    button->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    button->setContentInsets(QMargins(8, 8, 8, 8));
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

std::shared_ptr<FaceSwapArtGenerationViewController> FaceSwapArtGenerationViewController::makeSheet(
    FaceSwapArtGenerationVCProtocol* delegate, const std::optional<TextToImageDetail>& detail)
{
    auto sheet = std::make_shared<FaceSwapArtGenerationViewController>();
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    // The presentation controller can be null, and the sheet is then returned without these
    // settings. Medium is the only detent offered, so there is no second height to drag to and no
    // grabber is shown.
    if (SheetPresentationController* presentation = sheet->sheetPresentationController()) {
        presentation->setDetents({SheetDetent::medium()});
        presentation->setPrefersGrabberVisible(false);
    }
    sheet->delegate.reset(delegate);
    // The sheet works on its own copy, so edits do not reach the caller's detail before generate
    // is pressed. Without a detail, the value the constructor took from TextToImageDetail::init()
    // stays.
    if (detail) sheet->requestObject = *detail;
    return sheet;
}

FaceSwapArtGenerationViewController::FaceSwapArtGenerationViewController()
    : ViewController(kNibName)
    , requestObject(TextToImageDetail::init())
{
}

void FaceSwapArtGenerationViewController::loadView()
{
    auto* root = new LayerView;
    root->setObjectName(QStringLiteral("faceSwapArtGenerationView"));
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* top = new QHBoxLayout;
    auto* heading = new Label(localized(QStringLiteral("Target picture")), root);
    heading->setObjectName(QStringLiteral("headingLabel"));
    heading->setFont(Typography::font(FontFace::SemiBold, 18));
    heading->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    top->addWidget(heading, 1);

    // This view and m_activeActionView share the right end of the top row, pushed there by the
    // heading's stretch. One is visible at a time, and promptEditingDidChange swaps them.
    m_inactiveActionView = new QWidget(root);
    m_inactiveActionView->setObjectName(QStringLiteral("inactiveActionView"));
    auto* idle = new QHBoxLayout(m_inactiveActionView);
    idle->setContentsMargins(0, 0, 0, 0);
    m_advanceSettingButton = iconButton(QStringLiteral("advanceSettingButton"), QStringLiteral("advancedSettings"), m_inactiveActionView);
    m_advanceSettingButton->setToolTip(localized(QStringLiteral("Advanced settings")));
    idle->addWidget(m_advanceSettingButton);
    m_dismissButton = new CloseIconButton(m_inactiveActionView, {.icon = QStringLiteral("cross"), .side = 40});
    m_dismissButton->setObjectName(QStringLiteral("dismissButton"));
    m_dismissButton->setContentInsets(QMargins(8, 8, 8, 8));
    idle->addWidget(m_dismissButton);
    top->addWidget(m_inactiveActionView);

    m_activeActionView = new QWidget(root);
    m_activeActionView->setObjectName(QStringLiteral("activeActionView"));
    auto* active = new QHBoxLayout(m_activeActionView);
    active->setContentsMargins(0, 0, 0, 0);
    auto* done = new Button(localized(QStringLiteral("Done")), m_activeActionView);
    done->setObjectName(QStringLiteral("dismissKeyboardButton"));
    done->setFont(Typography::font(FontFace::SemiBold, 15));
    done->setTitleColor(UIColor::orNeutral(UIColor::primary()));
    done->setCursor(Qt::PointingHandCursor);
    connect(done, &Button::clicked, this, &FaceSwapArtGenerationViewController::dismissKeyboardAction);
    active->addWidget(done);
    // The sheet opens with nobody typing, so Done starts hidden, matching what
    // promptEditingDidChange(false) would set.
    m_activeActionView->hide();
    top->addWidget(m_activeActionView);
    column->addLayout(top);

    m_promptView = new PromptCustomTextView(root);
    m_promptView->setObjectName(QStringLiteral("promptView"));
    column->addWidget(m_promptView);
    // Takes up the spare height, which keeps the prompt at the top and the generate button at the
    // bottom.
    column->addStretch(1);

    // The button takes the taps; the shared action view inside it only draws.
    m_generateBtn = new Button(root);
    m_generateBtn->setObjectName(QStringLiteral("generateBtn"));
    m_generateBtn->setFixedHeight(int(GenerateButtonView::kHeight));
    m_generateBtn->setCursor(Qt::PointingHandCursor);
    auto* pin = new QGridLayout(m_generateBtn);
    pin->setContentsMargins(0, 0, 0, 0);
    m_generateButtonView = new GenerateButtonView(m_generateBtn);
    m_generateButtonView->setObjectName(QStringLiteral("generateButtonView"));
    // Qt gives a mouse press to the topmost child first. This attribute lets it fall through to
    // m_generateBtn, without which generateAction would not get the clicks on the drawn area.
    m_generateButtonView->setAttribute(Qt::WA_TransparentForMouseEvents);
    pin->addWidget(m_generateButtonView, 0, 0);
    column->addWidget(m_generateBtn);

    connect(m_generateBtn, &Button::clicked, this, &FaceSwapArtGenerationViewController::generateAction);
    connect(m_advanceSettingButton, &Button::clicked, this, &FaceSwapArtGenerationViewController::openAdvanceSettingAction);
    connect(m_dismissButton, &Button::clicked, this, &FaceSwapArtGenerationViewController::dismissAction);
    setView(root);
}

void FaceSwapArtGenerationViewController::viewDidLoad()
{
    setUpViews();
}

void FaceSwapArtGenerationViewController::setUpViews()
{
    m_generateButtonView->setButtonType(GenerateButtonView::ButtonType::generate);
    m_generateButtonView->configureForButtonType();
    // Set before viewWillAppear fills in the prompt, so the callbacks have a receiver from the
    // first text on.
    m_promptView->delegate = this;
    m_promptView->setIsMimialMode(true);
}

void FaceSwapArtGenerationViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Refilled at each appearance from requestObject, not from what the view last held. The button
    // is then set from the same prompt, without counting on setPrompt to report a change.
    m_promptView->setPrompt(requestObject.prompt);
    setGenerateEnabled(!requestObject.prompt.isEmpty());
}

// The widget pointers are filled in loadView, so these accessors ask for view() first and read the
// pointer after. The other methods use the pointers directly and need the view loaded.
Button* FaceSwapArtGenerationViewController::generateBtn() { view(); return m_generateBtn; }
GenerateButtonView* FaceSwapArtGenerationViewController::generateButtonView() { view(); return m_generateButtonView; }
PromptCustomTextView* FaceSwapArtGenerationViewController::promptView() { view(); return m_promptView; }
QWidget* FaceSwapArtGenerationViewController::inactiveActionView() { view(); return m_inactiveActionView; }
QWidget* FaceSwapArtGenerationViewController::activeActionView() { view(); return m_activeActionView; }
Button* FaceSwapArtGenerationViewController::advanceSettingButton() { view(); return m_advanceSettingButton; }
Button* FaceSwapArtGenerationViewController::dismissButton() { view(); return m_dismissButton; }

// Input, the widget's own enabled flag and the opacity change together, so the button cannot look
// ready while refusing clicks. Change its state through here, not piecemeal.
void FaceSwapArtGenerationViewController::setGenerateEnabled(bool enabled)
{
    UserInteraction::setEnabled(m_generateBtn, enabled);
    m_generateBtn->setEnabled(enabled);
    ViewAlpha::setAlpha(m_generateBtn, enabled ? 1.0 : kDisabledAlpha);
}

// Called when the text changes or is cleared, so the explicit mark does not outlive the text it
// was set for. The next press of generate checks the new text afresh.
void FaceSwapArtGenerationViewController::leaveExplicitState()
{
    // Showing the badge also refreshes the border.
    m_promptView->setIsNsfw(false);
}

void FaceSwapArtGenerationViewController::promptTextDidChange(const QString& text)
{
    leaveExplicitState();
    requestObject.prompt = text;
    // Only the length counts: a single character enables the button, and deleting it disables it
    // again.
    setGenerateEnabled(!text.isEmpty());
}

void FaceSwapArtGenerationViewController::promptTextCleared()
{
    leaveExplicitState();
    requestObject.prompt.clear();
    // An empty prompt is never handed over.
    setGenerateEnabled(false);
}

// While the user types, Done stands in for the settings and close buttons, which return when
// editing ends.
void FaceSwapArtGenerationViewController::promptEditingDidChange(bool isEditing)
{
    m_activeActionView->setVisible(isEditing);
    m_inactiveActionView->setVisible(!isEditing);
}

void FaceSwapArtGenerationViewController::generateAction()
{
    // Guards calls that do not come through the button, which is already disabled for an empty
    // prompt.
    if (requestObject.prompt.isEmpty()) return;
    const ExplicitWordMatch match = ExplicitWordFilter::checkPrompt(requestObject.prompt);
    // A refused prompt leaves the sheet open with the found words marked. The lock is not taken
    // yet, so the user can edit and press again at once.
    if (match.found) {
        m_promptView->markBannedWords(match.words);
        return;
    }
    // The sheet hands one job over per press; it goes as it does, and a sheet shown again is a new one.
    auto* owner = delegate.get();
    // The owner is tested first, so a press with no owner does not use up the lock. Of two quick
    // presses, the first takes it and goes on; the second gets false and stops here.
    if (!owner || !m_generateLock.take()) return;
    m_generateLock.releaseWhenShownAgain(view());
    // Comes last because the owner dismisses the sheet in answer. The detail is passed by
    // reference to this sheet's own member, so an owner that needs it after the sheet is gone must
    // copy it.
    owner->artGenerationDidFinish(*this, requestObject);
}

void FaceSwapArtGenerationViewController::openAdvanceSettings()
{
    // Built anew for each opening from requestObject as it stands, so the settings start from the
    // current values, including a prompt just typed.
    auto settings = ToolsArtGenAdvanceSettingViewController::makeSheet(this, requestObject);
    present(settings, true);
}

void FaceSwapArtGenerationViewController::dismissAction()
{
    dismiss(true);
}

void FaceSwapArtGenerationViewController::dismissKeyboardAction()
{
    // Ends only the editing and leaves the prompt and the sheet alone. The top row is not switched
    // here; that is left to promptEditingDidChange.
    m_promptView->promptTextView()->resignFirstResponder();
}

} // namespace ornivel
