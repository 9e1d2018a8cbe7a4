/*
 * Switches the negative-prompt field between an idle look, with the list button and a fixed
 * height, and an active one, with the action row and a height fitted to the text. Text, tags and
 * focus decide this together: the field falls back to idle once it has none of the three. Signals
 * from the text view and the buttons, picks from the history sheet and answers of the tag picker
 * change this shared state, refresh the controls and report to the delegate. keywords and tagCount
 * form a pair, which has to be set before updateTagCount runs. The tip blanks the title and its
 * icon by colour until textualOnboardingDidFinish brings them back.
 */
#include "features/blocks/prompt/history/NegativePromptView.h"

#include "data/storage/LocalStorageFactory.h"
#include "features/blocks/prompt/history/NegativePromptDelegate.h"
#include "features/blocks/prompt/history/NegativePromptHistoryViewController.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/TagKeywordPresenter.h"
#include "data/config/TextualOnboardingStore.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/Appearance.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/sdk/KeyboardManager.h"
#include "ui/controls/ControlStyle.h"
#include "ui/home/HomeViewModel.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewStyling.h"
#include "ui/tips/HighlightTextualOverlay.h"
#include "ui/tips/TextualOnboardingManager.h"

#include <QUuid>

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
    // Has to come first: until it returns, the pointers in m_views are null, and the setup below
    // uses them.
    m_views = NegativePromptViews::build(this);
    // Set up as the field comes from its layout: insets, pin, and the text view reporting here.
    // Vertical insets a little under a phone's, so that one line fits the idle height.
    m_views.textView->setTextContainerInset({18, 16, 18, 16});
    m_views.pinBtn->setVisible(!m_isPinHidden);
    connect(m_views.textView, &TextView::editingDidBegin, this, [this] { editingDidBegin(); });
    connect(m_views.textView, &TextView::editingDidEnd, this, [this] { editingDidEnd(); });
    connect(m_views.textView, &TextView::textDidChange, this, [this] { handleTextChange(); });
    connect(m_views.textView, &PromptTextView::selectionDidChange, this, [this] { selectionDidChange(); });
    // A replacement that is exactly one newline, as Return gives, ends editing and is not
    // inserted. Longer replacements pass even with a newline inside: "\n" is refused, "a\nb" is
    // let in.
    m_views.textView->shouldChangeText = [this](const QString& replacement) {
        if (replacement != QStringLiteral("\n")) return true;
        m_views.textView->resignFirstResponder();
        return false;
    };
    connect(m_views.myListBtn, &Button::clicked, this, [this] { onMyListTapped(); });
    connect(m_views.bookmarkBtn, &Button::clicked, this, [this] { onBookmarkTapped(); });
    connect(m_views.clearBtn, &Button::clicked, this, [this] { onClearTapped(); });
    connect(m_views.clearTagBtn, &Button::clicked, this, [this] { onClearTagsTapped(); });
    connect(m_views.tagButton, &Button::clicked, this, [this] { onTagTapped(); });
    connect(m_views.pinBtn, &Button::clicked, this, [this] { onPinTapped(); });
    connect(m_views.infoButton, &Button::clicked, this, [this] { infoButtonTapped(); });

    m_views.clearBtn->hide();
    m_views.clearTagBtn->hide();
    m_views.tagCountLabel->hide();
    // Stays hidden until configureInfoButton finds a delegate that allows the tip.
    m_views.infoButton->hide();
    showIdle();
    updateBookmarkButton();
    updatePinButton();
    updateTitleColor();
    updateInfoButtonColor();
    tintTags(false);
    updateBorderColor();
}

NegativePromptView::~NegativePromptView() = default;

// MARK: - Host state

void NegativePromptView::setDelegate(NegativePromptDelegate* delegate)
{
    m_delegate.reset(delegate);
    // Whether the tip is offered depends on the delegate, so a new one, or null, means asking
    // again.
    configureInfoButton();
}

void NegativePromptView::setPinHidden(bool hidden)
{
    m_isPinHidden = hidden;
    m_views.pinBtn->setVisible(!hidden);
}

void NegativePromptView::setEnableTags(bool enabled)
{
    m_enableTags = enabled;
    // Takes the button and the count badge away together, as both sit in tagView. The keywords
    // themselves are kept.
    m_views.tagView->setVisible(enabled);
}

QString NegativePromptView::text() const
{
    return m_views.textView->text();
}

// Reads the widgets' own hidden flags rather than isVisible(), so the answer also holds while the
// window is not on screen. showIdle and showActive keep the two flags opposite.
bool NegativePromptView::isIdle() const
{
    return !m_views.myListBtn->isHidden() && m_views.actionStack->isHidden();
}

