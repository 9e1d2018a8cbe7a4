/*
 * Lays out a strip of thumbnails with its header and tile, fills the cells from imageResults, and
 * passes taps on to the delegate. The owner writes the list and the selected index, then calls
 * handleReload(); the collection view then asks for the count, which also sets the widths around
 * the strip, and for the cells. A tap on a picture moves the tick here and now, without waiting
 * for the owner to write the index. loadView() builds the widgets, and viewDidLoad() then gives
 * them their data source, texts, fonts and colours.
 */
#include "features/blocks/single_result/ImageResultsViewController.h"

#include "features/blocks/results/LockableImageCollectionViewCell.h"
#include "features/blocks/results/ResultPictureName.h"
#include "features/blocks/single_result/ImageResultsViewControllerDelegate.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/input/UserInteraction.h"
#include "platform/notify/ApplicationNotifications.h"
#include "platform/notify/NotificationCenter.h"
#include "ui/style/CustomDashedView.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"

#include <QBoxLayout>

#include <algorithm>

namespace ornivel {

ImageResultsViewController::ImageResultsViewController() : ViewController(QStringLiteral("ImageResultsViewController")) {}

// Works on 92 percent of the view's width, cut to a whole number, with a formula of its own for
// three entries. In a view 400 wide, w is 368: three entries give (368 - 258) / 2 - 13 = 42, two
// give (368 - 124 - 4) / 2 - 5 = 115, one gives 148. At 300 wide, three entries come to -4, which
// the last line raises to 0, so the result can go to setFixedWidth() as it is.
int ImageResultsViewController::leftPaddingWidth(int count, double viewWidth)
{
    const int w = int(viewWidth * 0.92);
    const int padding = count == 3 ? (w - 258) / 2 - 13 : (w - 62 * count - (4 * count - 4)) / 2 - 5;
    return std::max(0, padding);
}

// Goes with the branch for three entries in leftPaddingWidth(): both test for the same count, so a
// change to one case has to be matched in the other.
int ImageResultsViewController::generateMoreWidth(int count)
{
    return count == 3 ? 105 : 62;
}

// Input and alpha change together, so a dimmed control is also one that takes no taps. A null
// control is passed over.
void ImageResultsViewController::setActive(QWidget* control, bool active)
{
    if (!control) return;
    UserInteraction::setEnabled(control, active);
    ViewAlpha::setAlpha(control, active ? 1.0 : kInactiveAlpha);
}

// Builds the widgets only; texts, images and colours come later from setupViews(). The widgets
// hang under root, and the members are QPointers, which turn null by themselves when the widgets
// are deleted.
void ImageResultsViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("imageResultsView"));
    auto* layout = new QVBoxLayout(root);
    // The strip's figures are taken across the whole width of the view.
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    m_crossButton = new Button(root);
    m_crossButton->setObjectName(QStringLiteral("crossButton"));
    m_crossButton->setAccessibleName(QStringLiteral("Close"));
    m_crossButton->setFixedSize(32, 32);
    m_crossButton->setBackgroundColor(Color(Qt::transparent));
    header->addWidget(m_crossButton);
    m_resultsLabel = new Label(root);
    m_resultsLabel->setObjectName(QStringLiteral("resultsLabel"));
    header->addWidget(m_resultsLabel, 1);
    m_cancelButton = new Button(root);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setBackgroundColor(Color(Qt::transparent));
    header->addWidget(m_cancelButton);
    m_keepButton = new Button(root);
    m_keepButton->setObjectName(QStringLiteral("keepButton"));
    m_keepButton->setBackgroundColor(Color(Qt::transparent));
    header->addWidget(m_keepButton);
    layout->addLayout(header);

    auto* strip = new QHBoxLayout;
    strip->setSpacing(kSpacing);
    m_leftPaddingView = new QWidget(root);
    m_leftPaddingView->setObjectName(QStringLiteral("leftPaddingView"));
    m_leftPaddingView->setFixedHeight(int(kCellSide));
    strip->addWidget(m_leftPaddingView);
    auto flow = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    flow->setItemSize({kCellSide, kCellSide});
    flow->setMinimumLineSpacing(kSpacing);
    flow->setMinimumInteritemSpacing(kSpacing);
    m_collectionView = new CollectionView(std::move(flow), root);
    m_collectionView->setObjectName(QStringLiteral("collectionView"));
    m_collectionView->setFixedHeight(int(kCellSide));
    m_collectionView->setBackgroundColor(Color(Qt::transparent));
    // The stretch of 1 gives the strip what is left between the padding and the tile, so widening
    // either of them narrows the part that scrolls.
    strip->addWidget(m_collectionView, 1);
    m_generateMoreContainerView = new QWidget(root);
    m_generateMoreContainerView->setObjectName(QStringLiteral("generateMoreContainerView"));
    m_generateMoreContainerView->setFixedSize(int(kCellSide), int(kCellSide));
    auto* tileLayout = new QHBoxLayout(m_generateMoreContainerView);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    m_generateMoreView = new CustomDashedView(m_generateMoreContainerView);
    m_generateMoreView->setObjectName(QStringLiteral("generateMoreView"));
    tileLayout->addWidget(m_generateMoreView);
    auto* inTile = new QGridLayout(m_generateMoreView);
    inTile->setContentsMargins(0, 0, 0, 0);
    m_generateMoreButton = new Button(m_generateMoreView);
    m_generateMoreButton->setObjectName(QStringLiteral("generateMoreButton"));
    m_generateMoreButton->setAccessibleName(localized(QStringLiteral("Generate More")));
    m_generateMoreButton->setBackgroundColor(Color(Qt::transparent));
    m_generateMoreButton->setCursor(Qt::PointingHandCursor);
    m_generateMoreButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The button and the plus icon share cell 0,0 of the grid. The icon is made second, so it is
    // drawn over the button, and it lets mouse events through; otherwise a click in the middle of
    // the tile would never reach the button.
    inTile->addWidget(m_generateMoreButton, 0, 0);
    m_plusIcon = new ImageView(m_generateMoreView);
    m_plusIcon->setObjectName(QStringLiteral("plusIcon"));
    m_plusIcon->setFixedSize(24, 24);
    m_plusIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    inTile->addWidget(m_plusIcon, 0, 0, Qt::AlignCenter);
    strip->addWidget(m_generateMoreContainerView);
    layout->addLayout(strip);

    connect(m_generateMoreButton, &Button::clicked, this, [this] { generateNew(); });
    connect(m_keepButton, &Button::clicked, this, [this] { keepPressed(); });
    connect(m_cancelButton, &Button::clicked, this, [this] { cancelPressed(); });
    connect(m_crossButton, &Button::clicked, this, [this] { close(); });
    setView(root);
}

