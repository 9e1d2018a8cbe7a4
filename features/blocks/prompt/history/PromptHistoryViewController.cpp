/*
 * Shows the prompt history as a table and turns taps on it into picks, copies and deletions. The
 * view model's published rows are what everything reads: loadPrompts() and didTapDelete() assign a
 * new value, the subscription queues a reload, and the table then asks numberOfItems(),
 * cellForItem() and heightForRow(), which look at the value of that moment. The subscription is
 * made in viewWillAppear() and dropped in viewWillDisappear(). The close button has two owners in
 * turn: offerCloseWhenEmpty() until the sheet first changes detent, selectedDetentDidChange() from
 * then on.
 */
#include "features/blocks/prompt/history/PromptHistoryViewController.h"

#include "data/storage/LocalStorageFactory.h"
#include "data/storage/PromptHistoryManager.h"
#include "features/blocks/prompt/history/EmptyPromptsHistoryTableBackgroundView.h"
#include "features/blocks/prompt/history/PromptHistoryCellTableViewCell.h"
#include "features/blocks/prompt/history/PromptHistoryHeadingCrossComponentView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/base/Animation.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/services/Pasteboard.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/lists/TableView.h"
#include "ui/controls/Toast.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAnimations.h"
#include "ui/views/EmptyBackgroundConfigurableTableView.h"

#include <QApplication>
#include <QVBoxLayout>

namespace ornivel {
namespace {

// The field the rows are sorted by; loadPrompts() pairs it with a descending order, which puts the
// latest entry in row 0.
const QString kSortKey = QStringLiteral("creationTime");

} // namespace

// Both stores are kept as references, so they must live as long as the controller; the date text
// is taken by value and moved in.
PromptHistoryViewController::PromptHistoryViewController(LocalStorageFactory& storage, PromptHistoryManager& history,
                                                         PromptHistoryDateText dates)
    : ViewController(PromptHistoryPicking::kIdentifier), m_storage(storage), m_history(history), m_dates(std::move(dates))
{
}

PromptHistoryViewController::~PromptHistoryViewController() = default;

void PromptHistoryViewController::setPromptHistoryDelegate(PromptHistoryViewControllerDelegate* delegate)
{
    m_delegate.reset(delegate);
}

// Builds the widgets that setupViews() then wires, so the two member pointers are set before
// anything else here uses them. The root owns both children, and the table's stretch of 1 gives it
// the height the heading leaves.
void PromptHistoryViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(PromptHistoryPicking::kIdentifier);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);
    m_headingCrossComponentView = new PromptHistoryHeadingCrossComponentView(root);
    m_headingCrossComponentView->setObjectName(QStringLiteral("headingCrossComponentView"));
    column->addWidget(m_headingCrossComponentView);
    m_historyListTableView = new EmptyBackgroundConfigurableTableView(root);
    m_historyListTableView->setObjectName(QStringLiteral("historyListTableView"));
    column->addWidget(m_historyListTableView, 1);
    setView(root);
}

void PromptHistoryViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setupViews();
    loadPrompts();
}

void PromptHistoryViewController::setupViews()
{
    // The palette's surface from the start, not white: the sheet is also shown in the dark theme.
    LayerHost::of(view()).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    connect(m_headingCrossComponentView->crossButton(), &Button::clicked, this, [this] { didTapCross(); });
    // Until the sheet is pulled to full height the heading is centred and there is no close button.
    m_headingCrossComponentView->centreHeading();
    // Alpha alone would leave an unseen button that still takes clicks, hence the disabling below.
    // The enabled flag also serves as state: offerCloseWhenEmpty() takes an enabled button as one
    // already on show.
    ViewAnimations::animateAlpha(m_headingCrossComponentView->crossButton(), 0, 0, 0);
    m_headingCrossComponentView->crossButton()->setEnabled(false);

    auto* empty = new EmptyPromptsHistoryTableBackgroundView;
    m_historyListTableView->setCustomEmptyTableBackgroundView(empty);
    m_historyListTableView->setBackgroundView(empty);
    m_historyListTableView->reloadData();

    m_historyListTableView->setDataSource(this);
    m_historyListTableView->setDelegate(this);
    m_historyListTableView->registerCell<PromptHistoryCellTableViewCell>(PromptHistoryCellTableViewCell::kReuseIdentifier);
    // A long history is read and measured only as its rows show.
    m_historyListTableView->setEstimatedRowHeight(PromptHistoryCellTableViewCell::estimatedRowHeight());

    // Without a sheet presentation there is no detent to follow, and the heading stays as set
    // above. The connection has this controller as its context, so it ends with it.
    if (auto* sheet = sheetPresentationController())
        connect(sheet, &SheetPresentationController::selectedDetentIdentifierChanged, this,
                [this](const QString& identifier) { selectedDetentDidChange(identifier); });
}

