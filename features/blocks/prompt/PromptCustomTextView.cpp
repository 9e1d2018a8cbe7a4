/*
 * Runs a prompt entry box: a text view that grows with its content, a list of tags, and buttons
 * that clear, fill or pick the text. The constructor builds and wires the views and gives them
 * their idle look; after that, view signals and host calls arrive in small handlers that switch
 * between idle and active controls and report to an optional delegate. Text changes end in
 * updateCharacterCount, which picks the clear button and refits the height. The tag, random,
 * generator and more-options buttons ask tipTakesPress first, since a first-use tip may take the
 * press in place of the action.
 */
#include "features/blocks/prompt/PromptCustomTextView.h"

#include "data/config/TextualOnboardingStore.h"
#include "data/config/UserDefaultsKeys.h"
#include "features/blocks/prompt/PromptBoxEvents.h"
#include "features/blocks/prompt/PromptBoxTip.h"
#include "features/blocks/prompt/PromptHeightFit.h"
#include "features/blocks/prompt/PromptHistoryPresenter.h"
#include "features/blocks/prompt/PromptMoreOptionsSheet.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/PromptTip.h"
#include "features/blocks/prompt/PromptWordMarks.h"
#include "features/blocks/prompt/RandomPromptChooser.h"
#include "features/blocks/prompt/TagKeywordPresenter.h"
#include "features/blocks/prompt/promptTextDelegate.h"
#include "platform/core/Diagnostics.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/Appearance.h"
#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/views/StackView.h"
#include "platform/sdk/KeyboardManager.h"
#include "ui/home/HomeViewModel.h"
#include "ui/style/LocalizedText.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewStyling.h"

#include <QApplication>
#include <QLabel>
#include <QResizeEvent>

