/*
 * Shows the saved negative prompts in a table and lets the user pick or delete one. No copy of the
 * list is kept here: the row count, cells, heights and picks each read it again through freshList,
 * so they follow the store. Because the list may change between two such questions, the methods
 * that index into it check the row first. A subscription held while the sheet is up reloads the
 * table, and deleteRow changes the store before it touches the table.
 */
#include "features/blocks/prompt/history/NegativePromptHistoryViewController.h"

#include "features/blocks/prompt/history/EmptyPromptsHistoryTableBackgroundView.h"
#include "features/blocks/prompt/history/NegativePromptHistoryCell.h"
#include "features/blocks/prompt/history/NegativePromptViewModel.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/base/Localizable.h"
#include "ui/controls/CloseIconButton.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/views/EmptyBackgroundConfigurableTableView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

// Keeps a reference to the storage and builds short-lived view models from it, so the storage must
// outlive the controller.
NegativePromptHistoryViewController::NegativePromptHistoryViewController(LocalStorageFactory& storage)
    : ViewController(kNibName), m_storage(storage)
{
}

NegativePromptHistoryViewController::~NegativePromptHistoryViewController() = default;

// Builds a view model for this one question and returns its list by value, so the result stays
// valid after the model has gone. Each call reads again, so a method that needs the list twice
// should hold on to one result.
QList<NegativePromptData> NegativePromptHistoryViewController::freshList() const
{
    return NegativePromptViewModel(m_storage).negativePromptList.value();
}

void NegativePromptHistoryViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(kNibName);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(8);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(20, 8, 20, 0);
    auto* title = new Label(localized(QStringLiteral("Saved negative prompts")), root);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setFont(Typography::font(FontFace::SemiBold, 18));
    title->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    bar->addWidget(title, 1);
    m_dismissBtn = new CloseIconButton(root, {.icon = QStringLiteral("cross")});
    m_dismissBtn->setObjectName(QStringLiteral("dismissBtn"));
    bar->addWidget(m_dismissBtn);
    column->addLayout(bar);
    m_negativePromptTableView = new EmptyBackgroundConfigurableTableView(root);
    m_negativePromptTableView->setObjectName(QStringLiteral("negativePromptTableView"));
    column->addWidget(m_negativePromptTableView, 1);
    setView(root);
}

void NegativePromptHistoryViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    LayerHost::of(view()).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* empty = new EmptyPromptsHistoryTableBackgroundView;
    m_negativePromptTableView->setCustomEmptyTableBackgroundView(empty);
    m_negativePromptTableView->setBackgroundView(empty);
    m_negativePromptTableView->reloadData();
    // Registered before the data source is set, so the table can dequeue this cell type as soon as
    // it has rows to ask for.
    m_negativePromptTableView->registerCell<NegativePromptHistoryCell>(NegativePromptHistoryCell::kReuseIdentifier);
    m_negativePromptTableView->setDataSource(this);
    m_negativePromptTableView->setDelegate(this);
    m_negativePromptTableView->setFocusPolicy(Qt::StrongFocus);
    m_dismissBtn->show();
    connect(m_dismissBtn, &Button::clicked, this, [this] { dismissAction(); });
}

void NegativePromptHistoryViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Drops an earlier subscription first, so appearing twice in a row does not leave two sinks
    // reloading the table.
    m_cancellables.clear();
    auto model = std::make_shared<NegativePromptViewModel>(m_storage);
    // The sink captures the model to keep it alive, as nothing else holds it after this method
    // returns. The delivered list is ignored, since the reload makes the table ask for fresh data.
    m_cancellables.push_back(model->negativePromptList.sink([this, model](const QList<NegativePromptData>&) {
        m_negativePromptTableView->reloadData();
    }));
}

void NegativePromptHistoryViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    m_cancellables.clear();
}

void NegativePromptHistoryViewController::dismissAction()
{
    dismiss(true);
}

int NegativePromptHistoryViewController::numberOfItems(CollectionView&, int)
{
    return int(freshList().size());
}

CollectionViewCell* NegativePromptHistoryViewController::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* cell = collection.dequeueReusableCell<NegativePromptHistoryCell>(NegativePromptHistoryCell::kReuseIdentifier, path);
    const QList<NegativePromptData> list = freshList();
    // A row past the end of the fresh list gets its cell back unfilled instead of reading outside
    // the list.
    if (cell && path.item >= 0 && path.item < list.size()) cell->configure(list[path.item]);
    return cell;
}

std::optional<double> NegativePromptHistoryViewController::heightForRow(TableView& table, const IndexPath& path)
{
    const QList<NegativePromptData> list = freshList();
    if (path.item < 0 || path.item >= list.size()) return std::nullopt;
    // Uses the viewport's width, without the frame or a scroll bar, because the text wraps at the
    // width the row really has.
    return NegativePromptHistoryCell::rowHeight(list[path.item], table.viewport()->width());
}

void NegativePromptHistoryViewController::didSelectItem(CollectionView&, const IndexPath& path)
{
    NegativePromptHistoryVCDelegate* receiver = delegate();
    if (!receiver) return;
    const QList<NegativePromptData> list = freshList();
    if (path.item < 0 || path.item >= list.size()) return;
    // The entry belongs to the local list, so it stays valid for the whole call even if the
    // receiver changes the history. The controller passes itself along and does not dismiss here.
    receiver->didSelectNegativePrompt(list[path.item], this);
}

QList<SwipeAction> NegativePromptHistoryViewController::trailingSwipeActions(TableView&, const IndexPath& path)
{
    SwipeAction remove;
    remove.style = SwipeAction::Style::Destructive;
    remove.image = ImageAssets::named(QStringLiteral("redBin"));
    // Falls back to the error colour of the palette, and then to the neutral one, if the named
    // colour is not found.
    remove.backgroundColor = Color::named(QStringLiteral("CellDeleteRed")).value_or(UIColor::orNeutral(UIColor::error()));
    const int row = path.item;
    QPointer<NegativePromptHistoryViewController> self(this);
    // The handler may run after the sheet has gone, so it checks a guarded pointer. The completion
    // is called either way, with false when the controller no longer exists.
    remove.handler = [self, row](const std::function<void(bool)>& completion) {
        if (self) self->deleteRow(row);
        completion(bool(self));
    };
    return {remove};
}

void NegativePromptHistoryViewController::deleteRow(int row)
{
    NegativePromptViewModel model(m_storage);
    // The store comes first, because the table asks numberOfItems, which reads the store. With
    // five entries and row 2 deleted, the store already counts four when the table drops its row.
    // If nothing was deleted, the table is left as it is.
    if (!model.deleteAt(row)) return;
    m_negativePromptTableView->deleteRows({IndexPath::forRow(row)});
    // The rows below have moved up, so the entry from row 3 is now at row 2. The reload makes the
    // table ask again for the contents by the new numbers.
    m_negativePromptTableView->reloadData();
}

} // namespace ornivel
