/*
 * Drives a table from the list that m_tutorials returns, giving each group a row and slotting one
 * invitation row among them. Nothing is cached: the row count, each cell and each height read the
 * list anew, so the three answers agree only while the source keeps returning the same list.
 * isInvitation and groupOf hold the mapping between rows and groups. Each appearance puts up the
 * bar and reloads the table, and each disappearance takes the bar down.
 */
#include "features/roads/onboarding/TutorialsViewController.h"

#include "data/config/GetAllTutorialsUsecaseProtocol.h"
#include "features/roads/onboarding/LearnOtherFeaturesTableViewCell.h"
#include "features/roads/onboarding/OnboardingStyle.h"
#include "features/roads/onboarding/TutorialBar.h"
#include "features/roads/onboarding/TutorialTableViewCell.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/lists/TableView.h"
#include "ui/home/HomeViewModel.h"

#include <QVBoxLayout>

namespace ornivel {

namespace {

// A missing reader and a reader without a result both become an empty list, so callers have a
// single empty case to handle.
QList<AllTutorialsModel> read(const std::shared_ptr<GetAllTutorialsUsecaseProtocol>& tutorials)
{
    return tutorials ? tutorials->execute().value_or(QList<AllTutorialsModel>{}) : QList<AllTutorialsModel>{};
}

// The invitation stands second, after the first feature, whenever there is more than one row.
bool isInvitation(int row, qsizetype groups) { return groups != 1 && row == 1; }
// Row 0 shows group 0, row 2 group 1, ..., row n group n - 1.
qsizetype groupOf(int row) { return row > 1 ? row - 1 : row; }

} // namespace

TutorialsViewController::TutorialsViewController(std::shared_ptr<GetAllTutorialsUsecaseProtocol> tutorials)
    : BaseViewController(QStringLiteral("TutorialsViewController"))
    , m_tutorials(tutorials ? std::move(tutorials) : HomeViewModel::shared().remoteConfigUseCases.getAllTutorials)
{
}

// Creates m_tableView, which viewDidLoad and viewWillAppear use unchecked, so this has to run
// before them.
void TutorialsViewController::loadView()
{
    auto* root = OnboardingStyle::makeBackground();
    root->setObjectName(QStringLiteral("TutorialsViewController"));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    m_tableView = new TableView(root);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setAccessibleName(localized(QStringLiteral("Tutorials")));
    column->addWidget(m_tableView);
    setView(root);
}

void TutorialsViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Both cell types are registered before the data source is set, because cellForItem dequeues
    // by these identifiers and needs them known at the first question.
    m_tableView->registerCell<TutorialTableViewCell>(TutorialTableViewCell::kReuseIdentifier);
    m_tableView->registerCell<LearnOtherFeaturesTableViewCell>(LearnOtherFeaturesTableViewCell::kReuseIdentifier);
    // A row is only the frame of its See all and its cards, which are the controls: selecting
    // it would do nothing, so it is no stop of the keys and no press of a screen reader's.
    m_tableView->setAllowsSelection(false);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
}

void TutorialsViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    TutorialBar::show(*this, localized(QStringLiteral("Tutorials")));
    // Back from the grid or a video, the list may have changed.
    m_tableView->reloadData();
}

void TutorialsViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    TutorialBar::hide(*this);
}

int TutorialsViewController::numberOfItems(CollectionView&, int)
{
    const qsizetype groups = read(m_tutorials).size();
    // Three groups give four rows, the extra one being the invitation. One group gives one row and
    // no invitation, and an empty list gives 0 + 1, the single row that holds the notice.
    return groups == 1 ? 1 : int(groups + 1);
}

CollectionViewCell* TutorialsViewController::cellForItem(CollectionView& collection, const IndexPath& path)
{
    const QList<AllTutorialsModel> groups = read(m_tutorials);
    // isInvitation is also true for row 1 of an empty list, hence the second test.
    if (isInvitation(path.item, groups.size()) && !groups.isEmpty())
        return collection.dequeueReusableCell<LearnOtherFeaturesTableViewCell>(LearnOtherFeaturesTableViewCell::kReuseIdentifier, path);
    auto* row = collection.dequeueReusableCell<TutorialTableViewCell>(TutorialTableViewCell::kReuseIdentifier, path);
    if (!row) return nullptr;
    // Row 2 gives group 1. With an empty list, row 0 gives group 0, which is not below size 0 and
    // so falls to the notice below.
    const qsizetype group = groupOf(path.item);
    if (group < groups.size()) {
        const AllTutorialsModel& entry = groups[group];
        row->configure(entry.featureName.value_or(QString()), entry.featureDescription.value_or(QString()), entry.tutorials);
        // A reused row may last have been the notice, which hid both, so they are shown again
        // explicitly.
        row->seeAllBtnLabel()->show();
        row->tutorialVideosCollectionView()->show();
    } else {
        // No tutorials at all: the one row says so.
        row->configure(localized(QStringLiteral("No tutorials yet")),
                       localized(QStringLiteral("Tutorial videos appear here once they are available.")), {});
        row->seeAllBtnLabel()->hide();
        row->tutorialVideosCollectionView()->hide();
    }
    return row;
}

std::optional<double> TutorialsViewController::heightForRow(TableView&, const IndexPath& path)
{
    const qsizetype groups = read(m_tutorials).size();
    // Must choose the same kind of row as cellForItem, or a cell would get the other kind's
    // height.
    if (isInvitation(path.item, groups) && groups > 0) return LearnOtherFeaturesTableViewCell::kHeight;
    return groups == 0 ? 110.0 : TutorialTableViewCell::kHeight;
}

void TutorialsViewController::didSelectItem(CollectionView& collection, const IndexPath& path)
{
    collection.deselectItem(path, true);
}

} // namespace ornivel
