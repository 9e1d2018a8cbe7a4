/*
 * Builds and runs the negative prompt box: a text field with tags, a list of saved prompts, a
 * bookmark, a pin and a one-time tip. Typing, picking a saved prompt and clearing end at the
 * delegate, which receives the current text or tags. The box is either idle, with the list button
 * and the minimum height, or active, with the action row and a height that follows the text; the
 * hidden flags of those two widgets are that state. The tag list and its count are separate
 * fields, so code changing one sets the other before refreshing the views.
 */
#include "features/prompt/NegativePromptView.h"

#include "data/storage/LocalStorageFactory.h"
#include "features/prompt/NegativePromptDelegate.h"
#include "features/prompt/NegativePromptHistoryViewController.h"
#include "features/prompt/PromptBoxViews.h"
#include "features/prompt/PromptTextView.h"
#include "features/prompt/TagKeywordPicking.h"
#include "data/config/TextualOnboardingStore.h"
#include "platform/kit/Appearance.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageAssets.h"
#include "platform/kit/Label.h"
#include "platform/kit/LayerHost.h"
#include "platform/kit/Localizable.h"
#include "platform/kit/SheetDetent.h"
#include "platform/kit/SheetPresentationController.h"
#include "platform/kit/StackView.h"
#include "platform/kit/Storyboard.h"
#include "platform/kit/ViewController.h"
#include "platform/sdk/KeyboardManager.h"
#include "ui/controls/ControlStyle.h"
#include "ui/home/HomeViewModel.h"
#include "ui/style/LocalizedText.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewStyling.h"
#include "ui/tips/HighlightTextualOverlay.h"
#include "ui/tips/TextualOnboardingManager.h"

#include <QHBoxLayout>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace ornivel {

namespace {
Color onSurface() { return UIColor::orNeutral(UIColor::onSurface()); }
Color primaryVariant() { return UIColor::orNeutral(UIColor::primaryVariant()); }
} // namespace

NegativePromptView::NegativePromptView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NegativePromptView"));
    // As tall as its text: spare room of a screen goes elsewhere.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Creates the child widgets first, because the rest of the constructor configures and connects
    // them through their member pointers.
    buildContent();
    // Set up as the field comes from its layout: insets, pin, and the text view reporting here.
    // Vertical insets a little under a phone's, so that one line fits the idle height.
    m_textView->setTextContainerInset({18, 16, 18, 16});
    m_pinBtn->setVisible(!m_isPinHidden);
    connect(m_textView, &TextView::editingDidBegin, this, [this] { editingDidBegin(); });
    connect(m_textView, &TextView::editingDidEnd, this, [this] { editingDidEnd(); });
    connect(m_textView, &TextView::textDidChange, this, [this] { handleTextChange(); });
    connect(m_textView, &PromptTextView::selectionDidChange, this, [this] { selectionDidChange(); });
    // The Return key closes the keyboard instead of adding a line. Just a replacement that is
    // exactly one newline is refused; a pasted "a\nb" differs from it and goes in with its line
    // break.
    m_textView->shouldChangeText = [this](const QString& replacement) {
        if (replacement != QStringLiteral("\n")) return true;
        m_textView->resignFirstResponder();
        return false;
    };
    connect(m_myListBtn, &Button::clicked, this, [this] { onMyListTapped(); });
    connect(m_bookmarkBtn, &Button::clicked, this, [this] { onBookmarkTapped(); });
    connect(m_clearBtn, &Button::clicked, this, [this] { onClearTapped(); });
    connect(m_clearTagBtn, &Button::clicked, this, [this] { onClearTagsTapped(); });
    connect(m_tagButton, &Button::clicked, this, [this] { onTagTapped(); });
    connect(m_pinBtn, &Button::clicked, this, [this] { onPinTapped(); });
    connect(m_infoButton, &Button::clicked, this, [this] { infoButtonTapped(); });

    m_clearBtn->hide();
    m_clearTagBtn->hide();
    m_tagCountLabel->hide();
    m_infoButton->hide();
    // Sets the list button, action row and height together, so isIdle() is true from here until
    // text or focus makes the box active.
    showIdle();
    updateBookmarkButton();
    updatePinButton();
    updateTitleColor();
    updateInfoButtonColor();
    tintTags(false);
    updateBorderColor();
}

NegativePromptView::~NegativePromptView() = default;