void PromptHistoryViewController::loadPrompts()
{
    const PromptHistoryRows rows(m_storage, kSortKey, false);
    // The walk is started on the local value, yet it serves the view model too, because copies of
    // the rows share what they read.
    rows.findEdgesAside();
    m_viewModel.allPrompts = rows;
}

void PromptHistoryViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    bindViewModel();
}

void PromptHistoryViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // With the subscription gone, a change made while the sheet is away queues no reload; the next
    // viewWillAppear() subscribes again.
    m_cancellables.clear();
}

void PromptHistoryViewController::bindViewModel()
{
    // Emptying the list first keeps a single subscription however often the sheet appears;
    // otherwise each change would queue one reload per appearance.
    m_cancellables.clear();
    m_cancellables.push_back(m_viewModel.allPrompts.sink([this](const PromptHistoryRows&) {
        // The value handed to the sink is left unused: the queued block and the table's callbacks
        // read the view model when they run. Two changes in quick succession therefore both end in
        // a table showing the later one.
        MainQueue::async(this, [this] {
            m_historyListTableView->reloadData();
            offerCloseWhenEmpty();
        });
    }));
}

void PromptHistoryViewController::traitCollectionDidChange(const std::optional<TraitCollection>& previous)
{
    ViewController::traitCollectionDidChange(previous);
    // The layer holds the colour it was given in setupViews(), so a change of theme has to set it
    // again.
    LayerHost::of(view()).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
}

void PromptHistoryViewController::didTapCross()
{
    dismiss(true);
}

void PromptHistoryViewController::offerCloseWhenEmpty()
{
    // An empty history leaves nothing to pick, copy or delete: until the sheet is first resized,
    // the close button shows as the sheet's one control, and takes the keys the last row's
    // Delete held.
    Button* close = m_headingCrossComponentView->crossButton();
    // Three cases end it here: a detent change has already handed the button to
    // selectedDetentDidChange(), there are rows to act on, or the button is already offered, in
    // which case focus must not be moved a second time.
    if (m_detentChanged || !m_viewModel.allPrompts.value().isEmpty() || close->isEnabled()) return;
    close->setEnabled(true);
    ViewAnimations::animateAlpha(close, 1, 0, 0);
    QWidget* focused = QApplication::focusWidget();
    // Focus counts as lost when no widget has it, or when it rests on the window itself, a hidden
    // widget or a screen's own view. A visible control that holds it keeps it, so the keys are not
    // pulled away from someone using it.
    const bool lost = !focused || focused == view()->window() || !focused->isVisible() || KeyboardFocus::isScreenView(focused);
    if (lost && view()->isVisible()) close->setFocus(Qt::OtherFocusReason);
}

void PromptHistoryViewController::selectedDetentDidChange(const QString& identifier)
{
    // Set for good, whichever detent comes: from here on offerCloseWhenEmpty() returns at once,
    // even if the history becomes empty later. An empty identifier differs from the large one, so
    // it takes the centred branch below.
    m_detentChanged = true;
    PromptHistoryHeadingCrossComponentView* heading = m_headingCrossComponentView;
    // A faded-out close button must not take clicks either.
    heading->crossButton()->setEnabled(identifier == SheetDetent::kLarge);
    if (identifier == SheetDetent::kLarge) {
        Animation::animate(kDetentAnimationDuration, [heading] { heading->releaseHeading(); });
        ViewAnimations::fadeIn(heading->crossButton(), kDetentAnimationDuration);
    } else {
        Animation::animate(kDetentAnimationDuration, [heading] { heading->centreHeading(); });
        ViewAnimations::fadeOut(heading->crossButton(), kDetentAnimationDuration);
    }
}

int PromptHistoryViewController::numberOfItems(CollectionView&, int)
{
    return int(m_viewModel.allPrompts.value().size());
}

CollectionViewCell* PromptHistoryViewController::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* cell = collection.dequeueReusableCell<PromptHistoryCellTableViewCell>(
        PromptHistoryCellTableViewCell::kReuseIdentifier, path);
    // Asking for the entry may read its page from the database. It can come back empty when the
    // entry is no longer there; the cell is then returned without being configured.
    const std::optional<PromptData> prompt = m_viewModel.allPrompts.value().at(path.item);
    if (!cell || !prompt) return cell;
    // Sends the cell's delete and copy taps to the didTap methods below, which find the row from
    // the cell.
    cell->delegate = this;
    cell->configure(*prompt, m_dates);
    return cell;
}

