#pragma once

#include "features/blocks/prompt/history/NegativePromptHistoryVCDelegate.h"
#include "features/blocks/prompt/history/NegativePromptViews.h"
#include "features/blocks/prompt/TagKeywordViewDelegate.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/tips/TextualOnboardingManagerDelegate.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace ornivel {

class Button;
class HomeViewModel;
class Label;
class LocalStorageFactory;
class NegativePromptDelegate;
class PromptTextView;
class StackView;
class ViewController;

// The negative-prompt field of the advanced settings: a text of what not to draw, its tags, a
// list of bookmarked negative prompts to pick from (offered while the text is empty), a bookmark,
// clear buttons, a pin and a one-time tip. Every change goes to the delegate.
class NegativePromptView : public QWidget,
                           public TagKeywordViewDelegate,
                           public NegativePromptHistoryVCDelegate,
                           public TextualOnboardingManagerDelegate {
    Q_OBJECT
public:
    static constexpr int kIdleHeight = 54;
    static constexpr int kMaximumLines = 6;
    static inline const QString kFeatureId = QStringLiteral("NegativePrompt");

    explicit NegativePromptView(QWidget* parent = nullptr);
    ~NegativePromptView() override;

    NegativePromptDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(NegativePromptDelegate* delegate);

    // Where bookmarks go and the list comes from, and the time a bookmark is stamped with; the
    // shared database and the system clock unless a test gives its own (which must outlive this).
    void setStorage(LocalStorageFactory* storage) { m_storage = storage; }
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void setHomeViewModel(std::shared_ptr<HomeViewModel> home) { m_home = std::move(home); }

    // State hosts set.
    bool isUpdated() const { return m_isUpdated; }
    bool showingFromTTIBaseViewModel = true;
    bool isPinHidden() const { return m_isPinHidden; }
    void setPinHidden(bool hidden);
    QStringList keywords;
    int tagCount = 0;
    bool enableTags() const { return m_enableTags; }
    // Off on screens without negative-prompt tags: the tag button goes too.
    void setEnableTags(bool enabled);
    bool isBookmarkSaved() const { return m_isBookmarkSaved; }
    bool isPinned() const { return m_isPinned; }
    QString negativeText() const { return m_negativeText; }
    // Puts the text into the field (a host restoring a value, a pick from the list).
    void setNegativeText(const QString& text);
    bool hideTextColor() const { return m_hideTextColor; }
    bool hideIconColor() const { return m_hideIconColor; }
    std::function<void()> onViewDrawn = [] {};

    QString text() const;
    // True while the list button shows (nothing typed, no tags, not editing).
    bool isIdle() const;
    int textViewHeight() const { return m_textViewHeight; }

    // Outlets.
    Button* infoButton() const { return m_views.infoButton; }
    QWidget* containerStackView() const { return m_views.containerStackView; }
    Label* titleText() const { return m_views.titleText; }
    Button* clearTagBtn() const { return m_views.clearTagBtn; }
    QWidget* tagView() const { return m_views.tagView; }
    Button* bookmarkBtn() const { return m_views.bookmarkBtn; }
    Button* clearBtn() const { return m_views.clearBtn; }
    StackView* actionStack() const { return m_views.actionStack; }
    Button* myListBtn() const { return m_views.myListBtn; }
    Button* tagButton() const { return m_views.tagButton; }
    Label* tagCountLabel() const { return m_views.tagCountLabel; }
    PromptTextView* textView() const { return m_views.textView; }
    QWidget* containerView() const { return m_views.containerView; }
    Button* pinBtn() const { return m_views.pinBtn; }

    void onMyListTapped();
    void onBookmarkTapped();
    void onClearTapped();
    void onClearTagsTapped();
    void onTagTapped();
    void onPinTapped();
    void updateTagCount();
    void updateBookmarkButton();
    void updatePinButton();
    void configureInfoButton();
    bool isNegativePromptTipEnabled() const;
    void infoButtonTapped();
    ViewController* hostViewController() const;

    void didSelectKeywords(const QStringList& keywords) override;
    void keywordPickerDidClose() override;
    void didSelectNegativePrompt(const NegativePromptData& prompt, ViewController* from) override;
    void textualOnboardingDidFinish() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void editingDidBegin();
    void editingDidEnd();
    void selectionDidChange();
    void handleTextChange();
    void updateActionVisibility();
    void showIdleStateIfEmpty();
    void showIdle();
    void showActive();
    void setTextViewHeight(int height);
    int fittedHeight() const;
    void updateBorderColor();
    void tintTags(bool highlighted);
    void updateTitleColor();
    void updateInfoButtonColor();
    LocalStorageFactory& storage() const;
    HomeViewModel& home() const;

    WeakDelegate<NegativePromptDelegate> m_delegate;
    LocalStorageFactory* m_storage = nullptr;
    std::function<QDateTime()> m_clock = &QDateTime::currentDateTimeUtc;
    std::shared_ptr<HomeViewModel> m_home;
    bool m_isUpdated = false;
    bool m_isPinHidden = false;
    bool m_enableTags = true;
    bool m_isBookmarkSaved = false;
    bool m_isPinned = false;
    QString m_negativeText;
    bool m_hideTextColor = false;
    bool m_hideIconColor = false;
    int m_textViewHeight = kIdleHeight;
    bool m_inDrawnCallback = false;

    NegativePromptViews m_views;
};

} // namespace ornivel