// Stacks a header row (title, info, pin) over the bordered frame, which holds the text row and,
// below it, the tags and actions. Handlers are connected later by the constructor, so nothing here
// reports to the delegate.
void NegativePromptView::buildContent()
{
    auto* pin = new QVBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    m_containerView = new QWidget(this);
    m_containerView->setObjectName(QStringLiteral("containerView"));
    pin->addWidget(m_containerView);
    auto* column = new QVBoxLayout(m_containerView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(6);
    m_titleText = new Label(m_containerView);
    m_titleText->setObjectName(QStringLiteral("titleText"));
    setLocalizedTextKey(m_titleText, QStringLiteral("Negative Prompt"));
    m_titleText->setFont(Typography::font(FontFace::SemiBold, 14));
    header->addWidget(m_titleText);
    m_infoButton = new Button(m_containerView);
    m_infoButton->setObjectName(QStringLiteral("infoButton"));
    m_infoButton->setImage(ImageAssets::named(QStringLiteral("info.circle")));
    m_infoButton->setImageRenderingMode(ImageRenderingMode::Template);
    m_infoButton->setContentInsets(QMargins(2, 2, 2, 2));
    m_infoButton->setFixedSize(24, 24);
    header->addWidget(m_infoButton);
    header->addStretch(1);
    m_pinBtn = new Button(m_containerView);
    m_pinBtn->setObjectName(QStringLiteral("pinBtn"));
    m_pinBtn->setContentInsets(QMargins(4, 4, 4, 4));
    m_pinBtn->setFixedSize(32, 32);
    m_pinBtn->setToolTip(localized(QStringLiteral("Pin")));
    header->addWidget(m_pinBtn);
    column->addLayout(header);

    m_containerStackView = new QWidget(m_containerView);
    m_containerStackView->setObjectName(QStringLiteral("containerStackView"));
    ViewStyling::setRoundRadius(m_containerStackView, 16);
    ViewStyling::setBorderWidth(m_containerStackView, 1);
    LayerHost::of(m_containerStackView).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
    column->addWidget(m_containerStackView);
    auto* frame = new QVBoxLayout(m_containerStackView);
    // One pixel on each side, equal to the border width set above, keeps the children from
    // covering the border.
    frame->setContentsMargins(1, 1, 1, 1);
    frame->setSpacing(0);

    auto* textRow = new QHBoxLayout;
    textRow->setContentsMargins(0, 0, 0, 0);
    textRow->setSpacing(0);
    m_textView = new PromptTextView(m_containerStackView);
    m_textView->setObjectName(QStringLiteral("textView"));
    m_textView->setFont(Typography::font(FontFace::Regular, 15));
    m_textView->setTextColor(onSurface());
    m_textView->setPlaceholderColor(UIColor::orNeutral(UIColor::onSurfaceVariant2()));
    setLocalizedPlaceholderKey(m_textView, QStringLiteral("Things to leave out"));
    // Viewport and style sheet are both made see-through so that the frame's rounded surface shows
    // behind the text.
    m_textView->viewport()->setAutoFillBackground(false);
    m_textView->setStyleSheet(QStringLiteral("background: transparent;"));
    m_textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textRow->addWidget(m_textView, 1);
    // Offered only while the field is empty: a saved negative prompt replaces nothing.
    m_myListBtn = PromptBoxViews::iconButton(QStringLiteral("myListBtn"), QStringLiteral("negativePromptList"), m_containerStackView,
                                             QStringLiteral("My List"));
    auto* listPin = new QVBoxLayout;
    listPin->setContentsMargins(0, 11, 10, 0);
    listPin->addWidget(m_myListBtn);
    listPin->addStretch(1);
    textRow->addLayout(listPin);
    frame->addLayout(textRow);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(10, 0, 10, 8);
    bottom->setSpacing(4);
    m_tagView = new QWidget(m_containerStackView);
    m_tagView->setObjectName(QStringLiteral("tagView"));
    auto* tagRow = new QHBoxLayout(m_tagView);
    tagRow->setContentsMargins(0, 0, 0, 0);
    tagRow->setSpacing(0);
    m_tagButton = PromptBoxViews::iconButton(QStringLiteral("tagButton"), QStringLiteral("tagKeywords"), m_tagView);
    m_tagButton->setToolTip(localized(QStringLiteral("Negative prompt tags")));
    tagRow->addWidget(m_tagButton);
    m_tagCountLabel = new Label(m_tagView);
    m_tagCountLabel->setObjectName(QStringLiteral("tagCountLabel"));
    m_tagCountLabel->setFont(Typography::font(FontFace::SemiBold, 13));
    tagRow->addWidget(m_tagCountLabel);
    bottom->addWidget(m_tagView, 0, Qt::AlignLeft);

    m_actionStack = new StackView(StackView::Axis::Horizontal, m_containerStackView);
    m_actionStack->setObjectName(QStringLiteral("actionStack"));
    m_actionStack->setSpacing(4);
    m_actionStack->setAlignment(StackView::Alignment::Center);
    m_clearTagBtn = PromptBoxViews::iconButton(QStringLiteral("clearTagBtn"), QStringLiteral("cross"), m_actionStack);
    m_clearTagBtn->setToolTip(localized(QStringLiteral("Clear tags")));
    m_actionStack->addArrangedSubview(m_clearTagBtn);
    // The stretching spacer keeps the clear-tags button at the left, beside the tags, and pushes
    // the bookmark and clear buttons to the right edge.
    auto* spacer = new QWidget(m_actionStack);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_actionStack->addArrangedSubview(spacer);
    m_bookmarkBtn = PromptBoxViews::iconButton(QStringLiteral("bookmarkBtn"), QStringLiteral("bookmarkOutline"), m_actionStack);
    // updateBookmarkButton() supplies images already tinted for their state, so the button must
    // draw them as they are; template rendering would replace those colors.
    m_bookmarkBtn->setImageRenderingMode(ImageRenderingMode::Original);
    m_bookmarkBtn->setToolTip(localized(QStringLiteral("Save to my list")));
    m_actionStack->addArrangedSubview(m_bookmarkBtn);
    m_clearBtn = PromptBoxViews::iconButton(QStringLiteral("clearBtn"), QStringLiteral("cross"), m_actionStack);
    m_clearBtn->setToolTip(localized(QStringLiteral("Clear")));
    m_actionStack->addArrangedSubview(m_clearBtn);
    bottom->addWidget(m_actionStack, 1);
    frame->addLayout(bottom);
}

// MARK: - Host state

void NegativePromptView::setDelegate(NegativePromptDelegate* delegate)
{
    // Whether the tip is offered depends on the delegate, so the info button is decided again on
    // each change. A null delegate hides it.
    m_delegate.reset(delegate);
    configureInfoButton();
}

void NegativePromptView::setPinHidden(bool hidden)
{
    m_isPinHidden = hidden;
    m_pinBtn->setVisible(!hidden);
}

// Hides the tag controls but keeps the keywords already held. While disabled,
// didSelectNegativePrompt() also leaves the tags of a picked prompt aside.
void NegativePromptView::setEnableTags(bool enabled)
{
    m_enableTags = enabled;
    m_tagView->setVisible(enabled);
}

QString NegativePromptView::text() const
{
    return m_textView->text();
}

// Asks isHidden(), not isVisible(): a child of a box not yet on screen is invisible without having
// been hidden, and the state must be right at that time too.
bool NegativePromptView::isIdle() const
{
    return !m_myListBtn->isHidden() && m_actionStack->isHidden();
}

LocalStorageFactory& NegativePromptView::storage() const
{
    // Resolved on each call, so the shared store is not touched until it is needed and one set in
    // m_storage takes precedence.
    return m_storage ? *m_storage : LocalStorageFactory::shared();
}

HomeViewModel& NegativePromptView::home() const
{
    return m_home ? *m_home : HomeViewModel::shared();
}

// Puts a text in from code. A non-empty value passes through handleTextChange(), so it reaches the
// delegate and counts as updated; the empty branch makes no such call, and a caller that needs the
// host to know must tell it, as didSelectNegativePrompt() does.
void NegativePromptView::setNegativeText(const QString& value)
{
    m_negativeText = value;
    m_textView->setText(value);
    if (value.isEmpty()) {
        // Nothing to show: back to the list button, and no edit to report.
        m_isUpdated = false;
        m_clearBtn->hide();
        m_clearTagBtn->setVisible(!keywords.isEmpty());
        showIdleStateIfEmpty();
        return;
    }
    handleTextChange();
    showActive();
    m_textView->resignFirstResponder();
}

// MARK: - States

void NegativePromptView::showIdle()
{
    m_myListBtn->show();
    m_actionStack->hide();
    setTextViewHeight(kIdleHeight);
}

// The row is switched before measuring, since hiding the list button can give the text more width
// and change its wrapping.
void NegativePromptView::showActive()
{
    m_myListBtn->hide();
    m_actionStack->show();
    setTextViewHeight(fittedHeight());
}

void NegativePromptView::showIdleStateIfEmpty()
{
    // Any one of tags, text or focus keeps the box active: with two tags and no text the action
    // row must stay, as it holds the button that clears them.
    if (!keywords.isEmpty() || !text().isEmpty() || m_textView->isFirstResponder()) return;
    showIdle();
}

void NegativePromptView::updateActionVisibility()
{
    if (text().isEmpty())
        showIdleStateIfEmpty();
    else
        showActive();
}

// Height of the content, kept between the idle height and that of kMaximumLines lines. With an
// idle height of 50 and a maximum of 120, for instance, content of 30 gives 50, 90 gives 90 and
// 300 gives 120. The inner max keeps the upper bound from falling below the lower one, for which
// std::clamp is undefined.
int NegativePromptView::fittedHeight() const
{
    const double content = m_textView->contentHeight();
    const double most = m_textView->heightForLines(kMaximumLines);
    return qRound(std::clamp(content, double(kIdleHeight), std::max(double(kIdleHeight), most)));
}

void NegativePromptView::setTextViewHeight(int height)
{
    m_textViewHeight = height;
    m_textView->setFixedHeight(height);
}

void NegativePromptView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The wrapping follows the width.
    if (!isIdle()) setTextViewHeight(fittedHeight());
}

