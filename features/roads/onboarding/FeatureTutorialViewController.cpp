/*
 * Shows a feature's tutorial videos as cards and opens the preview at the tapped one. The
 * tutorials list is read directly for the count, the cards and the preview, so a card's index is
 * also its index in the list. loadView builds the grid, viewDidLoad connects it, and the tutorial
 * bar is shown and hidden as the screen comes and goes.
 */
#include "features/roads/onboarding/FeatureTutorialViewController.h"

#include "features/roads/onboarding/OnboardingStyle.h"
#include "features/roads/onboarding/TutorialBar.h"
#include "features/roads/onboarding/VideoPreviewCollectionViewCell.h"
#include "features/roads/onboarding/VideoPreviewViewController.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"

#include <QVBoxLayout>

namespace ornivel {

FeatureTutorialViewController::FeatureTutorialViewController() : BaseViewController(QStringLiteral("FeatureTutorialViewController")) {}

void FeatureTutorialViewController::loadView()
{
    auto* root = OnboardingStyle::makeBackground();
    root->setObjectName(QStringLiteral("FeatureTutorialViewController"));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Vertical);
    // Two cards of half the width fill a row exactly, so a gap between them would leave no room
    // for the second.
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    m_featureCollectionView = new CollectionView(std::move(layout), root);
    m_featureCollectionView->setObjectName(QStringLiteral("featureCollectionView"));
    column->addWidget(m_featureCollectionView);
    setView(root);
}

void FeatureTutorialViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setupCollectionView();
}

void FeatureTutorialViewController::setupCollectionView()
{
    m_featureCollectionView->registerCell<VideoPreviewCollectionViewCell>(VideoPreviewCollectionViewCell::kReuseIdentifier);
    m_featureCollectionView->setDataSource(this);
    m_featureCollectionView->setDelegate(this);
}

void FeatureTutorialViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The title is read now, so featureTitle must be set before the screen appears.
    TutorialBar::show(*this, featureTitle);
}

void FeatureTutorialViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    TutorialBar::hide(*this);
}

int FeatureTutorialViewController::numberOfItems(CollectionView&, int)
{
    return int(tutorials.size());
}

CollectionViewCell* FeatureTutorialViewController::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* card = collection.dequeueReusableCell<VideoPreviewCollectionViewCell>(VideoPreviewCollectionViewCell::kReuseIdentifier, path);
    // An index outside the list leaves the card as dequeued.
    if (card && path.item >= 0 && path.item < tutorials.size()) card->configure(tutorials[path.item]);
    return card;
}

std::optional<QSizeF> FeatureTutorialViewController::sizeForItem(CollectionView& collection, const IndexPath&)
{
    // A viewport 400 wide gives cards of 200 by 290. Dividing by 2.0 keeps the fraction of odd
    // widths: 375 gives 187.5.
    const double width = collection.viewport()->width() / 2.0;
    return QSizeF(width, width * kHeightToWidth);
}

void FeatureTutorialViewController::didSelectItem(CollectionView&, const IndexPath& path)
{
    // The whole list goes along with the tapped index, not just one tutorial.
    VideoPreviewViewController::present(this, tutorials, path.item);
}

} // namespace ornivel
