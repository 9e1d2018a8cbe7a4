/*
 * Lays out a header row above a horizontal list and acts as that list's data source and delegate.
 * The list's count, cells and taps all go through m_highlightedTools, so the list must be reloaded
 * whenever that changes. A tap is turned into a destination by ToolRouting and handed to
 * ToolOpener. Dragging puts the visible cards back to their thumbnails, and the end of a drag
 * animates the card in the centre.
 */
#include "features/blocks/tools/ToolsView.h"

#include "features/blocks/tools/ToolOpener.h"
#include "features/blocks/tools/ToolRouting.h"
#include "features/blocks/tools/ToolsSmallCell.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/TabBarController.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

ToolsView::ToolsView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("toolsView"));
    commonInit();
}

void ToolsView::commonInit()
{
    auto* title = new Label(localized(QStringLiteral("Tools")), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setFont(Typography::font(FontFace::Bold, 18));
    title->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_seeAllButton = new Button(localized(QStringLiteral("See all")), this);
    m_seeAllButton->setObjectName(QStringLiteral("seeAllButton"));
    // The home has more than one See all: a screen reader tells them apart by the section.
    m_seeAllButton->setAccessibleDescription(title->text());
    m_seeAllButton->setFont(Typography::font(FontFace::SemiBold, 14));
    m_seeAllButton->setTitleColor(UIColor::orNeutral(UIColor::primary()));
    // The 8 added here matches the 8 taken off the header's right margin, so the button grows
    // towards the edge and not into the title. In a strip 390 wide with a size hint of 52, the
    // button spans 322 to 382, where a plain one at the full inset would span 322 to 374.
    m_seeAllButton->setFixedWidth(m_seeAllButton->sizeHint().width() + 8);
    m_seeAllButton->setCursor(Qt::PointingHandCursor);
    connect(m_seeAllButton, &Button::clicked, this, &ToolsView::seeAllAction);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(int(kSideInset), 0, int(kSideInset) - 8, 0);
    header->addWidget(title, 1);
    header->addWidget(m_seeAllButton);

    // The layout is set up before the move below, since the collection view takes ownership of it
    // and this pointer is empty afterwards.
    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    layout->setItemSize(QSizeF(ToolsSmallCell::kSize));
    layout->setMinimumLineSpacing(12);
    m_toolsCollectionView = new CollectionView(std::move(layout), this);
    m_toolsCollectionView->setAccessibleName(title->text());
    Accessibility::setLabelFor(title, m_toolsCollectionView);
    m_toolsCollectionView->setObjectName(QStringLiteral("toolsCollectionView"));
    // Exactly one card high, so the cards stand in a single row.
    m_toolsCollectionView->setFixedHeight(ToolsSmallCell::kSize.height());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 8);
    column->setSpacing(10);
    column->addLayout(header);
    column->addWidget(m_toolsCollectionView);
    // Comes last because it loads into m_toolsCollectionView, which must exist by then.
    setupCollectionView();
}

void ToolsView::setupCollectionView()
{
    // Fills the list before the data source is attached, so the first count given out is the real
    // one. This runs inside the constructor, where a virtual call reaches ToolsView's own version
    // and not a subclass's override.
    loadHighlightedTools();
    m_toolsCollectionView->setDelegate(this);
    m_toolsCollectionView->setDataSource(this);
    m_toolsCollectionView->registerCell<ToolsSmallCell>(QString::fromLatin1(ToolsSmallCell::kReuseIdentifier));
}

void ToolsView::loadHighlightedTools()
{
    m_highlightedTools = ToolRouting::highlighted(ToolRouting::catalogue());
    // The reload follows the assignment because numberOfItems and cellForItem read the new list.
    m_toolsCollectionView->reloadData();
}

int ToolsView::numberOfItems(CollectionView&, int)
{
    return int(m_highlightedTools.size());
}