namespace ornivel {

namespace {

Color onSurface() { return UIColor::orNeutral(UIColor::onSurface()); }
Color primaryVariant() { return UIColor::orNeutral(UIColor::primaryVariant()); }

} // namespace

PromptCustomTextView::PromptCustomTextView(QWidget* parent) : QWidget(parent), m_tip(std::make_unique<PromptBoxTip>())
{
    // The views have to exist before setupViews, which reaches into m_views straight away.
    buildContent();
    setupViews();
}

PromptCustomTextView::~PromptCustomTextView()
{
    // An overlay still on show has this box as its delegate, so it is taken down before the box
    // goes.
    removeOverlay();
}

void PromptCustomTextView::buildContent()
{
    m_views = PromptBoxViews::build(this);

    connect(m_views.cleaBtn, &Button::clicked, this, [this] { onPromptClearTapped(); });
    connect(m_views.clearTagBtn, &Button::clicked, this, [this] { onClearTagsTapped(); });
    connect(m_views.tagButton, &Button::clicked, this, [this] { onTagTapped(); });
    connect(m_views.randomBtn, &Button::clicked, this, [this] { onRandomPromptTapped(); });
    connect(m_views.generatePromptBtn, &Button::clicked, this, [this] { onGeneratePromptTapped(); });
    connect(m_views.moreOptionBtn, &Button::clicked, this, [this] { onMoreOptionsTapped(); });
    connect(m_views.historyIcon, &Button::clicked, this, [this] { didTapHistoryIcon(); });

    connect(m_views.promptTextView, &TextView::editingDidBegin, this, [this] { editingDidBegin(); });
    connect(m_views.promptTextView, &TextView::editingDidEnd, this, [this] { editingDidEnd(); });
    connect(m_views.promptTextView, &TextView::textDidChange, this, [this] { textDidChange(); });
    connect(m_views.promptTextView, &PromptTextView::selectionDidChange, this, [this] { selectionDidChange(); });
    // A callback and not a signal, because the text view needs the answer before it changes its
    // text.
    m_views.promptTextView->shouldChangeText = [this](const QString& replacement) { return shouldChangeText(replacement); };

    // Idle at first: nothing typed, nothing tagged.
    m_views.promptActionStack->hide();
    m_views.activeStack->hide();
    m_views.clearTagBtn->hide();
    m_views.cleaBtn->hide();
    m_views.tagCountLabel->hide();
    setPlaceholder(kPlaceholderText);
    setPromptViewHeight(boundedContentHeight());
}

void PromptCustomTextView::setupViews()
{
    m_views.nsfwView->setVisible(m_nsfw);
    updateBorderColor();
    m_views.promptTextView->setTextContainerInset({16, 18, 16, 18});
    m_views.cleaBtn->setTintColor(UIColor::aspectDark());
    // The keyboard notices of a phone have no desktop counterpart: its keyboard covers nothing.
    loadTextualOnboardingFeatures();
    tintTags(false);
    // Measured once more, as the insets above were set after buildContent took its first height.
    setPromptViewHeight(boundedContentHeight());
}

// MARK: - Settable state

void PromptCustomTextView::setIsMimialMode(bool minimal)
{
    m_minimalMode = minimal;
    m_views.actionContentView->setHidden(minimal);
    if (minimal) m_views.titleLabel->hide();
}

void PromptCustomTextView::setKeywords(const QStringList& keywords)
{
    m_keywords = keywords;
    // m_tagCount mirrors the size of m_keywords and changes together with it. The delegate is not
    // told here; didSelectKeywords and onClearTagsTapped do that for changes made by the user.
    m_tagCount = int(keywords.size());
    updateTagCount();
}

void PromptCustomTextView::setIsNsfw(bool nsfw)
{
    m_nsfw = nsfw;
    m_views.nsfwView->setVisible(nsfw);
    updateBorderColor();
}

void PromptCustomTextView::markBannedWords(const QStringList& words)
{
    // The focus stays in the box: the badge is read as a notice, with the words it marks.
    QWidget* badge = m_views.nsfwView;
    const auto* note = badge->findChild<QLabel*>(QStringLiteral("nsfwLabel"));
    // A missing label counts as an empty string, and simplified then removes the space left at the
    // front: no note with the words "a" and "b" reads "a, b".
    const QString said = QStringList{note ? note->text() : QString(), words.join(QStringLiteral(", "))}.join(QLatin1Char(' '));
    badge->setAccessibleName(said.simplified());
    // Read before setIsNsfw makes the badge visible. A badge that was already up does not appear
    // anew, so its changed words are announced outright below.
    const bool shown = badge->isVisible();
    setIsNsfw(true);
    PromptWordMarks::mark(promptTextView(), words);
    if (shown) Accessibility::announce(badge);
}

void PromptCustomTextView::setIsTagsHidden(bool hidden)
{
    m_tagsHidden = hidden;
    m_views.tagView->setHidden(hidden);
}

void PromptCustomTextView::setIsMoreOptionHidden(bool hidden)
{
    m_moreOptionHidden = hidden;
    m_views.moreOptionBtn->setHidden(hidden);
}

void PromptCustomTextView::setIsRandomPromptHidden(bool hidden)
{
    m_randomHidden = hidden;
    m_views.randomBtn->setHidden(hidden);
}

void PromptCustomTextView::setIsGeneratePromptHidden(bool hidden)
{
    m_generateHidden = hidden;
    m_views.generatePromptBtn->setHidden(hidden);
}

void PromptCustomTextView::setPlaceholder(const QString& key)
{
    m_placeholder = key;
    setLocalizedPlaceholderKey(m_views.promptTextView, key);
}

void PromptCustomTextView::showAsTapTarget(const QString& placeholderKey)
{
    PromptTextView* text = promptTextView();
    // Read-only and without focus, the text view takes no typing and never enters the editing
    // state by a click, so the box can stand as something to tap.
    text->setReadOnly(true);
    text->setFocusPolicy(Qt::NoFocus);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    enterPromptLabel()->hide();
    generatePromptBtn()->hide();
    randomBtn()->hide();
    stackContainerView()->hide();
    setIsGeneratePromptHidden(true);
    setIsRandomPromptHidden(true);
    setPlaceholder(placeholderKey);
}

QString PromptCustomTextView::text() const
{
    return m_views.promptTextView->text();
}

// MARK: - Looks

void PromptCustomTextView::updateBorderColor()
{
    // The colour follows the focus at the moment of the call, so this has to run again after the
    // focus changes, as both editing handlers do.
    ViewStyling::setBorderColor(m_views.actionContainerView, m_views.promptTextView->isFirstResponder() ? UIColor::outlineActive()
                                                                                           : UIColor::outlineNonActive());
}

void PromptCustomTextView::tintTags(bool highlighted)
{
    const Color color = highlighted ? primaryVariant() : onSurface();
    m_views.tagButton->setTintColor(color);
    m_views.tagCountLabel->setTextColor(color);
}

void PromptCustomTextView::updateTagCount()
{
    // Without tags the box falls back to idle, but only if the text is empty too, which
    // showIdleStateIfEmpty checks. With tags, clearTagBtn is left alone here; updateCharacterCount
    // shows it when there is no text.
    if (m_tagCount < 1) {
        m_views.tagCountLabel->hide();
        tintTags(false);
        showIdleStateIfEmpty();
        m_views.clearTagBtn->hide();
        return;
    }
    m_views.tagCountLabel->setText(QString::number(m_tagCount));
    m_views.tagCountLabel->show();
    tintTags(true);
}

void PromptCustomTextView::updateCharacterCount()
{
    // The two clear buttons take turns: text brings up cleaBtn, and tags without text bring up
    // clearTagBtn. No length is compared, so m_textInLimit and the delegate's flag tell whether
    // there is any text.
    if (!text().isEmpty()) {
        m_views.clearTagBtn->hide();
        m_views.cleaBtn->show();
        m_textInLimit = true;
        if (delegate) delegate->promptTextInLimit(true);
    } else {
        if (!m_keywords.isEmpty()) m_views.clearTagBtn->show();
        m_views.cleaBtn->hide();
        m_textInLimit = false;
        if (delegate) delegate->promptTextInLimit(false);
    }
    fitPromptHeight();
}

double PromptCustomTextView::boundedContentHeight() const
{
    // The content's own height, with the heights of kMinimumLines and kMaximumLines as its bounds.
    // The keyboard plays no part, unlike in fitPromptHeight.
    return PromptHeightFit::bounded(m_views.promptTextView->contentHeight(), m_views.promptTextView->heightForLines(kMinimumLines),
                                    m_views.promptTextView->heightForLines(kMaximumLines));
}

void PromptCustomTextView::setPromptViewHeight(double height)
{
    // Kept for fitPromptHeight, which hands it back as the current height. The widget itself takes
    // whole units, so 57.6 becomes 58.
    m_promptViewHeight = height;
    m_views.promptTextView->setFixedHeight(qRound(height));
}

void PromptCustomTextView::fitPromptHeight()
{
    const QWidget* window = this->window();
    PromptHeightFit::Input input;
    input.screenHeight = window ? window->height() : height();
    input.keyboardHeight = keyboardHeight;
    input.textViewTop = m_views.promptTextView->mapTo(this, QPoint(0, 0)).y();
    input.currentHeight = m_promptViewHeight;
    input.contentHeight = m_views.promptTextView->contentHeight();
    input.minimumHeight = m_views.promptTextView->heightForLines(kMinimumLines);
    input.maximumHeight = m_views.promptTextView->heightForLines(kMaximumLines);
    const auto fitted = PromptHeightFit::fit(input);
    // The new height is in place before the keyboard manager is asked to lay out again.
    setPromptViewHeight(fitted.height);
    if (fitted.reloadKeyboardLayout) KeyboardManager::shared().reloadLayoutIfNeeded();
}

void PromptCustomTextView::keyboardWillShow(const std::optional<QRectF>& keyboardEndFrame)
{
    // Without an end frame the last known height stays in use for the next fit.
    if (keyboardEndFrame) keyboardHeight = keyboardEndFrame->height();
}

void PromptCustomTextView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The wrapping follows the width.
    setPromptViewHeight(boundedContentHeight());
    // The first resize has no valid old size and is not reported, nor is a change of width alone:
    // 320x120 to 320x144 reaches the delegate, 320x120 to 400x120 does not.
    if (event->oldSize().isValid() && event->oldSize().height() != event->size().height() && delegate)
        delegate->promptViewHeightDidChange(this);
}

