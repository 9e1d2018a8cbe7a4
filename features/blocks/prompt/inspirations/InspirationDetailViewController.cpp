/*
 * Shows the live inspiration list as a two-column grid and passes the one the user picks to the
 * home. The list is not stored here: the count, the cells and the taps read
 * InspirationList::current() anew, so an index is checked again before use. A tap on a card
 * presents the sheet, while a card's own button skips it; both routes end in the optional overload
 * of tryInspiration, which tells the home and then pops this screen. The navigation bar is shown
 * on appearing and hidden once another screen is on top.
 */
#include "features/blocks/prompt/inspirations/InspirationDetailViewController.h"

#include "features/blocks/prompt/inspirations/InspirationCell.h"
#include "features/blocks/prompt/inspirations/InspirationList.h"
#include "features/blocks/prompt/inspirations/InspirationViewController.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/Storyboard.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

InspirationDetailViewController::InspirationDetailViewController() : BaseViewController(kNibName) {}

QSizeF InspirationDetailViewController::itemSize(double collectionWidth, const QMarginsF& inset, double interitemSpacing)
{
    // With a width of 390, insets of 16 and a spacing of 10, room is 348, so a card is 174 wide
    // and 174 + 43 = 217 high. Truncating the width keeps two cards and their gap within the room;
    // rounding up could exceed it. The clamp gives 0 when the collection is narrower than its
    // insets and spacing.
    const double room = collectionWidth - inset.left() - inset.right() - interitemSpacing;
    const int width = std::max(0, int(room * 0.5));
    return QSizeF(width, width + width / 4);
}

void InspirationDetailViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(kNibName);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    auto layout = std::make_unique<FlowLayout>();
    layout->setSectionInset(kSectionInset);
    layout->setMinimumInteritemSpacing(kInteritemSpacing);
    layout->setMinimumLineSpacing(kLineSpacing);
    m_inspirationCollectionView = new CollectionView(std::move(layout), root);
    m_inspirationCollectionView->setObjectName(QStringLiteral("inspirationCollectionView"));
    m_inspirationCollectionView->setAccessibleName(localized(QStringLiteral("Inspirations")));
    column->addWidget(m_inspirationCollectionView);
    setView(root);
}

void InspirationDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    LayerHost::of(view()).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    setupViews();
}

void InspirationDetailViewController::setupViews()
{
    // The right side is emptied first, so the info button is added to a bar without earlier items.
    navigationItem()->setRightBarButtonItems({});
    // The button's closure may still be stored when this controller is destroyed; the QPointer
    // then reads as null. Without a navigation controller there is nowhere to push the tutorials,
    // and a press does nothing.
    QPointer<InspirationDetailViewController> self(this);
    addRightInfoButton([self] {
        if (!self || !self->navigationController()) return;
        if (auto tutorials = Storyboard(QStringLiteral("Help")).instantiate(QStringLiteral("TutorialsViewController")))
            self->navigationController()->pushViewController(tutorials, true);
    });
    // In place at once: the grid appears with its bar.
    navigationItem()->setRightBarButtonItems(navigationItem()->rightBarButtonItems(), false);
    auto* back = new NavigationBarBackButtonView(localized(QStringLiteral("Inspirations")), navigationController());
    back->setObjectName(QStringLiteral("backControl"));
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
    m_inspirationCollectionView->setDelegate(this);
    m_inspirationCollectionView->setDataSource(this);
    // cellForItem dequeues by this identifier, so the two must stay the same.
    m_inspirationCollectionView->registerCell<InspirationCell>(InspirationCell::kReuseIdentifier);
}

// Runs on each appearance, so the bar also returns after a screen pushed above this one, for which
// viewWillDisappear hid it.
void InspirationDetailViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(false);
}

void InspirationDetailViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // A sheet over the grid keeps the bar; leaving the stack hides it again.
    if (NavigationController* navigation = navigationController(); navigation && navigation->topViewController() != this)
        navigation->setNavigationBarHidden(true);
}

int InspirationDetailViewController::numberOfItems(CollectionView&, int) { return int(InspirationList::current().size()); }

CollectionViewCell* InspirationDetailViewController::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* cell = collection.dequeueReusableCell<InspirationCell>(InspirationCell::kReuseIdentifier, path);
    const QList<Inspiration> list = InspirationList::current();
    // The list may have shrunk since numberOfItems was asked; a cell past its end is returned
    // unfilled instead of indexing out of range.
    if (!cell || path.item < 0 || path.item >= list.size()) return cell;
    cell->setObjectName(QStringLiteral("inspirationCell%1").arg(path.item));
    cell->configure(list[path.item]);
    cell->delegate = this;
    return cell;
}

std::optional<QSizeF> InspirationDetailViewController::sizeForItem(CollectionView& collection, const IndexPath&)
{
    return itemSize(collection.viewport()->width(), kSectionInset, kInteritemSpacing);
}

void InspirationDetailViewController::didSelectItem(CollectionView& collection, const IndexPath& path)
{
    // Deselected before the checks, so the card does not stay selected under the sheet or after a
    // stale index.
    collection.deselectItem(path, false);
    const QList<Inspiration> list = InspirationList::current();
    if (path.item < 0 || path.item >= list.size()) return;
    showInspiration(list[path.item]);
}

void InspirationDetailViewController::showInspiration(const Inspiration& inspiration)
{
    auto sheet = Storyboard(InspirationViewController::kStoryboard).instantiate<InspirationViewController>(InspirationViewController::kIdentifier);
    if (!sheet) return;
    // Set before present, because the sheet reads its inspiration once, while its view loads.
    sheet->inspiration = inspiration;
    sheet->setDelegate(this);
    sheet->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    sheet->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    present(sheet, true);
}

void InspirationDetailViewController::tryInspiration(const std::optional<Inspiration>& inspiration)
{
    // A second press while the grid leaves pops nothing more.
    NavigationController* navigation = navigationController();
    // An empty optional ends here and the screen stays. Without a navigation controller the stack
    // test is skipped: the home is still told and nothing is popped.
    if (!inspiration || (navigation && navigation->topViewController() != this)) return;
    if (InspirationDetailVCDelegate* home = delegate()) home->tryInspiration(*inspiration);
    if (navigation) navigation->popViewController(true);
}

void InspirationDetailViewController::tryInspiration(const Inspiration& inspiration)
{
    // The explicit optional selects the other overload; passing the bare inspiration would pick
    // this one again and recurse without end.
    tryInspiration(std::optional<Inspiration>(inspiration));
}

} // namespace ornivel