// MARK: - Text events

void NegativePromptView::editingDidBegin()
{
    // Tags are highlighted only while the field is being edited or just after they were picked;
    // editingDidEnd() takes the highlight off.
    if (tagCount > 0) tintTags(true);
    handleTextChange();
    // Must follow in any case: handleTextChange() skips the height while the box is idle, and this
    // call both leaves idle and fits it.
    showActive();
    updateBorderColor();
}

// A caret move arrives here too, not just an edit. Each report drops the saved mark, so the
// bookmark can store the prompt again, and sends the current text to the delegate through
// handleTextChange().
void NegativePromptView::selectionDidChange()
{
    handleTextChange();
    m_isBookmarkSaved = false;
    updateBookmarkButton();
    updateActionVisibility();
}

// A non-empty text keeps its fitted height and the action row. An empty one falls back to idle
// unless tags are left or the field still has focus.
void NegativePromptView::editingDidEnd()
{
    tintTags(false);
    if (!text().isEmpty())
        setTextViewHeight(fittedHeight());
    else
        showIdleStateIfEmpty();
    updateBorderColor();
}

// Common path for edits, focus, selection and non-empty text set from code: refits the box, copies
// the text to m_negativeText, updates the buttons and tells the delegate. m_isUpdated means that
// there is text, not that it differs from an earlier value, so emptying the field resets it.
void NegativePromptView::handleTextChange()
{
    if (!isIdle()) setTextViewHeight(fittedHeight());
    // Comes after the height change, so that the keyboard layout works with the new size of the
    // field.
    KeyboardManager::shared().reloadLayoutIfNeeded();
    const QString current = text();
    m_negativeText = current;
    if (!current.isEmpty()) {
        m_clearBtn->show();
        // The two clear buttons take turns. With the text "blurry" and two tags the text button
        // shows; once the text is gone, the tag button takes its place, and without tags neither
        // is shown.
        m_clearTagBtn->hide();
        m_isUpdated = true;
    } else {
        m_isUpdated = false;
        m_clearBtn->hide();
        m_clearTagBtn->setVisible(!keywords.isEmpty());
    }
    if (auto* target = delegate()) target->negativePromptDidChange(current);
}