bool PromptCustomTextView::event(QEvent* event)
{
    if (event->type() == Appearance::traitChangeEventType()) updateBorderColor();
    return QWidget::event(event);
}

// MARK: - Idle and active

void PromptCustomTextView::showActive(bool promptActions)
{
    // The prompt actions are switched separately from the active stack, so a caller can show the
    // active controls without them.
    m_views.promptActionStack->setVisible(promptActions);
    m_views.idleStack->hide();
    m_views.activeStack->show();
}

void PromptCustomTextView::showIdle()
{
    m_views.promptActionStack->hide();
    m_views.idleStack->show();
    // The active stack may stay up beside the idle one, when the host asked for that through
    // setShowsTagsWhenIdle.
    m_views.activeStack->setVisible(m_tagsWhenIdle);
}

void PromptCustomTextView::showIdleStateIfEmpty()
{
    // Either tags or text keep the current controls. Unlike showIdle, this leaves
    // promptActionStack as it is, so editingDidEnd and onPromptClearTapped hide it themselves.
    if (!m_keywords.isEmpty() || !text().isEmpty()) return;
    m_views.idleStack->show();
    m_views.activeStack->setVisible(m_tagsWhenIdle);
}

void PromptCustomTextView::setShowsTagsWhenIdle(bool shows)
{
    m_tagsWhenIdle = shows;
    // isVisibleTo asks whether the idle stack is shown within the box, which also holds while the
    // box itself is off screen; isVisible would then be false and the change would be missed.
    if (m_views.idleStack->isVisibleTo(this)) m_views.activeStack->setVisible(shows);
}

