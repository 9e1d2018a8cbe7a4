/*
 * Shows the control modes as full-width cards that are paged sideways, with a page control below
 * and a close button above. The cards are read from the shared home state on each request, so no
 * copy is held here. loadView() builds the views, viewDidLoad() connects them and schedules a
 * delayed scroll to the selected mode. The list and the page control drive each other: scrolling
 * updates the current page, and picking a page scrolls the list.
 */
#include "features/roads/remix/controlnet/ControlnetIntroViewController.h"

#include "data/records/CNIntro.h"
#include "features/roads/remix/controlnet/ControlnetCell.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/views/PageControl.h"
#include "platform/kit/views/ScrollModel.h"
#include "ui/controls/CloseIconButton.h"
#include "ui/home/HomeViewModel.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace ornivel {

namespace {
QList<CNData> introCards()
{
    // Missing intro data and an intro without a card list both give an empty list, so callers need
    // no separate check.
    const std::optional<CNIntro>& intro = HomeViewModel::shared().ControlNetData;
    return intro && intro->data ? *intro->data : QList<CNData>();
}
} // namespace

ControlnetIntroViewController::ControlnetIntroViewController()
{
    setObjectName(kIdentifier);
}

void ControlnetIntroViewController::loadView()
{
    auto* root = new LayerView;
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 12, 0, 24);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(16, 0, 16, 0);
    top->addStretch(1);
    m_closeButton = new CloseIconButton(root);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(m_closeButton, &Button::clicked, this, [this] { close(); });
    top->addWidget(m_closeButton);
    column->addLayout(top);
    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    // Any gap would shift the cards against the pages: currentPage() assumes that card n starts at
    // n times the viewport width.
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    m_modeCollectionView = new CollectionView(std::move(layout), root);
    m_modeCollectionView->setObjectName(QStringLiteral("modeCollectionView"));
    m_modeCollectionView->setBackgroundColor(Color(Qt::transparent));
    m_modeCollectionView->setPagingEnabled(true);
    column->addWidget(m_modeCollectionView, 1);
    m_pageControl = new PageControl(root);
    m_pageControl->setObjectName(QStringLiteral("pageControl"));
    m_pageControl->setNumberOfPages(3);
    column->addWidget(m_pageControl, 0, Qt::AlignHCenter);
    setView(root);
}

void ControlnetIntroViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_modeCollectionView->registerCell<ControlnetCell>(ControlnetCell::kReuseIdentifier);
    m_modeCollectionView->setDelegate(this);
    m_modeCollectionView->setDataSource(this);
    connect(&m_modeCollectionView->scrollModel(), &ScrollModel::offsetChanged, this, [this] { scrolled(); });
    connect(m_pageControl, &PageControl::valueChanged, this, [this](int page) { pageChnaged(page); });
    // The target offset depends on the viewport size, which isn't settled while the view is still
    // loading, so the scroll waits.
    MainQueue::asyncAfter(kInitialScrollDelay, this, [this] {
        // No selected mode counts as scribble, and a mode missing from modeIndex goes to the first
        // card.
        const int item = modeIndex.value(selectedMode.value_or(CNMode::scribble), 0);
        if (item < m_modeCollectionView->numberOfItems(0))
            m_modeCollectionView->scrollToItem(IndexPath::forItem(item), CollectionView::ScrollPosition::CenteredHorizontally, true);
    });
}

int ControlnetIntroViewController::numberOfItems(CollectionView&, int) { return int(introCards().size()); }

CollectionViewCell* ControlnetIntroViewController::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* cell = collection.dequeueReusableCell<ControlnetCell>(ControlnetCell::kReuseIdentifier, path);
    const QList<CNData> cards = introCards();
    // The cards are read again here and may be fewer than when the items were counted; the cell is
    // then returned unconfigured.
    if (path.item >= 0 && path.item < cards.size()) cell->configure(cards[path.item]);
    return cell;
}

std::optional<QSizeF> ControlnetIntroViewController::sizeForItem(CollectionView& collection, const IndexPath&)
{
    return QSizeF(collection.viewport()->size());
}

std::optional<int> ControlnetIntroViewController::currentPage() const
{
    const double width = m_modeCollectionView->viewport()->width();
    // Before layout the width can be 0. No page is given then, which avoids the division and
    // leaves the page control as it is.
    if (width <= 0) return std::nullopt;
    // Rounds down, so the page changes when the next card reaches the left edge: with width 400,
    // offset 799 gives 1 and offset 800 gives 2.
    return int(std::floor(m_modeCollectionView->contentOffset().x() / width));
}

void ControlnetIntroViewController::scrolled()
{
    if (const std::optional<int> page = currentPage()) m_pageControl->setCurrentPage(*page);
}

void ControlnetIntroViewController::pageChnaged(int page)
{
    // A page with no card behind it is ignored.
    if (page < 0 || page >= m_modeCollectionView->numberOfItems(0)) return;
    m_modeCollectionView->scrollToItem(IndexPath::forItem(page), CollectionView::ScrollPosition::CenteredHorizontally, true);
}

void ControlnetIntroViewController::close() { dismiss(true); }

} // namespace ornivel