LocalStorageFactory& NegativePromptView::storage() const
{
    return m_storage ? *m_storage : LocalStorageFactory::shared();
}

HomeViewModel& NegativePromptView::home() const
{
    return m_home ? *m_home : HomeViewModel::shared();
}

void NegativePromptView::setNegativeText(const QString& value)
{
    m_negativeText = value;
    m_views.textView->setText(value);
    if (value.isEmpty()) {
        // Nothing to show: back to the list button, and no edit to report.
        m_isUpdated = false;
        m_views.clearBtn->hide();
        m_views.clearTagBtn->setVisible(!keywords.isEmpty());
        // The field stays active if tags remain or the text view still has the focus.
        showIdleStateIfEmpty();
        return;
    }
    // This reports the text to the delegate but leaves the height alone while the field is idle;
    // showActive then fits it.
    handleTextChange();
    showActive();
    // Ends without the focus, so a caller that wants to go on typing has to take it after this
    // call, as didSelectNegativePrompt does.
    m_views.textView->resignFirstResponder();
}

// MARK: - States

void NegativePromptView::showIdle()
{
    m_views.myListBtn->show();
    m_views.actionStack->hide();
    setTextViewHeight(kIdleHeight);
}

void NegativePromptView::showActive()
{
    m_views.myListBtn->hide();
    m_views.actionStack->show();
    setTextViewHeight(fittedHeight());
}

void NegativePromptView::showIdleStateIfEmpty()
{
    // One remaining tag, one character or the focus is enough to keep the action row, since its
    // buttons act on just these.
    if (!keywords.isEmpty() || !text().isEmpty() || m_views.textView->isFirstResponder()) return;
    showIdle();
}

void NegativePromptView::updateActionVisibility()
{
    if (text().isEmpty())
        showIdleStateIfEmpty();
    else
        showActive();
}

// Content height, held between the idle height and that of kMaximumLines lines. With 54 idle and,
// say, 140 for six lines, content of 30 gives 54, 90 stays 90 and 200 gives 140. The inner max
// keeps the upper bound from falling below the lower one, for which std::clamp is undefined.
int NegativePromptView::fittedHeight() const
{
    const double content = m_views.textView->contentHeight();
    const double most = m_views.textView->heightForLines(kMaximumLines);
    return qRound(std::clamp(content, double(kIdleHeight), std::max(double(kIdleHeight), most)));
}

void NegativePromptView::setTextViewHeight(int height)
{
    m_textViewHeight = height;
    m_views.textView->setFixedHeight(height);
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
    if (tagCount > 0) tintTags(true);
    // Also brings up the right clear button for the present text and tags, which may have changed
    // while the field was not being edited.
    handleTextChange();
    showActive();
    updateBorderColor();
}

// A changed selection is treated as a possible edit: the text is read and reported again, and the
// bookmark loses its saved mark so that the text can be stored once more.
void NegativePromptView::selectionDidChange()
{
    handleTextChange();
    m_isBookmarkSaved = false;
    updateBookmarkButton();
    updateActionVisibility();
}

void NegativePromptView::editingDidEnd()
{
    tintTags(false);
    // Text keeps the fitted height. Without text, tags alone still hold the active state, through
    // the check in showIdleStateIfEmpty.
    if (!text().isEmpty())
        setTextViewHeight(fittedHeight());
    else
        showIdleStateIfEmpty();
    updateBorderColor();
}

// Brings the stored text, the clear buttons and the delegate in line with the text view. It also
// runs when editing begins or the selection changes, so the delegate can get the same text twice
// in a row.
void NegativePromptView::handleTextChange()
{
    if (!isIdle()) setTextViewHeight(fittedHeight());
    KeyboardManager::shared().reloadLayoutIfNeeded();
    const QString current = text();
    m_negativeText = current;
    if (!current.isEmpty()) {
        m_views.clearBtn->show();
        // The two clear buttons take turns: with text, clearBtn shows and clears the text; once
        // that is empty, clearTagBtn shows if there are tags left to clear.
        m_views.clearTagBtn->hide();
        m_isUpdated = true;
    } else {
        m_isUpdated = false;
        m_views.clearBtn->hide();
        m_views.clearTagBtn->setVisible(!keywords.isEmpty());
    }
    if (auto* target = delegate()) target->negativePromptDidChange(current);
}

// MARK: - Looks