// MARK: - Editing

void PromptCustomTextView::editingDidBegin()
{
    if (delegate) delegate->promptEditingDidChange(true);
    if (m_tagCount > 0) tintTags(true);
    showActive(true);
    // Refreshes the clear buttons and the height for text or tags that were there before editing
    // began.
    updateCharacterCount();
    updateBorderColor();
}

// Typed, pasted or put in (random, history, photo to prompt, inspiration): the host hears each
// the same way, so whatever it derives from the text (Generate above all) follows every one.
void PromptCustomTextView::textDidChange()
{
    if (delegate) delegate->promptTextDidChange(text());
    updateCharacterCount();
}

void PromptCustomTextView::selectionDidChange()
{
    // Any marked explicit words lose their mark once the user moves on.
    PromptWordMarks::clear(m_views.promptTextView);
    // The text is sent again even though only the selection moved, so the delegate must cope with
    // hearing the same text repeatedly.
    if (delegate) delegate->promptTextDidChange(text());
}

bool PromptCustomTextView::shouldChangeText(const QString& replacement)
{
    // Return ends editing in place of adding a line. Only a lone newline is caught: a pasted
    // "a\nb" goes in as it is.
    if (replacement == QStringLiteral("\n")) {
        m_views.promptTextView->resignFirstResponder();
        return false;
    }
    return true;
}

void PromptCustomTextView::editingDidEnd()
{
    if (delegate) delegate->promptEditingDidChange(false);
    tintTags(false);
    // Back to the plain bounded height, dropping what fitPromptHeight may have changed for the
    // keyboard.
    setPromptViewHeight(boundedContentHeight());
    // With text left in the box the active controls stay up after editing ends.
    if (text().isEmpty()) {
        m_views.promptActionStack->hide();
        showIdleStateIfEmpty();
    }
    updateBorderColor();
    // Sent last, so the delegate finds the box with its final height, controls and border.
    if (delegate) delegate->promptEditingDidEnd(this, text());
}

// MARK: - Filling and clearing

void PromptCustomTextView::setPrompt(const QString& prompt)
{
    if (prompt.isEmpty()) {
        clearPrompt();
        return;
    }
    setIsNsfw(false);
    // Filled while no control holds the keys (its screen coming back into view), the box gives
    // them back to nothing, for what brings the screen back to place them.
    const bool keysNowhere = !QApplication::focusWidget();
    // keysNowhere has to be read before this line, which itself gives the box the keys.
    m_views.promptTextView->becomeFirstResponder();
    m_views.promptTextView->setText(prompt);
    showActive(true);
    textDidChange();
    if (keysNowhere) m_views.promptTextView->clearFocus();
    m_views.promptTextView->resignFirstResponder();
}

void PromptCustomTextView::setPromptAndEdit(const QString& prompt)
{
    setPrompt(prompt);
    // setPrompt ends by giving up the focus, so it is taken again here. An empty prompt has just
    // cleared the box and does not start editing.
    if (!prompt.isEmpty()) m_views.promptTextView->becomeFirstResponder();
}

