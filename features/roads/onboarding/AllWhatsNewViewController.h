/*
 * Declares the screen that lists announced features and serves as data source and delegate of its
 * own table. The source of features is chosen at construction, while the table exists only once
 * the view is loaded.
 */
#pragma once

#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/TableViewDelegate.h"
#include "ui/dialogs/BaseViewController.h"

#include <memory>

namespace ornivel {

class GetNewFeaturesProtocol;
class TableView;

// Every announced feature, one row each, read from remote configuration at every question.
class AllWhatsNewViewController : public BaseViewController, public CollectionViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    // Null selects the shared home model's source.
    explicit AllWhatsNewViewController(std::shared_ptr<GetNewFeaturesProtocol> features = nullptr);

    // Null until loadView has run.
    TableView* whatsNewTableView() const { return m_whatsNewTableView; }

    virtual void setupTableView();
    virtual void setupNavigationBar();

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView&, const IndexPath& path) override;
    std::optional<double> heightForRow(TableView& table, const IndexPath& path) override;
    void didSelectItem(CollectionView& collection, const IndexPath& path) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<GetNewFeaturesProtocol> m_features;
    // Not owned here: the root view is its Qt parent and deletes it.
    TableView* m_whatsNewTableView = nullptr;
};

} // namespace ornivel
