/*
 * Lists the announced features in a table under a back control. The controller keeps no copy of
 * the list: the row count, each cell and each height come from a fresh read, so answers given
 * moments apart can differ and an index is checked against the list just read. Loading the view
 * builds the table, viewDidLoad connects it, and each appearance checks the back control against
 * the current navigation controller.
 */
#include "features/roads/onboarding/AllWhatsNewViewController.h"

#include "data/config/GetNewFeaturesProtocol.h"
#include "features/roads/onboarding/OnboardingStyle.h"
#include "features/roads/onboarding/WhatsNewTableViewCell.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/lists/TableView.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/home/HomeViewModel.h"

#include <QVBoxLayout>

namespace ornivel {

namespace {

// A missing source and a source without an answer both give an empty list, so the table has no
// rows rather than failing.
QList<NewFeature> read(const std::shared_ptr<GetNewFeaturesProtocol>& features)
{
    return features ? features->execute().value_or(QList<NewFeature>{}) : QList<NewFeature>{};
}

} // namespace

// A null source falls back to the one the shared home model holds.
AllWhatsNewViewController::AllWhatsNewViewController(std::shared_ptr<GetNewFeaturesProtocol> features)
    : BaseViewController(QStringLiteral("AllWhatsNewViewController"))
    , m_features(features ? std::move(features) : HomeViewModel::shared().remoteConfigUseCases.getNewFeature)
{
}

void AllWhatsNewViewController::loadView()
{
    auto* root = OnboardingStyle::makeBackground();
    root->setObjectName(QStringLiteral("AllWhatsNewViewController"));
    auto* outer = new QVBoxLayout(root);
    outer->setContentsMargins(0, 0, 0, 0);
    m_whatsNewTableView = new TableView(root);
    m_whatsNewTableView->setObjectName(QStringLiteral("whatsNewTableView"));
    outer->addWidget(m_whatsNewTableView);
    setView(root);
}

void AllWhatsNewViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setupTableView();
}

void AllWhatsNewViewController::setupTableView()
{
    setupNavigationBar();
    m_whatsNewTableView->setDelegate(this);
    m_whatsNewTableView->setDataSource(this);
    m_whatsNewTableView->registerCell<WhatsNewTableViewCell>(WhatsNewTableViewCell::kReuseIdentifier);
}

void AllWhatsNewViewController::setupNavigationBar()
{
    // The control is given the navigation controller of this moment, which may be null when the
    // view loads before a push; viewWillAppear then builds a new control.
    auto* back = new NavigationBarBackButtonView(localized(QStringLiteral("Whats New")), navigationController());
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
}

void AllWhatsNewViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Loaded before it was pushed, the back control learns its stack now.
    if (auto* back = qobject_cast<NavigationBarBackButtonView*>(navigationItem()->leftBarButtonItem()
                                                                    ? navigationItem()->leftBarButtonItem()->customView()
                                                                    : nullptr);
        back && back->navigationController() != navigationController())
        setupNavigationBar();
    // The back control sits in the bar, so a bar hidden by the screen before has to return.
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
}

int AllWhatsNewViewController::numberOfItems(CollectionView&, int)
{
    return int(read(m_features).size());
}

CollectionViewCell* AllWhatsNewViewController::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* cell = collection.dequeueReusableCell<WhatsNewTableViewCell>(WhatsNewTableViewCell::kReuseIdentifier, path);
    const QList<NewFeature> features = read(m_features);
    // If the count was 3 and the list has since shrunk to 2, item 2 fails the check and the cell
    // is returned without being configured.
    if (cell && path.item >= 0 && path.item < features.size()) cell->configure(features[path.item]);
    return cell;
}

std::optional<double> AllWhatsNewViewController::heightForRow(TableView& table, const IndexPath& path)
{
    const QList<NewFeature> features = read(m_features);
    if (path.item < 0 || path.item >= features.size()) return std::nullopt;
    // Measured for the current viewport width, so a height holds only until that width changes.
    return WhatsNewTableViewCell::rowHeight(features[path.item], table.viewport()->width());
}

void AllWhatsNewViewController::didSelectItem(CollectionView& collection, const IndexPath& path)
{
    collection.deselectItem(path, true);
}

} // namespace ornivel