void PromptCustomTextView::applyRandomPrompt(const QString& prompt)
{
    setIsNsfw(false);
    m_views.promptTextView->becomeFirstResponder();
    m_views.promptTextView->setText(prompt);
    // Comes after the focus is taken, because editingDidBegin shows the active controls. Unlike
    // setPrompt, the box ends up idle although it holds text, and editingDidEnd leaves the stacks
    // alone while there is text.
    showIdle();
    textDidChange();
    m_views.promptTextView->resignFirstResponder();
}

void PromptCustomTextView::clearPrompt()
{
    setIsNsfw(false);
    m_views.promptTextView->setText(QString());
    // The delegate hears of the empty text as an ordinary change; promptTextCleared is kept for
    // the user's own press in onPromptClearTapped.
    textDidChange();
    setPromptViewHeight(boundedContentHeight());
    m_views.promptActionStack->hide();
}

void PromptCustomTextView::onPromptClearTapped()
{
    // Sent while the old text is still in place, so a delegate that reads the box here sees what
    // is about to go.
    if (delegate) delegate->promptTextCleared();
    setIsNsfw(false);
    m_views.promptTextView->setText(QString());
    updateCharacterCount();
    m_views.cleaBtn->hide();
    if (!m_keywords.isEmpty()) m_views.clearTagBtn->show();
    // While the user is still in the box the active controls stay; otherwise the box goes back to
    // idle, provided there are no tags either.
    if (!m_views.promptTextView->isFirstResponder()) {
        m_views.promptActionStack->hide();
        showIdleStateIfEmpty();
    }
    setPromptViewHeight(boundedContentHeight());
}

// MARK: - Tags

void PromptCustomTextView::onTagTapped()
{
    if (tipTakesPress(PromptTip::kTagKeywords, m_views.tagButton)) return;
    m_views.promptTextView->resignFirstResponder();
    // The picker starts from the current tags and is given this box, which takes the result in
    // didSelectKeywords and the closing in keywordPickerDidClose.
    presentTagKeywords(host(), this, m_keywords);
}

void PromptCustomTextView::didSelectKeywords(const QStringList& keywords)
{
    // The box takes the new tags first, so its count and tint are current when the delegate is
    // told.
    setKeywords(keywords);
    if (delegate) delegate->keywordsDidChange(keywords);
}

void PromptCustomTextView::keywordPickerDidClose()
{
    // Editing resumes if there is text or at least one tag; a box left with neither stays idle.
    if (!text().isEmpty() || !m_keywords.isEmpty()) m_views.promptTextView->becomeFirstResponder();
}

void PromptCustomTextView::onClearTagsTapped()
{
    setKeywords({});
    if (delegate) delegate->keywordsDidChange({});
    m_views.promptTextView->resignFirstResponder();
}

// MARK: - Random prompt and photo to prompt

void PromptCustomTextView::onRandomPromptTapped()
{
    if (tipTakesPress(PromptTip::kRandomPrompt, m_views.randomBtn)) return;
    // Logged before a prompt is chosen, so a press counts even when none comes back, while a press
    // taken by a tip does not.
    logRandomPromptEvent();
    // Read at every tap: a new remote value counts from the next one.
    const auto chosen = RandomPromptChooser::choose(HomeViewModel::shared().remoteConfigUseCases.getRandomPrompts->execute());
    if (!chosen) return;
    applyRandomPrompt(*chosen);
    // By now applyRandomPrompt has sent the new text through promptTextDidChange, so the delegate
    // already has it.
    if (delegate) delegate->randomPromptApplied();
}

void PromptCustomTextView::onGeneratePromptTapped()
{
    if (tipTakesPress(PromptTip::kPromptGenerator, m_views.generatePromptBtn)) return;
    if (delegate) delegate->openPromptGenerator();
}

// MARK: - Prompt history and more options

void PromptCustomTextView::onMoreOptionsTapped()
{
    if (tipTakesPress(PromptTip::kPromptFeatures, m_views.moreOptionBtn)) return;
    ViewController* from = host();
    if (!from) return;
    // The sheet can outlive the box, so its callback holds a guarded pointer and looks the host up
    // afresh when it runs.
    const QPointer<PromptCustomTextView> self(this);
    from->present(PromptMoreOptionsSheet::make([self] {
        if (!self) return;
        if (ViewController* presenter = self->host()) self->presentPromptHistory(presenter);
    }),
                  true);
}