// MARK: - Looks

void NegativePromptView::updateBorderColor()
{
    ViewStyling::setBorderColor(m_containerStackView,
                                m_textView->isFirstResponder() ? UIColor::outlineActive() : UIColor::outlineNonActive());
}

void NegativePromptView::tintTags(bool highlighted)
{
    const Color color = highlighted ? primaryVariant() : onSurface();
    m_tagButton->setTintColor(color);
    m_tagCountLabel->setTextColor(color);
}

// Callers set both keywords and tagCount beforehand: the zero branch may return the box to idle,
// and that check reads keywords. A count of 3 shows "3" highlighted; the clear-tags button is not
// shown here but by handleTextChange(), once the field has focus again.
void NegativePromptView::updateTagCount()
{
    if (tagCount < 1) {
        tintTags(false);
        m_tagCountLabel->hide();
        showIdleStateIfEmpty();
        m_clearTagBtn->hide();
        return;
    }
    m_tagCountLabel->setText(QString::number(tagCount));
    m_tagCountLabel->show();
    tintTags(true);
}

void NegativePromptView::updateBookmarkButton()
{
    const UserInterfaceStyle style = Appearance::styleOf(this);
    // The tint depends on light or dark appearance, so the image is rebuilt when that changes; see
    // event().
    m_bookmarkBtn->setImage(m_isBookmarkSaved ? ControlStyle::tintedAsset(QStringLiteral("bookmarkBold"), UIColor::primary(), style)
                                              : ControlStyle::tintedAsset(QStringLiteral("bookmarkOutline"), UIColor::onSurface(), style));
}