CollectionViewCell* ToolsView::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = view.dequeueReusableCell<ToolsSmallCell>(QString::fromLatin1(ToolsSmallCell::kReuseIdentifier), path);
    if (cell && path.item >= 0 && path.item < m_highlightedTools.size()) cell->configure(m_highlightedTools.at(path.item));
    return cell;
}

std::optional<QMarginsF> ToolsView::insetForSection(CollectionView&, int)
{
    // The same inset as the header's left margin, so the first card starts level with the title.
    return QMarginsF(kSideInset, 0, kSideInset, 0);
}

void ToolsView::didSelectItem(CollectionView& view, const IndexPath& path)
{
    // Deselects before any early return, so a tap that leads nowhere leaves no card selected.
    view.deselectItem(path, true);
    if (path.item < 0 || path.item >= m_highlightedTools.size()) return;
    // A copy, so the tool stays valid while it is being opened even if the list is reloaded
    // meanwhile.
    const Tool tool = m_highlightedTools.at(path.item);
    if (const std::optional<ToolDestination> destination = ToolRouting::stripDestination(tool.feature_id))
        openTool(*destination, tool);
}

ViewController* ToolsView::host() const
{
    return ViewController::owning(this);
}

void ToolsView::openTool(ToolDestination destination, const Tool& tool)
{
    // The navigation controller is looked up when the opener calls the lambda, not now. The
    // guarded pointer turns null if the strip is destroyed first, and the lambda then returns
    // null.
    QPointer<ToolsView> self(this);
    ToolOpener::openTool(destination, tool, this, [self]() -> NavigationController* {
        ViewController* screen = self ? self->host() : nullptr;
        return screen ? screen->navigationController() : nullptr;
    });
}

void ToolsView::showAllTools()
{
    // Looks first for a tab bar at the bottom of a navigation stack presented over the window's
    // root. Each step passes null on, so a missing link simply leads to the fallback.
    TabBarController* tabs = nullptr;
    Window* window = qobject_cast<Window*>(this->window());
    ViewController* root = window ? window->rootViewController() : nullptr;
    ViewController* presented = root ? root->presentedViewController() : nullptr;
    if (auto* navigation = qobject_cast<NavigationController*>(presented)) {
        const auto stack = navigation->viewControllers();
        if (!stack.isEmpty()) tabs = qobject_cast<TabBarController*>(stack.first().get());
    }
    // The home also stands as the window's root (after the first-run onboarding, in tests): the
    // tab bar above the strip's own screen.
    if (!tabs) {
        ViewController* screen = host();
        tabs = screen ? screen->tabBarController() : nullptr;
    }
    // Index 1 needs at least two tabs; with fewer, or with no tab bar found, the button does
    // nothing.
    if (tabs && tabs->viewControllers().size() > 1) tabs->setSelectedIndex(1);
}

void ToolsView::scrollViewWillBeginDragging(ScrollModel&)
{
    for (CollectionViewCell* cell : m_toolsCollectionView->visibleCells())
        if (auto* card = qobject_cast<ToolsSmallCell*>(cell)) card->showThumbnail();
}

void ToolsView::scrollViewDidEndDragging(ScrollModel&, bool)
{
    playCenteredToolAnimation();
}

void ToolsView::playCenteredToolAnimation()
{
    const std::optional<IndexPath> path = ToolRouting::centredItem(*m_toolsCollectionView);
    if (!path) return;
    // This is the collection view's own lookup of a card by path, not the data source method
    // above, which would dequeue one. If it finds no card, the cast gives null and nothing plays.
    if (auto* card = qobject_cast<ToolsSmallCell*>(m_toolsCollectionView->cellForItem(*path))) card->playAnimation();
}

Button* ToolsView::seeAllButton() const
{
    return m_seeAllButton;
}

CollectionView* ToolsView::toolsCollectionView() const
{
    return m_toolsCollectionView;
}

} // namespace ornivel