void PromptCustomTextView::didTapHistoryIcon()
{
    logPromptHistoryEvent();
    const QString current = text();
    // The icon opens the history only from a box that is empty or holds exactly kPlaceholderText;
    // the press is logged either way. The way through the more-options sheet has no such check.
    if (!current.isEmpty() && current != kPlaceholderText) return;
    m_views.promptTextView->resignFirstResponder();
    ViewController* from = host();
    if (!from) {
        Diagnostics::log(QStringLiteral("didTapHistoryIcon(_:)"), QStringLiteral("parent not found"));
        return;
    }
    presentPromptHistory(from);
}

void PromptCustomTextView::presentPromptHistory(ViewController* from)
{
    // The namespace is needed, as the bare name would find this method and hide the free function.
    ornivel::presentPromptHistory(from, this);
}

void PromptCustomTextView::didSelectPrompt(const PromptData& prompt, ViewController*)
{
    // The host hears the pick before the box starts editing.
    if (delegate) delegate->promptTextDidChange(prompt.promptText);
    // setPrompt goes through textDidChange, so the delegate gets the same text a second time. An
    // empty pick clears the box.
    setPrompt(prompt.promptText);
}

// MARK: - Analytics

void PromptCustomTextView::logRandomPromptEvent()
{
    PromptBoxEvents::logRandomPrompt(host());
}

void PromptCustomTextView::logPromptHistoryEvent()
{
    PromptBoxEvents::logPromptHistory(host());
}

ViewController* PromptCustomTextView::host() const
{
    // Looked up on each call and not stored, so it follows the box into another controller.
    // Callers that present something have to expect null.
    return ViewController::owning(this);
}

// MARK: - First-use tips

void PromptCustomTextView::loadTextualOnboardingFeatures()
{
    const auto stored = ornivel::loadTextualOnboardingFeatures(QString::fromLatin1(UserDefaultsKeys::textualOnboardingFeatures));
    if (!stored || stored->isEmpty()) return;
    // Features without an id are skipped, and a known id is overwritten, so loading again
    // refreshes the entries.
    for (const TextualFeatureOnboardingModel& feature : *stored)
        if (feature.featureId) featuresDict.insert(*feature.featureId, feature);
}

bool PromptCustomTextView::shouldShowTextualOnboarding(const QString& featureId)
{
    // No configuration yet reads as the switch off.
    if (!HomeViewModel::shared().remoteConfigUseCases.getEnableTextualOnboarding->execute()) return false;
    // One tip at a time: an active one blocks the next until tipTakesPress or overlayDismissed
    // clears the flag.
    if (isOnboardingActive) return false;
    if (HomeViewModel::shared().isInteractiveOnboardingCurrentlyActive) return false;
    if (!enableTextualOnboarding) return false;
    const auto it = featuresDict.constFind(featureId);
    // A feature that is not in featuresDict, or has no enableOnboarding value, shows no tip.
    return it != featuresDict.constEnd() && it->enableOnboarding.value_or(false);
}

bool PromptCustomTextView::tipTakesPress(const QString& featureId, Button* button)
{
    // A tip on its way takes the press, as the tip on show takes every touch.
    if (m_tip->isPending()) return true;
    // True tells the caller to drop its action. A first press shows the tip and returns true; with
    // the tip up, isOnboardingActive is set, so the next press that arrives here fails this test,
    // takes the tip down and lets the action run.
    if (shouldShowTextualOnboarding(featureId)) {
        const QPointer<PromptCustomTextView> self(this);
        m_tip->show(featureId, button, this, static_cast<HighlightTextualOverlayViewDelegate*>(this), [self] {
            if (!self) return;
            self->loadTextualOnboardingFeatures();
            // The flag is set only if an overlay really came up, so a tip that did not appear does
            // not block the others.
            if (self->m_tip->overlay()) self->isOnboardingActive = true;
        });
        return true;
    }
    isOnboardingActive = false;
    removeOverlay();
    return false;
}

void PromptCustomTextView::overlayDidTapOutside()
{
    overlayDismissed();
}

void PromptCustomTextView::overlayDismissed()
{
    // Cleared together with the overlay, so that the next press may bring up another tip.
    isOnboardingActive = false;
    removeOverlay();
}

QWidget* PromptCustomTextView::overlay() const
{
    return m_tip->overlay();
}

void PromptCustomTextView::removeOverlay()
{
    m_tip->remove();
}

} // namespace ornivel