// The comma operator runs view() before the pointer is read. Read without it, a pointer is null
// until loadView() has run, so callers outside this class go through these accessors, which may be
// used before the screen has been shown.
CollectionView* ImageResultsViewController::collectionView() { return view(), m_collectionView.data(); }
QWidget* ImageResultsViewController::leftPaddingView() { return view(), m_leftPaddingView.data(); }
Button* ImageResultsViewController::crossButton() { return view(), m_crossButton.data(); }
ImageView* ImageResultsViewController::plusIcon() { return view(), m_plusIcon.data(); }
Button* ImageResultsViewController::cancelButton() { return view(), m_cancelButton.data(); }
Label* ImageResultsViewController::resultsLabel() { return view(), m_resultsLabel.data(); }
QWidget* ImageResultsViewController::generateMoreContainerView() { return view(), m_generateMoreContainerView.data(); }
QWidget* ImageResultsViewController::generateMoreView() { return view(), m_generateMoreView.data(); }
Button* ImageResultsViewController::generateMoreButton() { return view(), m_generateMoreButton.data(); }
Button* ImageResultsViewController::keepButton() { return view(), m_keepButton.data(); }

// The collection view has its data source before the observer is added, so a reload on return to
// the foreground finds it ready.
void ImageResultsViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setupCollectionView();
    setupViews();
    // Back in front, the placeholders' pulse starts again.
    ApplicationNotifications::install();
    NotificationCenter::defaultCenter().addObserver(ApplicationNotifications::willEnterForeground, this,
                                                    [this](const Notification&) { handleReload(); });
}

void ImageResultsViewController::setupCollectionView()
{
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    m_collectionView->scrollModel().setAlwaysBounceVertical(false);
    // cellForItem() dequeues by this same identifier and class, so the two places must stay in
    // step.
    m_collectionView->registerCell<LockableImageCollectionViewCell>(QString::fromLatin1(LockableImageCollectionViewCell::kReuseIdentifier));
}

// The label's text has to be set before it is copied into the collection's accessible name further
// down, or the strip would be named with whatever the label held before.
void ImageResultsViewController::setupViews()
{
    m_crossButton->setImage(ImageAssets::named(QStringLiteral("crossGray")));
    m_crossButton->setImageRenderingMode(ImageRenderingMode::Template);
    m_crossButton->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    drawTile();
    m_cancelButton->setTitle(localized(QStringLiteral("Cancel")));
    m_cancelButton->setFont(Typography::font(FontFace::Medium, 16));
    m_cancelButton->setTitleColor(UIColor::orNeutral(UIColor::onSurface()));
    m_resultsLabel->setText(localized(QStringLiteral("Results")));
    // The header's title names the strip under it.
    m_collectionView->setAccessibleName(m_resultsLabel->text());
    Accessibility::setLabelFor(m_resultsLabel, m_collectionView);
    m_resultsLabel->setFont(Typography::font(FontFace::SemiBold, 16));
    m_resultsLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_keepButton->setTitle(localized(QStringLiteral("Keep")));
    m_keepButton->setFont(Typography::font(FontFace::SemiBold, 16));
    m_keepButton->setTitleColor(UIColor::orNeutral(UIColor::primary()));
}

