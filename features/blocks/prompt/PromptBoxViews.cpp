/*
 * Builds the prompt box's widget tree and hands back pointers to its parts. From top to bottom the
 * column holds the title, the hint, a bordered frame and the refusal notice; the frame holds the
 * text with its clear button over a row of actions. The small factories give buttons, frame and
 * text view one look. No signals are connected and no state is chosen here: which stack or notice
 * shows is left to the user of the struct.
 */
#include "features/blocks/prompt/PromptBoxViews.h"

#include "features/blocks/prompt/PromptChipFolding.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/views/StackView.h"
#include "ui/style/LocalizedText.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewStyling.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

namespace {
// A function and not a constant, so the colour is looked up when a control is built and not during
// static initialisation.
Color onSurface() { return UIColor::orNeutral(UIColor::onSurface()); }
// A chip's insets with its title, and as an icon alone in the same rounded ground.
const QMargins kChipInsets{10, 6, 12, 6};
// With a title the right inset is 12, to give the text more room; without it both sides are 10,
// which keeps the icon centred.
const QMargins kFoldedChipInsets{10, 6, 10, 6};
// Shared by iconButton and foldChips, so that a chip has the same gap in both places.
constexpr int kChipImagePadding = 6;
} // namespace

// The title decides the form: with one the button becomes a filled chip, without one a bare icon
// with even insets of 6. The title is a localization key, not finished text.
Button* PromptBoxViews::iconButton(const QString& name, const QString& image, QWidget* parent, const QString& title)
{
    auto* button = new Button(parent);
    button->setObjectName(name);
    button->setImage(ImageAssets::named(image));
    // Template rendering draws the picture's shape in the tint colour, so its own colours do not
    // show.
    button->setImageRenderingMode(ImageRenderingMode::Template);
    button->setTintColor(onSurface());
    button->setCursor(Qt::PointingHandCursor);
    if (!title.isEmpty()) {
        button->setFont(Typography::font(FontFace::Medium, 13));
        button->setTitle(localized(title));
        button->setTitleColor(onSurface());
        button->setImagePadding(kChipImagePadding);
        button->setContentInsets(kChipInsets);
        button->setCornerRadius(16);
        button->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
        // Lets a chip that is short of width shorten its title.
        button->setTitleTruncates(true);
    } else {
        button->setContentInsets({6, 6, 6, 6});
    }
    return button;
}

// Passes on the very insets and padding iconButton gives a titled chip, so the two must change
// together. The chips are expected to be made with a title.
void PromptBoxViews::foldChips(QWidget* row, const QList<Button*>& chips)
{
    auto* folding = PromptChipFolding::install(row, kChipInsets, kFoldedChipInsets, kChipImagePadding);
    for (Button* chip : chips) folding->addChip(chip);
}

// The layout margin of 1 equals the border width, so the content does not cover the border.
// Callers add their rows to the frame's layout, which build casts to QVBoxLayout; keep that type.
QWidget* PromptBoxViews::textFrame(const QString& name, QWidget* parent)
{
    auto* frame = new QWidget(parent);
    frame->setObjectName(name);
    ViewStyling::setRoundRadius(frame, 16);
    ViewStyling::setBorderWidth(frame, 1);
    LayerHost::of(frame).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    return frame;
}

PromptTextView* PromptBoxViews::textView(const QString& name, QWidget* parent)
{
    auto* view = new PromptTextView(parent);
    view->setObjectName(name);
    view->setFont(Typography::font(FontFace::Regular, 15));
    view->setTextColor(onSurface());
    view->setPlaceholderColor(UIColor::orNeutral(UIColor::onSurfaceVariant2()));
    // The viewport and the style sheet are both made see-through, so that the frame's rounded
    // ground shows behind the text.
    view->viewport()->setAutoFillBackground(false);
    view->setStyleSheet(QStringLiteral("background: transparent;"));
    // The text still scrolls by wheel, drag and caret; a standing scroll bar would crowd the clear button.
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return view;
}