void NegativePromptView::updateBorderColor()
{
    ViewStyling::setBorderColor(m_views.containerStackView,
                                m_views.textView->isFirstResponder() ? UIColor::outlineActive() : UIColor::outlineNonActive());
}

void NegativePromptView::tintTags(bool highlighted)
{
    const Color color = highlighted ? primaryVariant() : onSurface();
    m_views.tagButton->setTintColor(color);
    m_views.tagCountLabel->setTextColor(color);
}

// Brings the badge and the tint in line with tagCount. Callers set keywords first, because
// showIdleStateIfEmpty looks at that list and not at the count: with stale keywords the field
// would stay active after its tags were cleared.
void NegativePromptView::updateTagCount()
{
    if (tagCount < 1) {
        tintTags(false);
        m_views.tagCountLabel->hide();
        showIdleStateIfEmpty();
        m_views.clearTagBtn->hide();
        return;
    }
    m_views.tagCountLabel->setText(QString::number(tagCount));
    m_views.tagCountLabel->show();
    tintTags(true);
}

// The image is tinted for the style in force at the time of the call, so event() calls this again
// after an appearance change.
void NegativePromptView::updateBookmarkButton()
{
    const UserInterfaceStyle style = Appearance::styleOf(this);
    // Read as a check box: saved or not, as the filled bookmark shows it.
    Accessibility::setRole(m_views.bookmarkBtn, Accessibility::Role::ToggleButton);
    m_views.bookmarkBtn->setSelected(m_isBookmarkSaved);
    m_views.bookmarkBtn->setImage(m_isBookmarkSaved ? ControlStyle::tintedAsset(QStringLiteral("bookmarkBold"), UIColor::primary(), style)
                                              : ControlStyle::tintedAsset(QStringLiteral("bookmarkOutline"), UIColor::onSurface(), style));
}

void NegativePromptView::updatePinButton()
{
    const UserInterfaceStyle style = Appearance::styleOf(this);
    m_views.pinBtn->setImage(m_isPinned ? ControlStyle::tintedAsset(QStringLiteral("PinIconSelected"), UIColor::primary(), style)
                                  : ImageAssets::named(QStringLiteral("PinIconIdle")));
}

void NegativePromptView::updateTitleColor()
{
    // Transparent rather than hidden, so that the label keeps its place in the title row while the
    // tip is up.
    m_views.titleText->setTextColor(m_hideTextColor ? Color(Qt::transparent) : onSurface());
}

void NegativePromptView::updateInfoButtonColor()
{
    m_views.infoButton->setTintColor(m_hideIconColor ? Color(Qt::transparent) : onSurface());
}

void NegativePromptView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // onViewDrawn is the host's code and may cause another paint before it returns. The flag lets
    // that inner paint through without calling back again, which would otherwise recurse.
    if (m_inDrawnCallback) return;
    m_inDrawnCallback = true;
    onViewDrawn();
    m_inDrawnCallback = false;
}

bool NegativePromptView::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (ControlStyle::isAppearanceEvent(event)) {
        updateBorderColor();
        updateBookmarkButton();
        updatePinButton();
    }
    // The tip's state may have changed while the field was away, so it is asked for again on show.
    if (event->type() == QEvent::Show) configureInfoButton();
    return handled;
}

// MARK: - Actions