void NegativePromptView::updatePinButton()
{
    const UserInterfaceStyle style = Appearance::styleOf(this);
    m_pinBtn->setImage(m_isPinned ? ControlStyle::tintedAsset(QStringLiteral("PinIconSelected"), UIColor::primary(), style)
                                  : ImageAssets::named(QStringLiteral("PinIconIdle")));
}

void NegativePromptView::updateTitleColor()
{
    // Made transparent rather than hidden: the title keeps its place in the header while the tip,
    // which is given this label, is on show.
    m_titleText->setTextColor(m_hideTextColor ? Color(Qt::transparent) : onSurface());
}

void NegativePromptView::updateInfoButtonColor()
{
    m_infoButton->setTintColor(m_hideIconColor ? Color(Qt::transparent) : onSurface());
}

void NegativePromptView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // onViewDrawn() may cause another paint before it returns; the flag stops that inner paint
    // from calling it again.
    if (m_inDrawnCallback) return;
    m_inDrawnCallback = true;
    onViewDrawn();
    m_inDrawnCallback = false;
}

bool NegativePromptView::event(QEvent* event)
{
    // The base class goes first so that the widget has taken in the change before its colors are
    // read again.
    const bool handled = QWidget::event(event);
    if (ControlStyle::isAppearanceEvent(event)) {
        updateBorderColor();
        updateBookmarkButton();
        updatePinButton();
    }
    // The tip may have been used elsewhere since the delegate was set, so the offer is checked
    // again whenever the box is shown.
    if (event->type() == QEvent::Show) configureInfoButton();
    return handled;
}

// MARK: - Actions

void NegativePromptView::onMyListTapped()
{
    // A saved prompt would overwrite the field, so the list opens only when there is nothing to
    // lose. Without an owning controller there is nothing to present from, and the tap merely ends
    // editing.
    if (!text().isEmpty()) return;
    m_textView->resignFirstResponder();
    ViewController* from = ViewController::owning(this);
    if (!from) return;
    auto sheet = std::make_shared<NegativePromptHistoryViewController>(storage());
    sheet->setDelegate(this);
    if (auto* settings = sheet->sheetPresentationController()) {
        settings->setDetents({SheetDetent::medium(), SheetDetent::large()});
        settings->setPrefersGrabberVisible(true);
        settings->setPreferredCornerRadius(NegativePromptHistoryViewController::kCornerRadius);
    }
    from->present(sheet, true);
}

// Takes over a saved prompt. A missing text counts as empty. Tags are replaced, even by an empty
// list, when tags are enabled; otherwise the current ones stay and are the ones reported.
void NegativePromptView::didSelectNegativePrompt(const NegativePromptData& prompt, ViewController* from)
{
    if (from) from->dismiss(true);
    const QString picked = prompt.negativePromptText.value_or(QString());
    setNegativeText(picked);
    if (m_enableTags) {
        keywords = prompt.tags;
        tagCount = int(keywords.size());
        updateTagCount();
    }
    if (auto* target = delegate()) {
        target->negativePromptTagsDidChange(keywords);
        // Needed for an empty pick, which setNegativeText() does not report. A non-empty text
        // reaches the delegate a second time here with the same value.
        target->negativePromptDidChange(picked);
    }
}

void NegativePromptView::onBookmarkTapped()
{
    const QString current = text();
    // The saved mark stops a second tap from storing the same prompt twice under a new id.
    if (m_isBookmarkSaved || current.isEmpty()) return;
    // Marked saved only once it is stored, so that a failed write can be tried again.
    if (!storage().saveNegativePrompt(NegativePromptData{QUuid::createUuid(), m_clock(), keywords, current})) return;
    m_isBookmarkSaved = true;
    updateBookmarkButton();
}