// The owner must not have a layout yet, because a QWidget accepts only one and a second would not
// be installed. Each widget is parented somewhere below the owner, which therefore deletes them
// all.
PromptBoxViews PromptBoxViews::build(QWidget* owner)
{
    PromptBoxViews v;
    auto* pin = new QVBoxLayout(owner);
    pin->setContentsMargins(0, 0, 0, 0);
    v.containerView = new QWidget(owner);
    v.containerView->setObjectName(QStringLiteral("containerView"));
    pin->addWidget(v.containerView);

    auto* column = new QVBoxLayout(v.containerView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    v.titleLabel = new Label(v.containerView);
    v.titleLabel->setObjectName(QStringLiteral("titleLabel"));
    setLocalizedTextKey(v.titleLabel, QStringLiteral("Prompt"));
    v.titleLabel->setFont(Typography::font(FontFace::SemiBold, 16));
    v.titleLabel->setTextColor(onSurface());
    column->addWidget(v.titleLabel);

    v.enterPromptLabel = new Label(v.containerView);
    v.enterPromptLabel->setObjectName(QStringLiteral("enterPromptLabel"));
    // This must come before the text view is described below, since that step copies the label's
    // current text.
    setLocalizedTextKey(v.enterPromptLabel, QStringLiteral("Describe the picture you want to see"));
    v.enterPromptLabel->setFont(Typography::font(FontFace::Regular, 13));
    v.enterPromptLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    // Zero lifts the line limit, so a long translation wraps.
    v.enterPromptLabel->setNumberOfLines(0);
    column->addWidget(v.enterPromptLabel);

    v.actionContainerView = textFrame(QStringLiteral("actionContainerView"), v.containerView);
    column->addWidget(v.actionContainerView);
    // The cast relies on textFrame having installed a QVBoxLayout.
    auto* frame = static_cast<QVBoxLayout*>(v.actionContainerView->layout());

    auto* textRow = new QHBoxLayout;
    textRow->setContentsMargins(0, 0, 0, 0);
    textRow->setSpacing(0);
    v.promptTextView = textView(QStringLiteral("promptTextView"), v.actionContainerView);
    v.promptTextView->setAccessibleName(localized(QStringLiteral("Prompt")));
    // The title and the hint over the box are the box's: read with it, not loose on the screen.
    v.promptTextView->setAccessibleDescription(v.enterPromptLabel->text());
    // Both labels are tied to the same field, so title and hint each lead to the text view.
    Accessibility::setLabelFor(v.titleLabel, v.promptTextView);
    Accessibility::setLabelFor(v.enterPromptLabel, v.promptTextView);
    textRow->addWidget(v.promptTextView, 1);
    v.promptActionStack = new StackView(StackView::Axis::Vertical, v.actionContainerView);
    v.promptActionStack->setObjectName(QStringLiteral("promptActionStack"));
    v.promptActionStack->setLayoutMargins({0, 10, 8, 0});
    v.cleaBtn = PromptBoxViews::iconButton(QStringLiteral("cleaBtn"), QStringLiteral("cross"), v.promptActionStack);
    v.cleaBtn->setAccessibleName(localized(QStringLiteral("Clear")));
    v.promptActionStack->addArrangedSubview(v.cleaBtn);
    // The text takes the spare width, and the top alignment keeps the clear button in its corner
    // however tall the text gets.
    textRow->addWidget(v.promptActionStack, 0, Qt::AlignTop);
    frame->addLayout(textRow);

    v.stackContainerView = new QWidget(v.actionContainerView);
    v.stackContainerView->setObjectName(QStringLiteral("stackContainerView"));
    auto* stackPin = new QVBoxLayout(v.stackContainerView);
    // These margins add to the frame's own 1, so the action row starts 11 in from the frame's left
    // edge. There is no top margin, so the row follows the text directly.
    stackPin->setContentsMargins(10, 0, 10, 10);
    v.actionContentView = new QWidget(v.stackContainerView);
    v.actionContentView->setObjectName(QStringLiteral("actionContentView"));
    stackPin->addWidget(v.actionContentView);
    frame->addWidget(v.stackContainerView);

    auto* row = new QHBoxLayout(v.actionContentView);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    // The idle and the active controls sit side by side in one row, and neither stack is hidden
    // here. The caller has to show the one that fits the state of the box.
    v.idleStack = new StackView(StackView::Axis::Horizontal, v.actionContentView);
    v.idleStack->setObjectName(QStringLiteral("idleStack"));
    v.idleStack->setSpacing(8);
    v.randomBtn = PromptBoxViews::iconButton(QStringLiteral("randomBtn"), QStringLiteral("randomPrompt"), v.idleStack, QStringLiteral("Random"));
    v.generatePromptBtn =
        PromptBoxViews::iconButton(QStringLiteral("generatePromptBtn"), QStringLiteral("promptGenerator"), v.idleStack, QStringLiteral("From photo"));
    // The history icon opens the history only for an empty box, so it stands with the idle controls.
    v.historyIcon = PromptBoxViews::iconButton(QStringLiteral("historyIcon"), QStringLiteral("historyPlain"), v.idleStack);
    // An icon without a title has no visible name, so the tooltip supplies it.
    v.historyIcon->setToolTip(localized(QStringLiteral("Prompt History")));
    v.idleStack->addArrangedSubview(v.randomBtn);
    v.idleStack->addArrangedSubview(v.generatePromptBtn);
    v.idleStack->addArrangedSubview(v.historyIcon);
    row->addWidget(v.idleStack);

    v.activeStack = new StackView(StackView::Axis::Horizontal, v.actionContentView);
    v.activeStack->setObjectName(QStringLiteral("activeStack"));
    v.activeStack->setSpacing(4);
    v.activeStack->setAlignment(StackView::Alignment::Center);
    // Button and count share a widget of their own, so they can be shown or hidden together and
    // stand without a gap inside the spaced stack.
    v.tagView = new QWidget(v.activeStack);
    v.tagView->setObjectName(QStringLiteral("tagView"));
    auto* tagRow = new QHBoxLayout(v.tagView);
    tagRow->setContentsMargins(0, 0, 0, 0);
    tagRow->setSpacing(0);
    v.tagButton = PromptBoxViews::iconButton(QStringLiteral("tagButton"), QStringLiteral("tagKeywords"), v.tagView);
    v.tagButton->setToolTip(localized(QStringLiteral("Tag keywords")));
    tagRow->addWidget(v.tagButton);
    // Starts without text; the count is filled in later.
    v.tagCountLabel = new Label(v.tagView);
    v.tagCountLabel->setObjectName(QStringLiteral("tagCountLabel"));
    v.tagCountLabel->setFont(Typography::font(FontFace::SemiBold, 13));
    tagRow->addWidget(v.tagCountLabel);
    v.activeStack->addArrangedSubview(v.tagView);
    v.clearTagBtn = PromptBoxViews::iconButton(QStringLiteral("clearTagBtn"), QStringLiteral("cross"), v.activeStack);
    v.clearTagBtn->setToolTip(localized(QStringLiteral("Clear tags")));
    v.activeStack->addArrangedSubview(v.clearTagBtn);
    row->addWidget(v.activeStack);

    // The stretch takes up the free width, so the options button stays at the right edge whichever
    // stack is showing.
    row->addStretch(1);
    v.moreOptionBtn = PromptBoxViews::iconButton(QStringLiteral("moreOptionBtn"), QStringLiteral("kebabMenu"), v.actionContentView);
    v.moreOptionBtn->setToolTip(QStringLiteral("More Options"));
    row->addWidget(v.moreOptionBtn);
    // A narrow window has no room for both titles beside the icons: both chips go to their icons.
    foldChips(v.actionContentView, {v.randomBtn, v.generatePromptBtn});

    // Placed under the frame in the same column, and not hidden here, so the caller controls when
    // it shows.
    v.nsfwView = new QWidget(v.containerView);
    v.nsfwView->setObjectName(QStringLiteral("nsfwView"));
    // A refusal of the prompt: a notice, named by the box as it marks the words.
    Accessibility::setRole(v.nsfwView, Accessibility::Role::Notification);
    auto* badge = new QHBoxLayout(v.nsfwView);
    badge->setContentsMargins(4, 0, 4, 0);
    badge->setSpacing(6);
    // Its sign is a picture the badge's name already tells, no control of its own.
    auto* warning = new ImageView(v.nsfwView);
    warning->setObjectName(QStringLiteral("nsfwIcon"));
    warning->setImage(ImageAssets::named(QStringLiteral("warningIcon")));
    warning->setRenderingMode(ImageRenderingMode::Template);
    warning->setTintColor(UIColor::orNeutral(UIColor::error()));
    warning->setContentMode(ContentMode::ScaleAspectFit);
    // Clicks on the sign pass through to the notice behind it.
    warning->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge->addWidget(warning);
    auto* note = new Label(v.nsfwView);
    note->setObjectName(QStringLiteral("nsfwLabel"));
    setLocalizedTextKey(note, QStringLiteral("Your prompt holds words that go against our community guidelines."));
    note->setNumberOfLines(0);
    note->setFont(Typography::font(FontFace::Medium, 12));
    note->setTextColor(UIColor::orNeutral(UIColor::error()));
    // The note gets the width the sign leaves and wraps within it, as its line limit is lifted as
    // well.
    badge->addWidget(note, 1);
    column->addWidget(v.nsfwView);

    // The struct carries bare pointers, so copying it copies no widgets, and the pointers are good
    // only while the owner's widget tree lives.
    return v;
}

} // namespace ornivel
