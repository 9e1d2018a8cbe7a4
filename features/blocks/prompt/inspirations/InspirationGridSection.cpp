/*
 * Lays out a heading over a non-scrolling two-column grid that a page can embed among its other
 * content. The collection view reports its content height through contentSizeChanged, and
 * fitHeight turns that into a fixed widget height. Count, cells and taps read the live list
 * separately, so indexes are checked at each use. A tapped card presents the sheet from the owning
 * controller, and the sheet answers straight to the try delegate, while a card's button passes
 * through this section first.
 */
#include "features/blocks/prompt/inspirations/InspirationGridSection.h"

#include "features/blocks/prompt/inspirations/InspirationCell.h"
#include "features/blocks/prompt/inspirations/InspirationList.h"
#include "features/blocks/prompt/inspirations/InspirationViewController.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/ViewController.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

#include <cmath>

namespace ornivel {

InspirationGridSection::InspirationGridSection(InspirationDelegate* tryDelegate, QWidget* parent)
    : QWidget(parent), m_tryDelegate(tryDelegate)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_heading = new Label(this);
    m_heading->setObjectName(QStringLiteral("inspirationsHeading"));
    m_heading->setText(localized(QStringLiteral("Inspirations")));
    m_heading->setFont(Typography::font(FontFace::SemiBold, 18));
    m_heading->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_heading->setContentsMargins(16, 8, 16, 0);
    column->addWidget(m_heading);

    auto layout = std::make_unique<FlowLayout>();
    layout->setSectionInset(QMarginsF(kGridInset, 8, kGridInset, 8));
    layout->setMinimumInteritemSpacing(kGridSpacing);
    layout->setMinimumLineSpacing(kGridSpacing);
    m_collectionView = new CollectionView(std::move(layout), this);
    m_collectionView->setObjectName(QStringLiteral("inspirationCollectionView"));
    m_collectionView->setAccessibleName(m_heading->text());
    Accessibility::setLabelFor(m_heading, m_collectionView);
    m_collectionView->setBackgroundColor(Color(Qt::transparent));
    m_collectionView->setScrollEnabled(false);
    m_collectionView->registerCell<InspirationCell>(InspirationCell::kReuseIdentifier);
    m_collectionView->setDelegate(this);
    m_collectionView->setDataSource(this);
    // As tall as its content: the page scrolls, not the grid.
    fitHeight(0);
    // Connected before reloadData, so a size change caused by the first load already reaches
    // fitHeight.
    connect(m_collectionView, &CollectionView::contentSizeChanged, this, [this](const QSizeF& size) { fitHeight(size.height()); });
    column->addWidget(m_collectionView);
    m_collectionView->reloadData();
}

// Asks the list itself whether it is empty, because the section insets alone may give an empty
// grid some height. The height is rounded up, as widgets take whole sizes: 431.2 becomes 432,
// where truncation would cut off the last row's edge.
void InspirationGridSection::fitHeight(double contentHeight)
{
    const bool empty = InspirationList::current().isEmpty();
    m_heading->setVisible(!empty);
    m_collectionView->setFixedHeight(empty ? 0 : int(std::ceil(contentHeight)));
}

QSizeF InspirationGridSection::cardSize(double gridWidth)
{
    // For a grid 390 wide, 2 * 16 + 12 = 44 is taken off, leaving 346, so a card is 173 wide and
    // 173 + 43 = 216 high. The integer division drops the remainder, so the ratio is 4:5 to within
    // a point.
    const int width = int((gridWidth - (2 * kGridInset + kGridSpacing)) * 0.5);
    return QSizeF(width, width + width / 4);
}

int InspirationGridSection::numberOfItems(CollectionView&, int) { return int(InspirationList::current().size()); }

CollectionViewCell* InspirationGridSection::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* cell = collection.dequeueReusableCell<InspirationCell>(InspirationCell::kReuseIdentifier, path);
    // A list that changed under the grid leaves the missing row empty.
    const QList<Inspiration> list = InspirationList::current();
    if (cell && path.item >= 0 && path.item < list.size()) cell->configure(list[path.item]);
    // Set on an unfilled cell too, unlike in the full-screen grid.
    if (cell) cell->delegate = this;
    return cell;
}

std::optional<QSizeF> InspirationGridSection::sizeForItem(CollectionView& collection, const IndexPath&)
{
    return cardSize(collection.viewport()->width());
}

void InspirationGridSection::didSelectItem(CollectionView& collection, const IndexPath& path)
{
    collection.deselectItem(path, false);
    const QList<Inspiration> list = InspirationList::current();
    // A plain widget cannot present a sheet, so the controller that owns it does; while there is
    // none, a tap only deselects.
    ViewController* page = ViewController::owning(this);
    if (!page || path.item < 0 || path.item >= list.size()) return;
    auto sheet = Storyboard(InspirationViewController::kStoryboard).instantiate<InspirationViewController>(InspirationViewController::kIdentifier);
    if (!sheet) return;
    // Given before present, since the sheet reads its inspiration while its view loads.
    sheet->inspiration = list[path.item];
    sheet->setDelegate(m_tryDelegate);
    sheet->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    sheet->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    page->present(sheet, true);
}

void InspirationGridSection::tryInspiration(const Inspiration& inspiration)
{
    // The delegate's method takes an optional because it also serves the sheet, which may hold no
    // inspiration. With a null delegate the press is dropped.
    if (m_tryDelegate) m_tryDelegate->tryInspiration(std::optional<Inspiration>(inspiration));
}

} // namespace ornivel
