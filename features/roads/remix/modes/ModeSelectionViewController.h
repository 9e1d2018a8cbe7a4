#pragma once

#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/TableViewDelegate.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/dialogs/BaseViewController.h"

#include <QString>

#include <optional>

namespace ornivel {

class Label;
class ModeSelectionDelegate;
class TableView;

// The list of remix modes from remote configuration, the job's current mode ticked. A tap
// closes the list (pop, or dismissal when presented) and hands the mode to the delegate 0.2 s
// later.
class ModeSelectionViewController : public BaseViewController, public CollectionViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("Main");
    static inline const QString kIdentifier = QStringLiteral("ModeSelectionViewController");
    static constexpr double kDeliveryDelay = 0.2;

    ModeSelectionViewController();

    WeakDelegate<ModeSelectionDelegate> delegate;
    std::optional<QString> selectedModeParameter;

    TableView* modeTableView() const { return m_modeTableView; }
    Label* promptLabel() const { return m_promptLabel; }

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& collection, const IndexPath& path) override;
    void didSelectItem(CollectionView& collection, const IndexPath& path) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    TableView* m_modeTableView = nullptr;
    Label* m_promptLabel = nullptr;
};

} // namespace ornivel
