/*
 * Builds the generative-fill panel in code and turns its clicks into delegate calls. loadView
 * creates the widgets and connects their signals; viewDidLoad then adds titles and segments and
 * puts the panel in its starting Insert state. The two tab handlers swap the prompt box for the
 * removal message and back, and report the new fill type. They and generateAction use the widget
 * fields without a null check, so the view must be loaded before they are called. Each delegate
 * call is skipped when no delegate is set, while the panel still redraws itself.
 */
#include "features/roads/inpainting/fill/PhotoEditorViewController.h"

#include "features/roads/inpainting/fill/PhotoEditorViewControllerDelegate.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTapTyping.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QBoxLayout>

namespace ornivel {

PhotoEditorViewController::PhotoEditorViewController() : ViewController(QStringLiteral("PhotoEditorViewController")) {}

// Creates the widgets top to bottom in the order the vertical layout shows them. Tab, segment and
// action-button titles are left for viewDidLoad, which relies on the fields filled here.
void PhotoEditorViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("photoEditorView"));
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(16, 8, 16, 16);
    layout->setSpacing(12);

    m_segmentController = new SegmentedControl(root);
    m_segmentController->setObjectName(QStringLiteral("segmentController"));
    m_segmentController->setFixedHeight(36);
    layout->addWidget(m_segmentController);

    auto* choices = new QHBoxLayout;
    choices->setSpacing(24);
    // Builds one tab as a column: a button with a 2-pixel line below it. The button and line are
    // written back through the two QPointer references, so both calls must come before the
    // connects further down. The name passed in also names the line: "primaryActionButton" gives
    // "primaryActionButtonUnderline".
    auto choice = [root, choices](const QString& name, QPointer<Button>& button, QPointer<QWidget>& underline) {
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        button = new Button(root);
        button->setObjectName(name);
        button->setBackgroundColor(Color(Qt::transparent));
        button->setCursor(Qt::PointingHandCursor);
        column->addWidget(button);
        auto* line = new LayerView(root);
        line->setObjectName(name + QStringLiteral("Underline"));
        line->layer().setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
        line->layer().setCornerRadius(1);
        line->setFixedHeight(2);
        underline = line;
        column->addWidget(line);
        choices->addLayout(column);
    };
    choice(QStringLiteral("primaryActionButton"), m_primaryActionButton, m_primaryUnderlineView);
    choice(QStringLiteral("secondaryActionButton"), m_secondaryActionButton, m_secondaryUnderlineView);
    // The stretch takes the spare width, which keeps both tabs together at the leading edge.
    choices->addStretch(1);
    layout->addLayout(choices);

    m_promptTextViewContainer = new QWidget(root);
    m_promptTextViewContainer->setObjectName(QStringLiteral("promptTextViewContainer"));
    // A grid is used because it lets two widgets share one cell: the text view and the button are
    // both added at row 0, column 0.
    auto* promptLayout = new QGridLayout(m_promptTextViewContainer);
    promptLayout->setContentsMargins(0, 0, 0, 0);
    m_promptCustomTextView = new PromptCustomTextView(m_promptTextViewContainer);
    m_promptCustomTextView->setObjectName(QStringLiteral("promptCustomTextView"));
    promptLayout->addWidget(m_promptCustomTextView, 0, 0);
    // The whole box is one tap target: the prompt is edited on its own sheet.
    m_textViewButton = new Button(m_promptTextViewContainer);
    // Created after the text view under the same parent, the button is stacked above it and
    // receives the clicks. It has no title of its own, so the accessible name is what tells a
    // screen reader its purpose.
    m_textViewButton->setObjectName(QStringLiteral("textViewButton"));
    m_textViewButton->setAccessibleName(localized(QStringLiteral("Edit prompt")));
    m_textViewButton->setBackgroundColor(Color(Qt::transparent));
    m_textViewButton->setCursor(Qt::PointingHandCursor);
    // Expanding in both directions makes the button fill the shared cell, so a click anywhere on
    // the prompt lands on it.
    m_textViewButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    promptLayout->addWidget(m_textViewButton, 0, 0);
    layout->addWidget(m_promptTextViewContainer);

    m_messageLabel = new Label(localized(QStringLiteral("Paint over what you want to remove, then click Generate.")), root);
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    m_messageLabel->setNumberOfLines(0);
    m_messageLabel->setFont(Typography::font(FontFace::Medium, 14));
    m_messageLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setMinimumHeight(60);
    layout->addWidget(m_messageLabel);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    m_advancedSettingsButton = new Button(root);
    m_advancedSettingsButton->setObjectName(QStringLiteral("advancedSettingsButton"));
    m_advancedSettingsButton->setFixedHeight(48);
    // Half the fixed height of 48, which gives fully rounded ends; change the two together. The
    // Generate button follows the same rule.
    m_advancedSettingsButton->setCornerRadius(24);
    m_advancedSettingsButton->setBorder(1, UIColor::orNeutral(UIColor::outlineActive()));
    m_advancedSettingsButton->setBackgroundColor(Color(Qt::transparent));
    m_advancedSettingsButton->setTitleColor(UIColor::orNeutral(UIColor::onSurface()));
    m_advancedSettingsButton->setCursor(Qt::PointingHandCursor);
    // Both action buttons have stretch 1 and split the row evenly. When secondaryAction hides this
    // one, the layout skips it and Generate takes the full width.
    actions->addWidget(m_advancedSettingsButton, 1);
    m_generateButton = new Button(root);
    m_generateButton->setObjectName(QStringLiteral("generateButton"));
    m_generateButton->setFixedHeight(48);
    m_generateButton->setCornerRadius(24);
    m_generateButton->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    m_generateButton->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_generateButton->setCursor(Qt::PointingHandCursor);
    actions->addWidget(m_generateButton, 1);
    layout->addLayout(actions);

    // The handlers take the button as an argument because they style their sender as the selected
    // tab.
    connect(m_primaryActionButton, &Button::clicked, this, [this] { primaryAction(m_primaryActionButton); });
    connect(m_secondaryActionButton, &Button::clicked, this, [this] { secondaryAction(m_secondaryActionButton); });
    connect(m_segmentController, &SegmentedControl::valueChanged, this, [this](int index) { didSelectSegment(index); });
    connect(m_textViewButton, &Button::clicked, this, [this] { handleTextViewTap(); });
    // Typing while the tap target has the focus is passed on as text, apart from the click path,
    // so the delegate can tell a typed start from a plain tap.
    PromptTapTyping::install(m_textViewButton, [this](const QString& typed) {
        if (delegate) delegate->didTypeOnPrompt(typed);
    });
    connect(m_advancedSettingsButton, &Button::clicked, this, [this] { advancedSettingsAction(); });
    connect(m_generateButton, &Button::clicked, this, [this] { generateAction(); });
    // root is created without a parent and the other widgets hang below it, so this one call hands
    // over the whole tree.
    setView(root);
}

