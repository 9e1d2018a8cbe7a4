#pragma once

#include "features/blocks/prompt/history/PromptHistoryCellTableViewCellDelegate.h"
#include "features/blocks/prompt/history/PromptHistoryDateText.h"
#include "features/blocks/prompt/PromptHistoryPicking.h"
#include "features/blocks/prompt/PromptHistoryViewControllerDelegate.h"
#include "features/blocks/prompt/history/PromptHistoryViewModel.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/TableViewDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"
#include "platform/reactive/AnyCancellable.h"

#include <vector>

namespace ornivel {

class EmptyBackgroundConfigurableTableView;
class LocalStorageFactory;
class PromptHistoryHeadingCrossComponentView;
class PromptHistoryManager;

// The prompt-history sheet: every recorded prompt, newest first, each with its day, copy buttons
// and a cross that deletes it (the Delete key on the focused row and the row's context menu do as
// the cross does; the rows are not swiped). Picking one moves it to the top of the history and
// hands it to the delegate once the sheet has gone.
class PromptHistoryViewController : public ViewController, public PromptHistoryPicking, public CollectionViewDataSource,
                                    public TableViewDelegate, public PromptHistoryCellTableViewCellDelegate {
    Q_OBJECT
public:
    static constexpr double kCopiedToastDuration = 0.6;
    static constexpr double kDetentAnimationDuration = 0.16;

    PromptHistoryViewController(LocalStorageFactory& storage, PromptHistoryManager& history,
                                PromptHistoryDateText dates = PromptHistoryDateText());
    ~PromptHistoryViewController() override;

    PromptHistoryViewModel& viewModel() { return m_viewModel; }
    EmptyBackgroundConfigurableTableView* historyListTableView() const { return m_historyListTableView; }
    PromptHistoryHeadingCrossComponentView* headingCrossComponentView() const { return m_headingCrossComponentView; }
    PromptHistoryViewControllerDelegate* delegate() const { return m_delegate.get(); }

    // PromptHistoryPicking
    void setPromptHistoryDelegate(PromptHistoryViewControllerDelegate* delegate) override;

    virtual void setupViews();
    virtual void bindViewModel();
    void didTapCross();
    void loadPrompts();
    // What a move of the sheet to another detent does; empty stands for none.
    void selectedDetentDidChange(const QString& identifier);

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView&, const IndexPath& path) override;
    std::optional<double> heightForRow(TableView&, const IndexPath& path) override;
    void didSelectItem(CollectionView&, const IndexPath& path) override;
    std::optional<SwipeAction> deleteAction(TableView& table, const IndexPath& path) override;

    void didTapDelete(PromptHistoryCellTableViewCell* cell) override;
    void didTapCopyPrompt(PromptHistoryCellTableViewCell* cell) override;
    void didTapCopyNegativePrompt(PromptHistoryCellTableViewCell* cell) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void traitCollectionDidChange(const std::optional<TraitCollection>& previous) override;

private:
    std::optional<PromptData> entryFor(PromptHistoryCellTableViewCell* cell) const;
    void copy(const QString& text);
    void offerCloseWhenEmpty();

    LocalStorageFactory& m_storage;
    PromptHistoryManager& m_history;
    PromptHistoryDateText m_dates;
    EmptyBackgroundConfigurableTableView* m_historyListTableView = nullptr;
    PromptHistoryHeadingCrossComponentView* m_headingCrossComponentView = nullptr;
    PromptHistoryViewModel m_viewModel;
    std::vector<AnyCancellable> m_cancellables;
    WeakDelegate<PromptHistoryViewControllerDelegate> m_delegate;
    bool m_detentChanged = false; // from then on the close button shows at the large detent only
};

} // namespace ornivel
