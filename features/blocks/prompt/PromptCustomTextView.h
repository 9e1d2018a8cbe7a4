#pragma once

#include "data/records/TextualFeatureOnboardingModel.h"
#include "features/blocks/prompt/EnableTextualOnboardingOn.h"
#include "features/blocks/prompt/PromptBoxViews.h"
#include "features/blocks/prompt/PromptHistoryViewControllerDelegate.h"
#include "features/blocks/prompt/TagKeywordViewDelegate.h"
#include "ui/tips/HighlightTextualOverlayViewDelegate.h"

#include <QHash>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

namespace ornivel {

class Button;
class Label;
class PromptBoxTip;
class PromptTextView;
class StackView;
class ViewController;
class promptTextDelegate;

// The prompt box of every screen that takes a prompt: the text, a clear button, tag keywords
// with their count, random prompts, photo to prompt, the prompt history and "More Options",
// an explicit-content badge, and first-use tips on the text-to-image host. It tells its host
// every change through promptTextDelegate and never sends a request itself.
class PromptCustomTextView : public QWidget, public TagKeywordViewDelegate, public PromptHistoryViewControllerDelegate,
                             public HighlightTextualOverlayViewDelegate {
    Q_OBJECT
public:
    static inline const QString kPlaceholderText = QStringLiteral("What do you want to create ?");
    static constexpr int kMinimumLines = 2;
    static constexpr int kMaximumLines = 6;

    explicit PromptCustomTextView(QWidget* parent = nullptr);
    ~PromptCustomTextView() override;

    // State a host sets.
    double keyboardHeight = 0;
    bool isOnboardingActive = false;
    promptTextDelegate* delegate = nullptr; // not owned
    bool isMimialMode() const { return m_minimalMode; }
    void setIsMimialMode(bool minimal);
    QHash<QString, TextualFeatureOnboardingModel> featuresDict;
    // The last tip overlay built.
    QWidget* overlay() const;
    QStringList keywords() const { return m_keywords; }
    void setKeywords(const QStringList& keywords);
    std::optional<EnableTextualOnboardingOn> enableTextualOnboarding;
    bool textInLimit() const { return m_textInLimit; }
    bool isNsfw() const { return m_nsfw; }
    void setIsNsfw(bool nsfw);
    // Shows the refusal and marks each banned word of the text in the error colour.
    void markBannedWords(const QStringList& words);
    int tagCount() const { return m_tagCount; }
    bool isTagsHidden() const { return m_tagsHidden; }
    void setIsTagsHidden(bool hidden);
    bool isMoreOptionHidden() const { return m_moreOptionHidden; }
    void setIsMoreOptionHidden(bool hidden);
    bool isRandomPromptHidden() const { return m_randomHidden; }
    void setIsRandomPromptHidden(bool hidden);
    bool isGeneratePromptHidden() const { return m_generateHidden; }
    void setIsGeneratePromptHidden(bool hidden);
    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString& key);
    // Tag keywords on show while the box is idle too, for a box whose idle controls are hidden (the
    // prompt sheet): leaving the text by Tab then still reaches them.
    void setShowsTagsWhenIdle(bool shows);
    // Shows the prompt only, for a box whose whole area is one tap target that edits it elsewhere:
    // read-only, no controls, and no keyboard stop of its own, so Tab reaches the tap target.
    void showAsTapTarget(const QString& placeholderKey);

    QString text() const;
    double promptViewHeight() const { return m_promptViewHeight; }