void NegativePromptView::onClearTapped()
{
    m_textView->setText(QString());
    m_negativeText.clear();
    m_isUpdated = false;
    m_clearBtn->hide();
    m_clearTagBtn->setVisible(!keywords.isEmpty());
    // With focus the box stays active, ready for typing. Tags are untouched, so their own clear
    // button may now appear.
    if (!m_textView->isFirstResponder()) showIdleStateIfEmpty();
    // The host holds the value the request takes: a cleared text must not be sent.
    if (auto* target = delegate()) target->negativePromptDidChange(QString());
}

void NegativePromptView::onClearTagsTapped()
{
    // List and count are cleared before the refresh, because updateTagCount() may go idle only if
    // keywords is already empty.
    keywords.clear();
    tagCount = 0;
    updateTagCount();
    if (auto* target = delegate()) target->negativePromptTagsDidChange({});
}

void NegativePromptView::onTagTapped()
{
    // The picker is set up before it is presented, so it opens with the current keywords selected.
    // A null picker fails the cast harmlessly and is caught by the check below, after the keyboard
    // has been closed.
    auto picker = Storyboard(TagKeywordPicking::kStoryboard).instantiate(TagKeywordPicking::kIdentifier);
    if (auto* picking = dynamic_cast<TagKeywordPicking*>(picker.get())) {
        picking->setTagKeywordDelegate(this);
        picking->setSelectedKeywords(keywords);
        picking->useNegativePromptTags();
    }
    m_textView->resignFirstResponder();
    ViewController* from = ViewController::owning(this);
    if (!picker || !from) return;
    if (auto* sheet = picker->sheetPresentationController()) {
        sheet->setDetents({SheetDetent::large()});
        sheet->setPrefersGrabberVisible(true);
    }
    from->present(picker, true);
}

void NegativePromptView::didSelectKeywords(const QStringList& list)
{
    keywords = list;
    tagCount = int(list.size());
    updateTagCount();
    if (auto* target = delegate()) target->negativePromptTagsDidChange(list);
}

void NegativePromptView::keywordPickerDidClose()
{
    // Focus runs editingDidBegin(), which opens the action row. This is how picking tags in an
    // empty, idle box brings up the clear-tags button.
    if (!text().isEmpty() || !keywords.isEmpty()) m_textView->becomeFirstResponder();
}

void NegativePromptView::onPinTapped()
{
    // The new state is kept for the icon and passed on; storing it is left to the delegate.
    m_isPinned = !m_isPinned;
    updatePinButton();
    if (auto* target = delegate()) target->negativePromptPinDidChange(m_isPinned);
}

// MARK: - One-time tip

bool NegativePromptView::isNegativePromptTipEnabled() const
{
    // Needs a delegate, its consent to onboarding, and a tip still on offer for this feature; the
    // last is asked only if the first two hold.
    NegativePromptDelegate* target = delegate();
    if (!target || !static_cast<ComponentOnboardingProtocol*>(target)->allowsComponentOnboarding()) return false;
    return TextualOnboardingManager::isTipOffered(kFeatureId, home());
}

void NegativePromptView::configureInfoButton()
{
    m_infoButton->setVisible(isNegativePromptTipEnabled());
}

// With the flag set, the screen is taken two parents above the owning controller; a missing level
// gives null, which infoButtonTapped() treats as having no screen.
ViewController* NegativePromptView::hostViewController() const
{
    ViewController* first = ViewController::owning(this);
    if (!first || !showingFromTTIBaseViewModel) return first;
    ViewController* parent = first->parentViewController();
    return parent ? parent->parentViewController() : nullptr;
}

void NegativePromptView::infoButtonTapped()
{
    // Marked as used before the tip is shown, so it is spent even if showing fails.
    setTextualOnboardingFeature(kFeatureId, false);
    m_hideTextColor = true;
    updateTitleColor();
    m_hideIconColor = true;
    updateInfoButtonColor();
    NegativePromptDelegate* target = delegate();
    auto* host = target ? static_cast<ComponentOnboardingProtocol*>(target) : nullptr;
    // Without a screen to show it in, the tip is spent all the same and the row comes back.
    if (!hostViewController() || !TextualOnboardingManager::showComponentTip(kFeatureId, m_infoButton, m_titleText, this, host))
        textualOnboardingDidFinish();
}

// Ends the tip both after a normal close and when it could not be shown: the info button goes, and
// title and icon colors return for later use.
void NegativePromptView::textualOnboardingDidFinish()
{
    m_infoButton->hide();
    m_hideTextColor = false;
    updateTitleColor();
    m_hideIconColor = false;
    updateInfoButtonColor();
}

} // namespace ornivel
