#pragma once

#include "data/records/Tool.h"
#include "features/blocks/tools/ToolDestination.h"
#include "features/blocks/tools/ToolsViewModel.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/controllers/ViewController.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

namespace ornivel {

// The tools tab: one row per tool of the remote catalogue, read once when the screen is made.
// A tap pushes the tool's screen; after a drag the row in the middle plays its animation.
class ToolsViewController : public ViewController, public TableViewDelegate, public CollectionViewDataSource {
    Q_OBJECT
public:
    // The app's own top bar, which lives in the shell; a plain heading without it.
    using NavigationBarFactory = std::function<QWidget*(QWidget* parent)>;
    static void setNavigationBarFactory(NavigationBarFactory factory);

    ToolsViewController();

    TableView* toolsTableView() const { return m_toolsTableView; }
    QWidget* navigationBarView() const { return m_navigationBarView; }
    const QList<Tool>& tools() const { return m_tools; }
    const ToolsViewModel& viewModel() const { return m_viewModel; }

    virtual void setupViews();
    virtual void playCenteredToolAnimation();
    virtual void reloadTools();
    virtual void openTool(ToolDestination destination, const Tool& tool);

    // Data source and delegate of the table.
    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    std::optional<double> heightForRow(TableView&, const IndexPath&) override;
    void didSelectItem(CollectionView& view, const IndexPath& path) override;
    void scrollViewWillBeginDragging(ScrollModel&) override;
    void scrollViewDidEndDragging(ScrollModel&, bool willDecelerate) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    static NavigationBarFactory s_barFactory;

    QPointer<TableView> m_toolsTableView;
    QPointer<QWidget> m_navigationBarView;
    QList<Tool> m_tools;
    ToolsViewModel m_viewModel;
};

} // namespace ornivel