void NegativePromptView::onMyListTapped()
{
    // The list is offered for an empty field alone, so a pick cannot overwrite typed text.
    if (!text().isEmpty()) return;
    m_views.textView->resignFirstResponder();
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

void NegativePromptView::didSelectNegativePrompt(const NegativePromptData& prompt, ViewController* from)
{
    if (from) from->dismiss(true);
    const QString picked = prompt.negativePromptText.value_or(QString());
    // Drops the focus at its end when there is text, so the focus is taken after it and not
    // before.
    setNegativeText(picked);
    // The keys go on in the box the pick filled: the list's button is gone with the empty box.
    if (!picked.isEmpty()) m_views.textView->becomeFirstResponder();
    // With tags off, the entry's own tags are ignored and the present keywords stay as they are.
    if (m_enableTags) {
        keywords = prompt.tags;
        tagCount = int(keywords.size());
        updateTagCount();
    }
    // Needed for an empty pick too: setNegativeText returns early then, without going through
    // handleTextChange and its report.
    if (auto* target = delegate()) {
        target->negativePromptTagsDidChange(keywords);
        target->negativePromptDidChange(picked);
    }
}

void NegativePromptView::onBookmarkTapped()
{
    const QString current = text();
    // Each save makes a new id, so the flag is what stops a second press from storing the same
    // text twice. An empty text is not stored at all.
    if (m_isBookmarkSaved || current.isEmpty()) return;
    // Marked saved only once it is stored, so that a failed write can be tried again.
    if (!storage().saveNegativePrompt(NegativePromptData{QUuid::createUuid(), m_clock(), keywords, current})) return;
    m_isBookmarkSaved = true;
    updateBookmarkButton();
}

void NegativePromptView::onClearTapped()
{
    m_views.textView->setText(QString());
    m_negativeText.clear();
    m_isUpdated = false;
    m_views.clearBtn->hide();
    // With the text gone, the cross for the tags takes the place of this one, provided there are
    // tags.
    m_views.clearTagBtn->setVisible(!keywords.isEmpty());
    if (!m_views.textView->isFirstResponder()) showIdleStateIfEmpty();
    // The host holds the value the request takes: a cleared text must not be sent.
    if (auto* target = delegate()) target->negativePromptDidChange(QString());
}

void NegativePromptView::onClearTagsTapped()
{
    // Both go before updateTagCount, which may return the field to idle on finding keywords empty.
    keywords.clear();
    tagCount = 0;
    updateTagCount();
    if (auto* target = delegate()) target->negativePromptTagsDidChange({});
}

void NegativePromptView::onTagTapped()
{
    m_views.textView->resignFirstResponder();
    // The picker answers through didSelectKeywords and keywordPickerDidClose, with this view as
    // its delegate.
    presentTagKeywords(ViewController::owning(this), this, keywords, TagKeywordSet::NegativePrompt);
}

void NegativePromptView::didSelectKeywords(const QStringList& list)
{
    // The picked list replaces the old one as a whole; nothing is merged.
    keywords = list;
    tagCount = int(list.size());
    updateTagCount();
    if (auto* target = delegate()) target->negativePromptTagsDidChange(list);
}

void NegativePromptView::keywordPickerDidClose()
{
    // Taking the focus starts editing again, and that is what shows the action row and, for tags
    // without text, the button to clear them. An empty field is left idle.
    if (!text().isEmpty() || !keywords.isEmpty()) m_views.textView->becomeFirstResponder();
}

void NegativePromptView::onPinTapped()
{
    m_isPinned = !m_isPinned;
    updatePinButton();
    if (auto* target = delegate()) target->negativePromptPinDidChange(m_isPinned);
}

// MARK: - One-time tip

bool NegativePromptView::isNegativePromptTipEnabled() const
{
    NegativePromptDelegate* target = delegate();
    // Without a delegate nobody can allow the tip, so it counts as off and the manager is not
    // asked.
    if (!target || !static_cast<ComponentOnboardingProtocol*>(target)->allowsComponentOnboarding()) return false;
    return TextualOnboardingManager::isTipOffered(kFeatureId, home());
}

void NegativePromptView::configureInfoButton()
{
    m_views.infoButton->setVisible(isNegativePromptTipEnabled());
}

// The controller that owns the view, or with showingFromTTIBaseViewModel set the one two levels
// above it: for A inside B inside C this gives C. It is null when a level is missing, which
// infoButtonTapped takes as having no screen.
ViewController* NegativePromptView::hostViewController() const
{
    ViewController* first = ViewController::owning(this);
    if (!first || !showingFromTTIBaseViewModel) return first;
    ViewController* parent = first->parentViewController();
    return parent ? parent->parentViewController() : nullptr;
}

void NegativePromptView::infoButtonTapped()
{
    // Pressed again under its own tip: the press answers the tip, which then ends it.
    if (m_hideIconColor) return;
    // Marked before the tip is shown, so it counts as spent whichever way the steps below turn
    // out.
    setTextualOnboardingFeature(kFeatureId, false);
    m_hideTextColor = true;
    updateTitleColor();
    m_hideIconColor = true;
    updateInfoButtonColor();
    NegativePromptDelegate* target = delegate();
    auto* host = target ? static_cast<ComponentOnboardingProtocol*>(target) : nullptr;
    // Without a screen to show it in, the tip is spent all the same and the row comes back.
    if (!hostViewController() || !TextualOnboardingManager::showComponentTip(kFeatureId, m_views.infoButton, m_views.titleText, this, host))
        textualOnboardingDidFinish();
}

// Undoes what infoButtonTapped did to the title row. Called when the tip ends, or directly when it
// could not be shown; a repeated call changes nothing further.
void NegativePromptView::textualOnboardingDidFinish()
{
    m_views.infoButton->hide();
    m_hideTextColor = false;
    updateTitleColor();
    m_hideIconColor = false;
    updateInfoButtonColor();
}

} // namespace ornivel
