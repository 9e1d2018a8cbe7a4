#pragma once

#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/TableViewDelegate.h"
#include "ui/dialogs/BaseViewController.h"

#include <memory>

namespace ornivel {

class GetAllTutorialsUsecaseProtocol;
class TableView;

// The tutorials of every feature: one row each, with the invitation to learn the other features
// after the first. The list is read from remote configuration at every question.
class TutorialsViewController : public BaseViewController, public CollectionViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    // Reads through the shared home state's reader unless given one.
    explicit TutorialsViewController(std::shared_ptr<GetAllTutorialsUsecaseProtocol> tutorials = nullptr);

    TableView* tableView() const { return m_tableView; }

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView&, const IndexPath& path) override;
    std::optional<double> heightForRow(TableView& table, const IndexPath& path) override;
    void didSelectItem(CollectionView& collection, const IndexPath& path) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<GetAllTutorialsUsecaseProtocol> m_tutorials;
    TableView* m_tableView = nullptr;
};

} // namespace ornivel