std::optional<double> PromptHistoryViewController::heightForRow(TableView& table, const IndexPath& path)
{
    // The height depends on the prompt and on the table's current width, so it is worked out per
    // row when asked for, with the estimate from setupViews() set for the rest. A missing entry
    // gives no height.
    const std::optional<PromptData> prompt = m_viewModel.allPrompts.value().at(path.item);
    if (!prompt) return std::nullopt;
    return PromptHistoryCellTableViewCell::rowHeight(*prompt, table.viewport()->width());
}

void PromptHistoryViewController::didSelectItem(CollectionView&, const IndexPath& path)
{
    m_historyListTableView->deselectRow(path, true);
    const std::optional<PromptData> entry = m_viewModel.allPrompts.value().at(path.item);
    if (!entry) return;
    const PromptData picked = *entry;
    // The history is updated before the sheet starts to close, so the pick is recorded even if the
    // controller is gone by the time the dismissal completes.
    m_history.updatePrompt(picked);
    QPointer<PromptHistoryViewController> self(this);
    // Runs after the dismissal, so it holds its own copy of the entry and a guarded pointer that
    // turns null if the controller is destroyed meanwhile. The delegate is looked up only now, and
    // one that has been cleared is not called.
    dismiss(true, [self, picked] {
        if (!self) return;
        if (PromptHistoryViewControllerDelegate* receiver = self->delegate()) receiver->didSelectPrompt(picked, self);
    });
}

// Looks the row up from the cell at the moment of the tap, because reuse and deletions change
// which row a cell stands for. A cell the table has no path for gives no entry.
std::optional<PromptData> PromptHistoryViewController::entryFor(PromptHistoryCellTableViewCell* cell) const
{
    const std::optional<IndexPath> path = m_historyListTableView->indexPathForCell(cell);
    return path ? m_viewModel.allPrompts.value().at(path->item) : std::nullopt;
}

std::optional<SwipeAction> PromptHistoryViewController::deleteAction(TableView& table, const IndexPath& path)
{
    // The action is tied to the row's cell, so a row without one offers no action.
    QPointer<PromptHistoryCellTableViewCell> cell = qobject_cast<PromptHistoryCellTableViewCell*>(table.cellForRow(path));
    if (!cell) return std::nullopt;
    SwipeAction remove;
    remove.style = SwipeAction::Style::Destructive;
    QPointer<PromptHistoryViewController> self(this);
    // Either pointer may have turned null by the time the action runs; completion then gets false
    // and nothing is deleted. True means the request was passed to didTapDelete().
    remove.handler = [self, cell](const std::function<void(bool)>& completion) {
        const bool shown = self && cell;
        if (shown) self->didTapDelete(cell);
        completion(shown);
    };
    return remove;
}

void PromptHistoryViewController::didTapDelete(PromptHistoryCellTableViewCell* cell)
{
    // Path and entry are both taken before the delete, while the table and the rows still agree:
    // withoutRow() needs the index in the old rows. Deleting row 3 passes 3, and the entry that
    // was in row 4 takes its place. If the store reports failure, the rows are made afresh
    // instead.
    const std::optional<IndexPath> path = m_historyListTableView->indexPathForCell(cell);
    const std::optional<PromptData> entry = entryFor(cell);
    if (!path || !entry) return;
    // The rows as they were, less the one deleted: the edges of their pages stay at hand.
    if (m_storage.deletePrompt(*entry)) m_viewModel.allPrompts = m_viewModel.allPrompts.value().withoutRow(path->item);
    else loadPrompts();
}

void PromptHistoryViewController::didTapCopyPrompt(PromptHistoryCellTableViewCell* cell)
{
    if (const std::optional<PromptData> entry = entryFor(cell)) copy(entry->promptText);
}

void PromptHistoryViewController::didTapCopyNegativePrompt(PromptHistoryCellTableViewCell* cell)
{
    const std::optional<PromptData> entry = entryFor(cell);
    // An entry without a negative prompt copies nothing and shows no toast, leaving the pasteboard
    // as it was.
    if (entry && entry->negativePromptText) copy(*entry->negativePromptText);
}

void PromptHistoryViewController::copy(const QString& text)
{
    Pasteboard::shared()->setString(text);
    // The toast is placed over the sheet's own view and given kCopiedToastDuration, 0.6.
    Toast::showToast(view(), localized(QStringLiteral("Copied")), Color(Qt::white), Typography::font(FontFace::SemiBold, 14),
                     Color(Qt::darkGray), kCopiedToastDuration);
}

} // namespace ornivel
