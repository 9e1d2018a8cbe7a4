/*
 * Lists the tools of ToolRouting's catalogue in a table and opens the one selected. The controller
 * is both data source and delegate of the table: it supplies the count, the cells and the heights
 * from m_tools, and hands a selection to ToolOpener. Dragging drives the pictures: its start puts
 * the visible rows back to stills, and its end animates the row in the middle. A navigation bar
 * factory, if wanted, has to be set before the view loads, since loadView is where it is read.
 */
#include "features/roads/onboarding/tools/ToolsViewController.h"

#include "features/blocks/tools/ToolOpener.h"
#include "features/blocks/tools/ToolRouting.h"
#include "features/roads/onboarding/tools/ToolTableViewCell.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QApplication>
#include <QPointer>
#include <QVBoxLayout>

namespace ornivel {

namespace {

// Without the shell's bar (tests of this screen alone), a heading of its own.
Label* makeHeading(QWidget* parent)
{
    auto* heading = new Label(parent);
    heading->setObjectName(QStringLiteral("headingLabel"));
    heading->setFont(Typography::font(FontFace::Bold, 22));
    heading->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    heading->setContentsMargins(16, 8, 16, 8);
    heading->setFixedHeight(56);
    return heading;
}

// Without a shared container the result is null and the screen is still built, with an empty view
// model.
std::shared_ptr<BatchUpscaleUseCase> resolvedBatchUpscale()
{
    Container* container = SharedContainer::tryGet();
    return container ? container->require<BatchUpscaleUseCase>() : nullptr;
}

} // namespace

// Static, so one factory serves every instance of this screen. While it is empty, loadView falls
// back to makeHeading.
ToolsViewController::NavigationBarFactory ToolsViewController::s_barFactory;

void ToolsViewController::setNavigationBarFactory(NavigationBarFactory factory)
{
    s_barFactory = std::move(factory);
}

// The catalogue is taken once, here. reloadTools redraws from this list and does not ask for it
// again.
ToolsViewController::ToolsViewController()
    : ViewController(QStringLiteral("ToolsViewController")), m_tools(ToolRouting::catalogue()), m_viewModel(resolvedBatchUpscale())
{
}

void ToolsViewController::loadView()
{
    auto* root = new LayerView;
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_navigationBarView = s_barFactory ? s_barFactory(root) : makeHeading(root);
    // This replaces the name makeHeading gave its label, so setupViews cannot find that label by
    // name.
    m_navigationBarView->setObjectName(QStringLiteral("navigationBarView"));
    column->addWidget(m_navigationBarView);
    m_toolsTableView = new TableView(root);
    m_toolsTableView->setObjectName(QStringLiteral("toolsTableView"));
    m_toolsTableView->setContentInset(QMarginsF(0, 8, 0, 16));
    column->addWidget(m_toolsTableView, 1);
    setView(root);
}

void ToolsViewController::viewDidLoad()
{
    setupViews();
}

void ToolsViewController::setupViews()
{
    // The fallback heading is itself the label, so the cast finds it. A bar from the factory may
    // instead hold a label named "headingLabel" among its descendants; with neither, no title is
    // set.
    auto* heading = qobject_cast<Label*>(m_navigationBarView.data());
    if (!heading) heading = m_navigationBarView->findChild<Label*>(QStringLiteral("headingLabel"));
    if (heading) heading->setText(localized(QStringLiteral("Tools")));
    m_toolsTableView->setDelegate(this);
    m_toolsTableView->setDataSource(this);
    // Registered before viewWillAppear reloads the table, because cellForItem dequeues by this
    // identifier.
    m_toolsTableView->registerCell<ToolTableViewCell>(QString::fromLatin1(ToolTableViewCell::kReuseIdentifier));
}

void ToolsViewController::viewWillAppear(bool)
{
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true);
    reloadTools();
}

void ToolsViewController::reloadTools()
{
    // The table is null until loadView has run, so an earlier call does nothing.
    if (m_toolsTableView) m_toolsTableView->reloadData();
}

int ToolsViewController::numberOfItems(CollectionView&, int)
{
    return int(m_tools.size());
}

CollectionViewCell* ToolsViewController::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = view.dequeueReusableCell<ToolTableViewCell>(QString::fromLatin1(ToolTableViewCell::kReuseIdentifier), path);
    // A path outside the list still returns the dequeued cell, only without configuring it.
    if (cell && path.item >= 0 && path.item < m_tools.size()) cell->configure(m_tools.at(path.item));
    return cell;
}

std::optional<double> ToolsViewController::heightForRow(TableView& table, const IndexPath& path)
{
    if (path.item < 0 || path.item >= m_tools.size()) return ToolTableViewCell::kRowHeight;
    // Measured at the viewport's width, the part rows can fill, so a narrower window gives taller
    // rows where the texts wrap.
    return ToolTableViewCell::rowHeight(m_tools.at(path.item), table.viewport()->width());
}

void ToolsViewController::didSelectItem(CollectionView& view, const IndexPath& path)
{
    // Deselected before the range check, so even a path that no longer matches a tool does not
    // stay selected.
    view.deselectItem(path, true);
    if (path.item < 0 || path.item >= m_tools.size()) return;
    // A card clicked is the opener too, as one pressed by keys: back on the tab, the next Tab goes
    // on from it (a click shows no ring).
    if (CollectionViewCell* card = view.cellForItem(path); card && QApplication::focusWidget() != card)
        card->setFocus(Qt::MouseFocusReason);
    const Tool tool = m_tools.at(path.item);
    openTool(ToolRouting::toolsScreenDestination(tool.feature_id), tool);
}

void ToolsViewController::openTool(ToolDestination destination, const Tool& tool)
{
    // The opener gets a function and not a controller, so the navigation controller is looked up
    // when it is needed. The QPointer turns null if this screen is destroyed first, and the
    // function then returns null.
    QPointer<ToolsViewController> self(this);
    ToolOpener::openTool(destination, tool, this, [self]() -> NavigationController* {
        return self ? self->navigationController() : nullptr;
    });
}

void ToolsViewController::scrollViewWillBeginDragging(ScrollModel&)
{
    // All visible rows are reset, not just the animated one, so there is no need to remember which
    // row was playing.
    for (CollectionViewCell* cell : m_toolsTableView->visibleCells())
        if (auto* row = qobject_cast<ToolTableViewCell*>(cell)) row->showThumbnail();
}

void ToolsViewController::scrollViewDidEndDragging(ScrollModel&, bool)
{
    // Runs once as the drag ends; the flag is ignored, so the row chosen is the one in the middle
    // at that moment.
    playCenteredToolAnimation();
}

void ToolsViewController::playCenteredToolAnimation()
{
    // With no centred item the rows keep their stills. A null cell is covered too, since
    // qobject_cast passes null through.
    const std::optional<IndexPath> path = ToolRouting::centredItem(*m_toolsTableView);
    if (!path) return;
    if (auto* row = qobject_cast<ToolTableViewCell*>(m_toolsTableView->cellForRow(*path))) row->playAnimation();
}

} // namespace ornivel