// Colours are looked up on each call, which is why a trait change can simply run it again. The
// icon is drawn as a template, so its colour comes from the tint and not from the picture.
void ImageResultsViewController::drawTile()
{
    // The outline follows the tile's size (the tile's width changes with the number of entries).
    auto* tile = static_cast<CustomDashedView*>(m_generateMoreView.data());
    tile->setDashColor(UIColor::orNeutral(UIColor::onSurfaceVariant2()));
    tile->setDashWidth(2);
    tile->setDashLength(6);
    tile->setBetweenDashesSpace(3);
    tile->setCornerRadius(12);
    m_plusIcon->setImage(ImageAssets::named(QStringLiteral("plus")));
    m_plusIcon->setRenderingMode(ImageRenderingMode::Template);
    m_plusIcon->setTintColor(UIColor::orNeutral(UIColor::onSurfaceVariant2()));
}

// Traits can change before the view is loaded. The icon pointer is null until then, and drawTile()
// would dereference it.
void ImageResultsViewController::traitCollectionDidChange(const std::optional<TraitCollection>& previous)
{
    ViewController::traitCollectionDidChange(previous);
    if (m_plusIcon) drawTile();
}

// With up to three entries the padding pushes the strip inwards; from the fourth on it is hidden
// and its place goes to the strip. The width is still set while it is hidden, which does no harm
// as it is never negative.
void ImageResultsViewController::applyLayout(int count)
{
    m_leftPaddingView->setVisible(count <= 3);
    m_leftPaddingView->setFixedWidth(leftPaddingWidth(count, view()->width()));
    m_generateMoreContainerView->setFixedWidth(generateMoreWidth(count));
}

// More than a getter: the padding and the tile are fitted here, where the collection view asks for
// the count, so they follow the list without a call of their own from the owner.
int ImageResultsViewController::numberOfItems(CollectionView&, int)
{
    const int count = int(imageResults.size());
    applyLayout(count);
    return count;
}

// Cells are reused, so the picture, name, tick and selected state are written in both directions
// each time; a tick set only when chosen would stay on a cell that later shows another entry. An
// index outside the list gives a cell with no picture and no tick.
CollectionViewCell* ImageResultsViewController::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* cell = collection.dequeueReusableCell<LockableImageCollectionViewCell>(
        QString::fromLatin1(LockableImageCollectionViewCell::kReuseIdentifier), path);
    if (!cell) return nullptr;
    const bool inRange = path.item >= 0 && path.item < imageResults.size();
    cell->configure(inRange ? imageResults[path.item].image : std::nullopt);
    // A list item, whose selection a screen reader says (a picture's it does not).
    cell->setAccessibleName(ResultPictureName::of(path.item, imageResults.size(), {}));
    const bool chosen = inRange && path.item == selectedImageIndex;
    cell->selectedTickView()->setVisible(chosen);
    Accessibility::setSelected(cell, chosen);
    return cell;
}

std::optional<QSizeF> ImageResultsViewController::sizeForItem(CollectionView&, const IndexPath&)
{
    return QSizeF(kCellSide, kCellSide);
}

// A placeholder cannot be chosen: with no image the tap ends before the delegate hears of it.
void ImageResultsViewController::didSelectItem(CollectionView& collection, const IndexPath& path)
{
    if (path.item < 0 || path.item >= imageResults.size()) return;
    // A copy, so the picture stays valid during the delegate call even if the owner replaces
    // imageResults there.
    const std::optional<Image> image = imageResults[path.item].image;
    if (!image) return;
    if (delegate) delegate->imageResultsDidSelect(*image);
    // Set before the reload, because cellForItem() compares each item with it to place the tick.
    selectedImageIndex = path.item;
    collection.reloadData();
}

void ImageResultsViewController::scrollToItem(int item, bool animated)
{
    if (!m_collectionView || item < 0 || item >= imageResults.size()) return;
    // Entries may have been added just before this call; the layout is brought up to date so that
    // the test below judges the strip with them in it.
    m_collectionView->layoutIfNeeded();
    // A strip that fits its view stays where it is.
    if (!m_collectionView->scrollModel().canScrollHorizontally()) return;
    m_collectionView->scrollToItem(IndexPath::forItem(item), CollectionView::ScrollPosition::CenteredHorizontally, animated);
}

// Can be called before the view is loaded, when there is no collection view yet and nothing to
// redraw.
void ImageResultsViewController::handleReload()
{
    if (m_collectionView) m_collectionView->reloadData();
}

// This and the three methods after it change nothing here. What a tap leads to, including whether
// the screen closes, is up to the delegate, and without one the tap is dropped.
void ImageResultsViewController::generateNew()
{
    if (delegate) delegate->imageResultsDidTapGenerateMore();
}

void ImageResultsViewController::keepPressed()
{
    if (delegate) delegate->imageResultsDidTapKeep();
}

void ImageResultsViewController::cancelPressed()
{
    if (delegate) delegate->imageResultsDidTapCancel();
}

void ImageResultsViewController::close()
{
    if (delegate) delegate->imageResultsDidTapClose();
}

} // namespace ornivel