    // Outlets.
    QWidget* containerView() const { return m_views.containerView; }
    PromptTextView* promptTextView() const { return m_views.promptTextView; }
    QWidget* actionContainerView() const { return m_views.actionContainerView; }
    QWidget* actionContentView() const { return m_views.actionContentView; }
    Label* titleLabel() const { return m_views.titleLabel; }
    Label* enterPromptLabel() const { return m_views.enterPromptLabel; }
    StackView* promptActionStack() const { return m_views.promptActionStack; }
    Button* cleaBtn() const { return m_views.cleaBtn; }
    Button* clearTagBtn() const { return m_views.clearTagBtn; }
    StackView* idleStack() const { return m_views.idleStack; }
    StackView* activeStack() const { return m_views.activeStack; }
    QWidget* tagView() const { return m_views.tagView; }
    Button* tagButton() const { return m_views.tagButton; }
    Label* tagCountLabel() const { return m_views.tagCountLabel; }
    Button* randomBtn() const { return m_views.randomBtn; }
    Button* generatePromptBtn() const { return m_views.generatePromptBtn; }
    Button* moreOptionBtn() const { return m_views.moreOptionBtn; }
    // The sheet is no popover on the desktop; the more-options button is its own anchor.
    Button* kebabMenuButton() const { return m_views.moreOptionBtn; }
    Button* historyIcon() const { return m_views.historyIcon; }
    QWidget* nsfwView() const { return m_views.nsfwView; }
    QWidget* stackContainerView() const { return m_views.stackContainerView; }

    // Operations hosts and subclasses use.
    virtual void setupViews();
    // The keyboard's end frame, when the notice carries one; a desktop keyboard sends none.
    virtual void keyboardWillShow(const std::optional<QRectF>& keyboardEndFrame);
    virtual void applyRandomPrompt(const QString& text);
    virtual void setPrompt(const QString& text);
    // Fills the box from elsewhere (a prompt pasted from the photo's prompt) and leaves the keys in
    // it, after the text: the control that filled it is gone.
    void setPromptAndEdit(const QString& text);
    virtual void clearPrompt();
    virtual void presentPromptHistory(ViewController* from);
    virtual void onGeneratePromptTapped();
    virtual void onPromptClearTapped();
    virtual void onClearTagsTapped();
    virtual void loadTextualOnboardingFeatures();
    virtual void onRandomPromptTapped();
    virtual bool shouldShowTextualOnboarding(const QString& featureId);
    virtual void onMoreOptionsTapped();
    virtual void logRandomPromptEvent();
    virtual void logPromptHistoryEvent();
    virtual void onTagTapped();
    virtual void showIdleStateIfEmpty();
    void updateTagCount();
    void updateBorderColor();
    void updateCharacterCount();
    void fitPromptHeight();
    void didTapHistoryIcon();

    // TagKeywordViewDelegate
    void didSelectKeywords(const QStringList& keywords) override;
    void keywordPickerDidClose() override;
    // PromptHistoryViewControllerDelegate
    void didSelectPrompt(const PromptData& prompt, ViewController* from) override;
    // HighlightTextualOverlayViewDelegate: the user closed the tip.
    void overlayDidTapOutside() override;
    void overlayDismissed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildContent();
    void editingDidBegin();
    void editingDidEnd();
    void textDidChange();
    void selectionDidChange();
    bool shouldChangeText(const QString& replacement);
    void showActive(bool promptActions);
    void showIdle();
    void setPromptViewHeight(double height);
    double boundedContentHeight() const;
    void removeOverlay();
    // Whether the press of a button is taken by its first-use tip (shown now, or one on its way).
    bool tipTakesPress(const QString& featureId, Button* button);
    void tintTags(bool highlighted);
    ViewController* host() const;

    bool m_minimalMode = false;
    QStringList m_keywords;
    bool m_textInLimit = true;
    bool m_nsfw = false;
    int m_tagCount = 0;
    bool m_tagsHidden = false;
    bool m_moreOptionHidden = false;
    bool m_randomHidden = false;
    bool m_generateHidden = false;
    bool m_tagsWhenIdle = false;
    QString m_placeholder;
    double m_promptViewHeight = 0;
    std::unique_ptr<PromptBoxTip> m_tip;

    PromptBoxViews m_views;
};

} // namespace ornivel
