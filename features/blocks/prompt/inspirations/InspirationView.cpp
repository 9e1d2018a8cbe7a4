/*
 * Builds the home's horizontal strip of inspirations under a title and a "See all" button. The
 * constructor runs commonInit, which makes the widgets and ends in setupCollectionView, where the
 * list is copied, shuffled and loaded. From then on cells and taps index that copy, so a change in
 * the remote list cannot shift a picture away from its tap. Taps go to the delegate, and "See all"
 * uses the same delegate to find the navigation stack and to receive the grid's choice.
 */
#include "features/blocks/prompt/inspirations/InspirationView.h"

#include "features/blocks/prompt/inspirations/InspirationDelegates.h"
#include "features/blocks/prompt/inspirations/InspirationDetailViewController.h"
#include "features/blocks/prompt/inspirations/InspirationList.h"
#include "features/blocks/prompt/inspirations/InspirationSmallCell.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

InspirationView::InspirationView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("inspirationView"));
    commonInit();
}

// Called from the constructor, where virtual calls stop at this class: an override in a subclass
// is not reached from there, and the same holds for setupCollectionView.
void InspirationView::commonInit()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 0, 16, 0);
    auto* title = new Label(localized(QStringLiteral("Inspirations")), this);
    title->setObjectName(QStringLiteral("inspirationTitleLabel"));
    title->setFont(Typography::font(FontFace::SemiBold, 18));
    title->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    // The stretch of 1 gives the title the spare width and so keeps the button at the right edge.
    header->addWidget(title, 1);
    m_seeAll = new Button(localized(QStringLiteral("See all")), this);
    m_seeAll->setObjectName(QStringLiteral("seeAllButton"));
    // The home has more than one See all: a screen reader tells them apart by the section.
    m_seeAll->setAccessibleDescription(title->text());
    m_seeAll->setFont(Typography::font(FontFace::Medium, 14));
    m_seeAll->setTitleColor(UIColor::orNeutral(UIColor::primary()));
    m_seeAll->setCursor(Qt::PointingHandCursor);
    header->addWidget(m_seeAll);
    column->addLayout(header);

    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    layout->setMinimumLineSpacing(10);
    layout->setMinimumInteritemSpacing(10);
    m_inspirationCollectionView = new CollectionView(std::move(layout), this);
    m_inspirationCollectionView->setObjectName(QStringLiteral("inspirationCollectionView"));
    m_inspirationCollectionView->setAccessibleName(title->text());
    Accessibility::setLabelFor(title, m_inspirationCollectionView);
    // Exactly one cell high, which leaves room for a single row that scrolls sideways.
    m_inspirationCollectionView->setFixedHeight(int(InspirationSmallCell::kHeight));
    column->addWidget(m_inspirationCollectionView);
    // Connected through a lambda, so a click calls the override of seeAllInspirations if a
    // subclass has one.
    connect(m_seeAll, &Button::clicked, this, [this] { seeAllInspirations(); });
    setupCollectionView();
}

void InspirationView::setupCollectionView()
{
    // The source is read here once; replacing it later does not reorder this strip. The shuffle
    // works on its own copy of the list.
    inspirations = InspirationList::shuffled(InspirationList::current(), InspirationList::randomSource());
    m_inspirationCollectionView->setDelegate(this);
    m_inspirationCollectionView->setDataSource(this);
    m_inspirationCollectionView->registerCell<InspirationSmallCell>(InspirationSmallCell::kReuseIdentifier);
    m_inspirationCollectionView->reloadData();
}

void InspirationView::seeAllInspirations()
{
    InspirationViewDelegate* receiver = delegate();
    if (!receiver) return;
    // The delegate interface knows nothing of controllers, so the cast looks across to the
    // object's other base. A delegate that is no controller, or one outside a navigation stack,
    // gives null and the press does nothing.
    auto* screen = dynamic_cast<ViewController*>(receiver);
    NavigationController* navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation) return;
    auto grid = std::make_shared<InspirationDetailViewController>();
    // When the receiver does not implement the grid's interface this cast gives null: the grid
    // still opens, and its try then only pops it.
    grid->setDelegate(dynamic_cast<InspirationDetailVCDelegate*>(receiver));
    navigation->pushViewController(grid, true);
}

int InspirationView::numberOfItems(CollectionView&, int) { return int(inspirations.size()); }

CollectionViewCell* InspirationView::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* cell = collection.dequeueReusableCell<InspirationSmallCell>(InspirationSmallCell::kReuseIdentifier, path);
    // An index outside the strip's copy returns the cell without a picture or a new object name.
    if (!cell || path.item < 0 || path.item >= inspirations.size()) return cell;
    cell->setObjectName(QStringLiteral("inspirationSmallCell%1").arg(path.item));
    cell->configure(inspirations[path.item]);
    return cell;
}

std::optional<QSizeF> InspirationView::sizeForItem(CollectionView&, const IndexPath&)
{
    return QSizeF(InspirationSmallCell::kWidth, InspirationSmallCell::kHeight);
}

// Side insets only: the first and last pictures line up with the header's margins of 16, and the
// full height stays free for the cell.
std::optional<QMarginsF> InspirationView::insetForSection(CollectionView&, int) { return QMarginsF(16, 0, 16, 0); }

void InspirationView::didSelectItem(CollectionView& collection, const IndexPath& path)
{
    // Comes before the index check and the delegate, so the picture is deselected even when
    // nothing follows.
    collection.deselectItem(path, false);
    if (path.item < 0 || path.item >= inspirations.size()) return;
    if (InspirationViewDelegate* receiver = delegate()) receiver->didSelectInspiration(inspirations[path.item]);
}

} // namespace ornivel
