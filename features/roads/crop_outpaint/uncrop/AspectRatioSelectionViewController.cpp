/*
 * Builds and runs a panel with a row of ratio tiles, a prompt box that acts as a button, and two
 * action buttons. loadView creates the widgets and connects them, and viewDidLoad then registers
 * the cell type and sets up the prompt. The collection asks this controller for its items, reading
 * aspectRatios and selectedAspectRatioIndex on each call, so a change to either shows after
 * reloadData. Taps, typed text and selections go to the delegate, which is looked up at the time
 * of the event and may be absent.
 */
#include "features/roads/crop_outpaint/uncrop/AspectRatioSelectionViewController.h"

#include "features/roads/crop_outpaint/uncrop/AspectRatioSelectionViewControllerDelegate.h"
#include "features/roads/crop_outpaint/uncrop/VerticalItemCollectionViewCell.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTapTyping.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

AspectRatioSelectionViewController::AspectRatioSelectionViewController() = default;

// The collection calls back into this object as its data source and delegate, so both links are
// cut before the controller goes. The pointer is empty if the view was never built.
AspectRatioSelectionViewController::~AspectRatioSelectionViewController()
{
    if (m_collection) {
        m_collection->setDataSource(nullptr);
        m_collection->setDelegate(nullptr);
    }
}

// The comma operator runs view() first and discards its result, so the member is read only after
// that call. The accessors below work the same way.
QWidget* AspectRatioSelectionViewController::topContainerView() { return view(), m_topContainer.data(); }
CollectionView* AspectRatioSelectionViewController::collectionView() { return view(), m_collection.data(); }
Button* AspectRatioSelectionViewController::generateButton() { return view(), m_generate.data(); }
Button* AspectRatioSelectionViewController::advanceSettingsButton() { return view(), m_advance.data(); }
PromptCustomTextView* AspectRatioSelectionViewController::promptCustomTextView() { return view(), m_prompt; }

// Builds the whole tree under a root without a parent and hands it over with setView at the end,
// when the member pointers and connections are in place.
void AspectRatioSelectionViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("AspectRatioSelectionViewController"));
    auto* outer = new QVBoxLayout(root);
    outer->setContentsMargins(0, 0, 0, 0);
    m_topContainer = new QWidget(root);
    m_topContainer->setObjectName(QStringLiteral("topContainerView"));
    outer->addWidget(m_topContainer);
    auto* column = new QVBoxLayout(m_topContainer);
    column->setContentsMargins(0, 8, 0, 16);
    column->setSpacing(12);

    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    // Tiles are square and the collection is exactly one tile high, so they form a single row that
    // scrolls sideways.
    layout->setItemSize(QSizeF(kItemSide, kItemSide));
    layout->setMinimumLineSpacing(kSpacing);
    layout->setMinimumInteritemSpacing(kSpacing);
    // The row starts 16 points in, as its first offset of (-16, 0) puts it.
    layout->setSectionInset(QMarginsF(16, 0, 16, 0));
    m_collection = new CollectionView(std::move(layout), m_topContainer);
    m_collection->setObjectName(QStringLiteral("collectionView"));
    m_collection->setFixedHeight(int(kItemSide));
    // Both links are raw calls back into this controller, which the destructor undoes.
    m_collection->setDataSource(this);
    m_collection->setDelegate(this);
    column->addWidget(m_collection);

    auto* promptBox = new QWidget(m_topContainer);
    auto* promptLayout = new QGridLayout(promptBox);
    promptLayout->setContentsMargins(16, 0, 16, 0);
    m_prompt = new PromptCustomTextView(promptBox);
    m_prompt->setObjectName(QStringLiteral("promptCustomTextView"));
    promptLayout->addWidget(m_prompt, 0, 0);
    // The box takes the tap itself; the keyboard never opens here.
    m_promptTap = new Button(promptBox);
    m_promptTap->setObjectName(QStringLiteral("promptTextViewContainer"));
    m_promptTap->setAccessibleName(localized(QStringLiteral("Edit prompt")));
    m_promptTap->setBackgroundColor(Color(Qt::transparent));
    m_promptTap->setCursor(Qt::PointingHandCursor);
    m_promptTap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Shares the grid cell with the text view. As the later child of the same parent it is stacked
    // above, so it gets the clicks that would otherwise reach the text view.
    promptLayout->addWidget(m_promptTap, 0, 0);
    column->addWidget(promptBox);

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(16, 0, 16, 0);
    actions->setSpacing(12);
    const QFont actionFont = Typography::font(FontFace::Medium, 16);
    m_advance = new Button(m_topContainer);
    m_advance->setObjectName(QStringLiteral("advanceSettingsButton"));
    m_advance->setFixedHeight(48);
    // Half of the 48-point height, which rounds the ends fully; change both together. The same
    // holds for the generate button.
    m_advance->setCornerRadius(24);
    m_advance->setBorder(1, UIColor::orNeutral(UIColor::outlineActive()));
    m_advance->setBackgroundColor(Color(Qt::transparent));
    m_advance->setTitleColor(UIColor::orNeutral(UIColor::onSurface()));
    m_advance->setTitle(localized(QStringLiteral("Advance Settings")));
    m_advance->setFont(actionFont);
    m_advance->setCursor(Qt::PointingHandCursor);
    // Equal stretch factors here and on the generate button split the row's width evenly.
    actions->addWidget(m_advance, 1);
    m_generate = new Button(m_topContainer);
    m_generate->setObjectName(QStringLiteral("generateButton"));
    m_generate->setFixedHeight(48);
    m_generate->setCornerRadius(24);
    m_generate->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    m_generate->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_generate->setTitle(localized(QStringLiteral("Generate")));
    m_generate->setFont(actionFont);
    m_generate->setCursor(Qt::PointingHandCursor);
    actions->addWidget(m_generate, 1);
    column->addLayout(actions);

    connect(m_promptTap, &Button::clicked, this, [this] { didTapPromptTextViewContainer(); });
    // Text typed on the tap target goes to the delegate and is not written into m_prompt here. The
    // delegate is read inside the lambda, so one set after loading is still found.
    PromptTapTyping::install(m_promptTap, [this](const QString& typed) {
        if (auto* d = m_delegate.get()) d->aspectRatioSelectionDidTypeOnPrompt(typed);
    });
    // Passing this as the context object ends the connection when the controller is destroyed, so
    // the lambda can't run on a dead object.
    connect(m_advance, &Button::clicked, this, [this] { advanceSettingsTapped(); });
    connect(m_generate, &Button::clicked, this, [this] { generateTapped(); });
    setView(root);
}

void AspectRatioSelectionViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    // The cell type must be registered before cellForItem dequeues it by the same identifier.
    m_collection->registerCell<VerticalItemCollectionViewCell>(VerticalItemCollectionViewCell::kReuseIdentifier);
    m_collection->setAccessibleName(localized(QStringLiteral("Aspect Ratio")));
    m_collection->scrollModel().setAlwaysBounceVertical(false);
    m_prompt->showAsTapTarget(kPlaceholder);
}

void AspectRatioSelectionViewController::reloadData()
{
    // Does nothing before the view is built, so the ratios and the selected index can be set
    // early.
    if (m_collection) m_collection->reloadData();
}

int AspectRatioSelectionViewController::numberOfItems(CollectionView&, int)
{
    // There is one list, so the section number is ignored.
    return int(aspectRatios.size());
}

CollectionViewCell* AspectRatioSelectionViewController::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* cell = collection.dequeueReusableCell<VerticalItemCollectionViewCell>(VerticalItemCollectionViewCell::kReuseIdentifier, path);
    // Cells are reused, so both the ratio and the selected mark are set on each request. A path
    // beyond the current list gets its cell back without being configured.
    if (cell && path.item < aspectRatios.size()) cell->configure(aspectRatios[path.item], path.item == selectedAspectRatioIndex);
    return cell;
}

std::optional<QSizeF> AspectRatioSelectionViewController::sizeForItem(CollectionView&, const IndexPath&)
{
    return QSizeF(kItemSide, kItemSide);
}

void AspectRatioSelectionViewController::didSelectItem(CollectionView&, const IndexPath& path)
{
    // A tap takes the same route as a selection made by code, so both refresh the row and tell the
    // delegate.
    selectAspectRatio(path.item);
}

void AspectRatioSelectionViewController::selectAspectRatio(int row)
{
    // A row outside the list changes nothing and sends nothing, which also covers an empty list.
    if (row < 0 || row >= aspectRatios.size()) return;
    // The index must change before the reload, because cellForItem compares each row with it to
    // draw the mark. The delegate comes last and so finds the new index in place. Choosing the row
    // already selected reports it again.
    selectedAspectRatioIndex = row;
    reloadData();
    if (auto* d = m_delegate.get()) d->aspectRatioSelectionDidSelect(aspectRatios[row]);
}

void AspectRatioSelectionViewController::didTapPromptTextViewContainer()
{
    if (auto* d = m_delegate.get()) d->aspectRatioSelectionDidTapPrompt();
}

void AspectRatioSelectionViewController::advanceSettingsTapped()
{
    if (auto* d = m_delegate.get()) d->aspectRatioSelectionDidTapAdvanceSettings();
}

void AspectRatioSelectionViewController::generateTapped()
{
    // The prompt's text is read at the moment of the tap and passed on as it stands, even when
    // empty.
    if (auto* d = m_delegate.get()) d->aspectRatioSelectionDidGenerate(m_prompt->text());
}

} // namespace ornivel
