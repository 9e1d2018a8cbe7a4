#pragma once

#include "features/blocks/prompt/history/NegativePromptHistoryVCDelegate.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/TableViewDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"
#include "platform/reactive/AnyCancellable.h"

#include <vector>

namespace ornivel {

class Button;
class EmptyBackgroundConfigurableTableView;
class LocalStorageFactory;

// The bookmarked negative prompts, newest first. A row is picked (handed to the delegate, which
// dismisses the sheet) or deleted without asking: by a swipe, or, as the table gives every row
// with a delete action, its context menu or the Delete key. Every question reads the history
// afresh.
class NegativePromptHistoryViewController : public ViewController, public CollectionViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kNibName = QStringLiteral("NegativePromptHistoryViewController");
    static constexpr double kCornerRadius = 24;

    explicit NegativePromptHistoryViewController(LocalStorageFactory& storage);
    ~NegativePromptHistoryViewController() override;

    NegativePromptHistoryVCDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(NegativePromptHistoryVCDelegate* delegate) { m_delegate.reset(delegate); }

    Button* dismissBtn() const { return m_dismissBtn; }
    EmptyBackgroundConfigurableTableView* negativePromptTableView() const { return m_negativePromptTableView; }

    void dismissAction();
    // Deletes the entry at the row from the store and the table.
    void deleteRow(int row);

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView&, const IndexPath& path) override;
    std::optional<double> heightForRow(TableView&, const IndexPath& path) override;
    void didSelectItem(CollectionView&, const IndexPath& path) override;
    QList<SwipeAction> trailingSwipeActions(TableView&, const IndexPath& path) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    QList<NegativePromptData> freshList() const;

    LocalStorageFactory& m_storage;
    WeakDelegate<NegativePromptHistoryVCDelegate> m_delegate;
    std::vector<AnyCancellable> m_cancellables;
    Button* m_dismissBtn = nullptr;
    EmptyBackgroundConfigurableTableView* m_negativePromptTableView = nullptr;
};

} // namespace ornivel