// The widget fields are null until loadView has run. In each of these accessors the comma operator
// evaluates view() first and drops its result, so the field is read only after that call.
Button* PhotoEditorViewController::primaryActionButton() { return view(), m_primaryActionButton.data(); }
Button* PhotoEditorViewController::secondaryActionButton() { return view(), m_secondaryActionButton.data(); }
QWidget* PhotoEditorViewController::primaryUnderlineView() { return view(), m_primaryUnderlineView.data(); }
QWidget* PhotoEditorViewController::secondaryUnderlineView() { return view(), m_secondaryUnderlineView.data(); }
SegmentedControl* PhotoEditorViewController::segmentController() { return view(), m_segmentController.data(); }
QWidget* PhotoEditorViewController::promptTextViewContainer() { return view(), m_promptTextViewContainer.data(); }
PromptCustomTextView* PhotoEditorViewController::promptCustomTextView() { return view(), m_promptCustomTextView; }
Label* PhotoEditorViewController::messageLabel() { return view(), m_messageLabel.data(); }
Button* PhotoEditorViewController::textViewButton() { return view(), m_textViewButton.data(); }
Button* PhotoEditorViewController::advancedSettingsButton() { return view(), m_advancedSettingsButton.data(); }
Button* PhotoEditorViewController::generateButton() { return view(), m_generateButton.data(); }

void PhotoEditorViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_promptCustomTextView->showAsTapTarget(QStringLiteral("Type what you want to insert"));

    // Runs the same path as a click on the Insert tab, so visibility, tab styles and the delegate
    // agree from the start. A delegate set before the view loads is told about insert here; one
    // set later is not.
    primaryAction(m_primaryActionButton);

    // The positions matter: didSelectSegment reads index 0 as the brush and anything else as the
    // eraser.
    m_segmentController->insertSegment(localized(QStringLiteral("Brush")), 0);
    m_segmentController->insertSegment(localized(QStringLiteral("Eraser")), 1);
    m_segmentController->setSelectedSegmentIndex(0);
    m_segmentController->setFont(Typography::font(FontFace::SemiBold, 14));
    m_segmentController->setTitleColors(UIColor::orNeutral(UIColor::onSurface()), Color(Qt::white));
    // White titles need a selection that stays dark enough in the dark theme too.
    m_segmentController->setSelectedSegmentTintColor(UIColor::generateBack());
    m_segmentController->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerMedium()));

    const QFont actionFont = Typography::font(FontFace::Medium, 16);
    m_generateButton->setTitle(localized(QStringLiteral("Generate")));
    m_generateButton->setFont(actionFont);
    m_advancedSettingsButton->setTitle(localized(QStringLiteral("Advance Settings")));
    m_advancedSettingsButton->setFont(actionFont);
}

// Applies the title and the selected or unselected look to one tab. The title is an untranslated
// key, localized here, so callers pass plain literals. Selection is shown by weight and colour and
// also reported to accessibility; the underline is switched by the callers.
void PhotoEditorViewController::styleChoice(Button* button, const QString& title, bool selected)
{
    button->setTitle(localized(title));
    // Two tabs over one panel: the underlined one is the one chosen.
    Accessibility::setRole(button, Accessibility::Role::PageTab);
    Accessibility::setSelected(button, selected);
    button->setFont(Typography::font(selected ? FontFace::Bold : FontFace::SemiBold, 16));
    const Color tint = UIColor::orNeutral(selected ? UIColor::primary() : UIColor::onSurface());
    button->setTintColor(tint);
    button->setTitleColor(tint);
}

// Switches the panel to Insert. The sender is expected to be the primary tab: it gets the "Insert"
// title and the selected look, while the other tab is always restyled as unselected "Remove". The
// delegate is told last, once the panel already shows the new state, and is told again if the tab
// is clicked twice.
void PhotoEditorViewController::primaryAction(Button* sender)
{
    m_primaryUnderlineView->show();
    m_secondaryUnderlineView->hide();
    m_promptCustomTextView->show();
    m_promptTextViewContainer->show();
    m_messageLabel->hide();
    m_advancedSettingsButton->show();
    styleChoice(sender, QStringLiteral("Insert"), true);
    styleChoice(m_secondaryActionButton, QStringLiteral("Remove"), false);
    if (delegate) delegate->didSelectFillType(GenerativeFillType::insert);
}

// Mirror of primaryAction: whatever one shows the other hides, so a widget added to one state
// needs a line in both. The prompt box is only hidden, and its text stays for a return to Insert.
void PhotoEditorViewController::secondaryAction(Button* sender)
{
    m_primaryUnderlineView->hide();
    m_secondaryUnderlineView->show();
    m_promptCustomTextView->hide();
    m_promptTextViewContainer->hide();
    m_messageLabel->show();
    m_advancedSettingsButton->hide();
    styleChoice(sender, QStringLiteral("Remove"), true);
    styleChoice(m_primaryActionButton, QStringLiteral("Insert"), false);
    if (delegate) delegate->didSelectFillType(GenerativeFillType::remove);
}

// Index 0 gives the brush; 1, like any other value, gives the eraser. A third segment would
// therefore need its own case here.
void PhotoEditorViewController::didSelectSegment(int index)
{
    if (delegate) delegate->didSelectPenMode(index == 0 ? ZqvLinePenModeBrush : ZqvLinePenModeEraser);
}

void PhotoEditorViewController::handleTextViewTap()
{
    if (delegate) delegate->didTapPrompt();
}

void PhotoEditorViewController::advancedSettingsAction()
{
    if (delegate) delegate->didTapAdvancedSettings();
}

// Sends the prompt exactly as it stands, with no trimming or check for empty text. It is sent in
// Remove mode too, even though the box is hidden then, so the receiver has to go by the fill type
// it was last given.
void PhotoEditorViewController::generateAction()
{
    if (delegate) delegate->didTapGenerate(m_promptCustomTextView->promptTextView()->toPlainText());
}

} // namespace ornivel
