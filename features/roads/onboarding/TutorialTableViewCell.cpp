/*
 * Builds a table row for one feature: its name, a See all label, a description and a horizontal
 * strip of video cards. The row is data source and delegate of its own strip, and the strip's
 * callbacks read the list that configure() last stored. Tapping a card opens the preview, and See
 * all pushes a grid with the same list; both find their screen through the view controller that
 * owns the row.
 */
#include "features/roads/onboarding/TutorialTableViewCell.h"

#include "features/roads/onboarding/FeatureTutorialViewController.h"
#include "features/roads/onboarding/OnboardingStyle.h"
#include "features/roads/onboarding/VideoPreviewCollectionViewCell.h"
#include "features/roads/onboarding/VideoPreviewViewController.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "platform/kit/base/AccessibleName.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

TutorialTableViewCell::TutorialTableViewCell(QWidget* parent) : TableViewCell(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    // The side margins of 20 are set on each part rather than on the column, so that the strip
    // spans the full row and its cards scroll to the edges; its section inset lines the first card
    // up with the name.
    top->setContentsMargins(20, 0, 20, 0);
    m_featureName = OnboardingStyle::makeHeading(QString(), this);
    m_featureName->setObjectName(QStringLiteral("featureName"));
    m_featureName->setFont(Typography::font(FontFace::SemiBold, 17));
    m_featureName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    top->addWidget(m_featureName, 1);
    m_seeAllBtnLabel = new Label(localized(QStringLiteral("See all")), this);
    m_seeAllBtnLabel->setObjectName(QStringLiteral("seeAllBtnLabel"));
    m_seeAllBtnLabel->setFont(Typography::font(FontFace::SemiBold, 14));
    m_seeAllBtnLabel->setTextColor(UIColor::orNeutral(UIColor::primary()));
    m_seeAllBtnLabel->setCursor(Qt::PointingHandCursor);
    top->addWidget(m_seeAllBtnLabel);
    column->addLayout(top);
    m_featureDescription = OnboardingStyle::makeBody(QString(), this);
    m_featureDescription->setObjectName(QStringLiteral("featureDescription"));
    m_featureDescription->setAlignment(Qt::AlignLeft);
    m_featureDescription->setContentsMargins(20, 0, 20, 4);
    column->addWidget(m_featureDescription);

    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    layout->setMinimumLineSpacing(12);
    layout->setSectionInset(QMarginsF(20, 0, 20, 0));
    m_tutorialVideosCollectionView = new CollectionView(std::move(layout), this);
    m_tutorialVideosCollectionView->setObjectName(QStringLiteral("tutorialVideosCollectionView"));
    m_tutorialVideosCollectionView->setFixedHeight(int(kStripHeight));
    column->addWidget(m_tutorialVideosCollectionView);
    // Comes last, since it works on the strip and the See all label made above.
    setupCollectionView();
}

void TutorialTableViewCell::setupCollectionView()
{
    // The identifier has to be registered before the strip asks for its first card, as
    // cellForItem() dequeues by it.
    m_tutorialVideosCollectionView->registerCell<VideoPreviewCollectionViewCell>(VideoPreviewCollectionViewCell::kReuseIdentifier);
    m_tutorialVideosCollectionView->setDataSource(this);
    m_tutorialVideosCollectionView->setDelegate(this);
    // The row itself has no selected look: the cards and See all are what can be tapped.
    setSelectionStyle(SelectionStyle::None);
    // See all is a plain label and has no click signal, so a recognizer on it supplies the tap.
    auto* tap = new TapGestureRecognizer(m_seeAllBtnLabel);
    tap->addAction([this](GestureRecognizer&) { seeAllTapped(); });
}

// Called for each use of the row, new or reused; it sets every text and name that depends on the
// feature, so nothing of the previous one stays.
void TutorialTableViewCell::configure(const QString& name, const QString& description, const QList<Tutorials>& list)
{
    m_featureName->setText(name);
    // Every row has a See all: each says which feature it shows, as does the row's strip of cards.
    m_seeAllBtnLabel->setAccessibleName(AccessibleName::ofAction(localized(QStringLiteral("See all")), name));
    m_tutorialVideosCollectionView->setAccessibleName(name.simplified());
    m_featureDescription->setText(description);
    // Stored before the reload, because the strip's callbacks read this list for the count and the
    // cards.
    tutorials = list;
    // A reused row shows its own feature's cards.
    m_tutorialVideosCollectionView->reloadData();
}

int TutorialTableViewCell::numberOfItems(CollectionView&, int)
{
    // The section is ignored: the strip shows one flat list, and an empty one gives no cards.
    return int(tutorials.size());
}

CollectionViewCell* TutorialTableViewCell::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* card = collection.dequeueReusableCell<VideoPreviewCollectionViewCell>(VideoPreviewCollectionViewCell::kReuseIdentifier, path);
    // A path outside the list leaves the card unconfigured instead of reading past the end; with
    // three tutorials, items 0 to 2 are filled in.
    if (card && path.item >= 0 && path.item < tutorials.size()) card->configure(tutorials[path.item]);
    return card;
}

std::optional<QSizeF> TutorialTableViewCell::sizeForItem(CollectionView& collection, const IndexPath&)
{
    // Cards take the strip's current height, so kStripHeight alone sets how tall they are.
    return QSizeF(kCardWidth, collection.height());
}

void TutorialTableViewCell::didSelectItem(CollectionView&, const IndexPath& path)
{
    // The preview gets the whole list and the tapped position, not just the one video.
    VideoPreviewViewController::present(ViewController::owning(this), tutorials, path.item);
}

void TutorialTableViewCell::seeAllTapped()
{
    ViewController* from = ViewController::owning(this);
    NavigationController* navigation = from ? from->navigationController() : nullptr;
    // A row outside any screen, or on a screen without a navigation stack, has nowhere to push the
    // grid, so the tap does nothing.
    if (!navigation) return;
    auto grid = std::make_shared<FeatureTutorialViewController>();
    // Title and list are filled in before the push, so the grid has them by the time it is shown.
    // The title is read back from the label, which holds the name last configured.
    grid->featureTitle = m_featureName->text();
    grid->tutorials = tutorials;
    navigation->pushViewController(grid, true);
}

} // namespace ornivel
