/*
 * Shows the mode catalogue as a table under a prompt line and reports the tapped mode to its
 * delegate. The table asks this object for the row count, the cells and the handling of taps, and
 * each of the three reads the catalogue again, so a row may be gone by the time it is asked for.
 * selectedModeParameter decides which row is ticked; set after the table has loaded, it shows only
 * on the next reloadData().
 */
#include "features/roads/remix/modes/ModeSelectionViewController.h"

#include "features/roads/remix/modes/ModeCatalogue.h"
#include "features/roads/remix/modes/ModeCell.h"
#include "features/roads/remix/modes/ModeSelectionDelegate.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/lists/TableView.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/home/HomeViewModel.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

ModeSelectionViewController::ModeSelectionViewController()
{
    setObjectName(kIdentifier);
}

void ModeSelectionViewController::loadView()
{
    BaseViewController::loadView();
    auto* column = new QVBoxLayout(view());
    column->setContentsMargins(0, 8, 0, 0);
    m_promptLabel = new Label(view());
    m_promptLabel->setObjectName(QStringLiteral("promptLabel"));
    m_promptLabel->setFont(Typography::font(FontFace::Medium, 14));
    m_promptLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_promptLabel->setWordWrap(true);
    m_promptLabel->setContentsMargins(16, 0, 16, 0);
    column->addWidget(m_promptLabel);
    m_modeTableView = new TableView(view());
    m_modeTableView->setObjectName(QStringLiteral("modeTableView"));
    m_modeTableView->setRowHeight(ModeCell::kHeight);
    column->addWidget(m_modeTableView, 1);
    // The line over the modes is their list's heading.
    Accessibility::setLabelFor(m_promptLabel, m_modeTableView);
}

void ModeSelectionViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Registered before the reload, because cellForItem() dequeues its cells by this identifier.
    m_modeTableView->registerCell<ModeCell>(ModeCell::kReuseIdentifier);
    m_modeTableView->setDataSource(this);
    m_modeTableView->setDelegate(this);
    const auto& prompt = HomeViewModel::shared().remoteConfigUseCases.getDefaultImageRemixModePrompt;
    // The use case may be unset; the prompt line is then empty.
    m_promptLabel->setText(prompt ? prompt->execute() : QString());
    m_modeTableView->reloadData();
}

void ModeSelectionViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    NavigationController* navigation = navigationController();
    // Without a navigation controller there is no bar to show and no back button to place.
    if (!navigation) return;
    navigation->setNavigationBarHidden(false, true);
    auto* back = new NavigationBarBackButtonView(localized(QStringLiteral("Select Mode")), navigation);
    back->setObjectName(QStringLiteral("backControl"));
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
}

void ModeSelectionViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // Undoes the showing of the bar in viewWillAppear().
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
}

int ModeSelectionViewController::numberOfItems(CollectionView&, int) { return int(ModeCatalogue::modes().size()); }

CollectionViewCell* ModeSelectionViewController::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* cell = collection.dequeueReusableCell<ModeCell>(ModeCell::kReuseIdentifier, path);
    // The list is read afresh: a row it no longer has stays empty.
    if (const std::optional<Mode> mode = ModeCatalogue::at(path.row())) {
        cell->configure(*mode);
        // Ticked after configure(), which clears the tick. Both sides need a parameter, so a mode
        // without one is not ticked even when nothing is selected.
        if (selectedModeParameter && mode->parameter && *mode->parameter == *selectedModeParameter) cell->markSelected();
    }
    return cell;
}

void ModeSelectionViewController::didSelectItem(CollectionView&, const IndexPath& path)
{
    m_modeTableView->deselectRow(path, true);
    const std::optional<Mode> mode = ModeCatalogue::at(path.row());
    if (!mode) return;
    // A mode without a parameter empties the selection, and the reload then ticks no row; the
    // delegate is still told of the mode.
    selectedModeParameter = mode->parameter;
    m_modeTableView->reloadData();
    // Closing may be the end of this list: the delegate is taken first, and heard from only
    // while it is there.
    const WeakDelegate<ModeSelectionDelegate> target = delegate;
    // Popped only when this list is on top of its navigation stack; otherwise it was presented, or
    // something covers it, and dismiss() is used.
    if (NavigationController* navigation = navigationController(); navigation && navigation->topViewController() == this)
        navigation->popViewController(true);
    else
        dismiss(true);
    // The block holds copies of the weak delegate and the mode and does not capture this, so it
    // can still run after the list is destroyed.
    MainQueue::asyncAfter(kDeliveryDelay, [target, chosen = *mode] {
        if (ModeSelectionDelegate* receiver = target.get()) receiver->didSelectMode(chosen);
    });
}

} // namespace ornivel
