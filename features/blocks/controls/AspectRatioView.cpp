#include "features/blocks/controls/AspectRatioView.h"

#include "features/blocks/controls/AspectRatioCell.h"
#include "features/blocks/controls/SettingHeaderView.h"
#include "features/blocks/controls/aspectViewDelegate.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/views/Label.h"
#include "ui/home/HomeViewModel.h"

#include <QEvent>
#include <QVBoxLayout>

namespace ornivel {

AspectRatioView::AspectRatioView(QWidget* parent)
    : QWidget(parent)
    , m_header(new SettingHeaderView(QStringLiteral("Aspect Ratio"), QString(), this))
    , m_aspectCollectionView(nullptr)
{
    setObjectName(QStringLiteral("AspectRatioView"));
    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    layout->setItemSize(QSizeF(kCellWidth, kCellHeight));
    layout->setMinimumLineSpacing(kSpacing);
    layout->setMinimumInteritemSpacing(kSpacing);
    // The 20-point inset at both ends, as section insets: the strip then starts inset at offset 0.
    layout->setSectionInset(QMarginsF(kSideInset, 0, kSideInset, 0));
    m_aspectCollectionView = new CollectionView(std::move(layout), this);
    m_aspectCollectionView->setObjectName(QStringLiteral("aspectCollectionView"));
    // The choices read as one group, named as their header names them.
    m_aspectCollectionView->setAccessibleName(localized(QStringLiteral("Aspect Ratio")));
    Accessibility::setLabelFor(m_header->titleText(), m_aspectCollectionView);
    m_aspectCollectionView->setFixedHeight(int(kCellHeight));
    m_aspectCollectionView->registerCell<AspectRatioCell>(AspectRatioCell::kReuseIdentifier);
    m_aspectCollectionView->setDataSource(this);
    m_aspectCollectionView->setDelegate(this);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(m_header);
    column->addWidget(m_aspectCollectionView);
    m_aspectCollectionView->installEventFilter(this);
    connect(m_header, &SettingHeaderView::pinChanged, this, [this](bool pinned) {
        if (aspectViewDelegate* delegate = m_delegate.get()) delegate->aspectRatioPinDidChange(pinned);
    });
}

AspectRatioView::~AspectRatioView()
{
    m_aspectCollectionView->setDataSource(nullptr);
    m_aspectCollectionView->setDelegate(nullptr);
}

HomeViewModel& AspectRatioView::home() const
{
    return m_home ? *m_home : HomeViewModel::shared();
}

QList<AspectRatioData> AspectRatioView::entries() const
{
    const auto& reader = home().remoteConfigUseCases.getLowResAspectRatios;
    const std::optional<QList<AspectRatioData>> list = reader ? reader->execute() : std::nullopt;
    QList<AspectRatioData> usable;
    for (const AspectRatioData& entry : list.value_or(QList<AspectRatioData>())) {
        if (entry.isDrawable()) usable << entry;
    }
    return usable;
}

bool AspectRatioView::isPinned() const { return m_header->isPinned(); }
void AspectRatioView::setPinHidden(bool hidden) { m_header->setPinHidden(hidden); }

void AspectRatioView::reload()
{
    m_aspectCollectionView->reloadData();
}

void AspectRatioView::showChosen(int index)
{
    selectedIndex = index;
    reload();
    m_revealPending = true;
    revealChosen();
}

// The chosen cell, when the strip's edges cut it, goes to the middle of the strip, as a tap on it
// does; measured on the layout, so a cell not drawn yet counts too.
void AspectRatioView::revealChosen()
{
    if (!m_revealPending || !m_aspectCollectionView->isVisible() || m_aspectCollectionView->width() <= 0) return;
    m_revealPending = false;
    const IndexPath path{0, selectedIndex};
    const auto attributes = m_aspectCollectionView->layoutAttributesForItem(path);
    if (!attributes) return;
    const QRectF shown = m_aspectCollectionView->bounds();
    if (shown.intersected(attributes->frame).width() < attributes->frame.width() - 2)
        m_aspectCollectionView->scrollToItem(path, CollectionView::ScrollPosition::CenteredHorizontally, false);
}

bool AspectRatioView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_aspectCollectionView && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        revealChosen();
    return QWidget::eventFilter(watched, event);
}

int AspectRatioView::numberOfItems(CollectionView&, int)
{
    return int(entries().size());
}

CollectionViewCell* AspectRatioView::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* cell = collection.dequeueReusableCell<AspectRatioCell>(AspectRatioCell::kReuseIdentifier, path);
    const QList<AspectRatioData> list = entries();
    if (path.item < list.size()) cell->configure(list[path.item]);
    if (path.item == selectedIndex) cell->applySelectedStyle();
    else cell->applyDeselectedStyle();
    return cell;
}

std::optional<QSizeF> AspectRatioView::sizeForItem(CollectionView&, const IndexPath&)
{
    return QSizeF(kCellWidth, kCellHeight);
}

void AspectRatioView::didSelectItem(CollectionView&, const IndexPath& path)
{
    selectItem(path.item);
}

void AspectRatioView::selectItem(int row)
{
    const QList<AspectRatioData> list = entries();
    if (row < 0 || row >= list.size()) return;
    const IndexPath path{0, row};
    QWidget* cell = m_aspectCollectionView->cellForItem(path);
    // The chosen one again changes nothing: no report, and no reload, which would hand the cell
    // pressed (and the keys or a screen reader on it) to another ratio.
    if (row == selectedIndex) {
        scrollToItemIfNeeded(cell, path);
        return;
    }
    const AspectRatioData& entry = list[row];
    m_isUpdated = !entry.ratio || *entry.ratio != home().defaultAspect;
    if (aspectViewDelegate* delegate = m_delegate.get()) delegate->aspectRatioDidChange(entry.ratio.value_or(QStringLiteral("1:1")));
    selectedIndex = row;
    // Measured before the reload, which may hand the cell to another row.
    scrollToItemIfNeeded(cell, path);
    reload();
}

// Scrolls a cell that the strip's edges cut by more than 2 points to the middle of the strip.
void AspectRatioView::scrollToItemIfNeeded(QWidget* cell, const IndexPath& path)
{
    if (!cell) return;
    QWidget* viewport = m_aspectCollectionView->viewport();
    const QRect onScreen(cell->mapToGlobal(QPoint(0, 0)), cell->size());
    const QRect shown(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    if (onScreen.intersected(shown).width() < cell->width() - 2)
        m_aspectCollectionView->scrollToItem(path, CollectionView::ScrollPosition::CenteredHorizontally, true);
}

} // namespace ornivel
