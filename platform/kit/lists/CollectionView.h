#pragma once

#include "platform/kit/lists/CellReusePool.h"
#include "platform/kit/lists/CellTapTracker.h"
#include "platform/kit/lists/CollectionBackground.h"
#include "platform/kit/lists/CollectionLayout.h"
#include "platform/kit/lists/CollectionSelection.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/lists/CollectionVisibleCells.h"
#include "platform/kit/base/Color.h"
#include "platform/kit/focus/FocusRows.h"
#include "platform/kit/views/ScrollModel.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QAbstractScrollArea>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

class CollectionViewCell;
class CollectionViewPanDelegate;
class PanGestureRecognizer;

// One virtualised list: only the cells whose frames meet the visible area exist as shown
// widgets; a cell that scrolls out goes to the pool of its reuse identifier and comes back,
// reconfigured, for another item. The layout (plain logic) gives every frame; the data source the
// counts and cells; the delegate sizes, selection, display and scroll events.
//
// The counts are read again on reloadData() (and insert, delete and reload of items, which
// reload everything); the layout prepares again then, and when the visible size changes in a way
// it cares about. A pass runs on the next turn of the event loop, or at once through
// layoutIfNeeded() and any query that needs frames.
//
// Scrolling follows ScrollModel: a drag (mouse, one or more fingers, the wheel or touchpad)
// moves the offset, a flick decelerates, paging and the layout's target offset decide where it
// settles. A tap on a cell selects it when nothing inside the cell took the click. The keyboard's
// rules reach its cells through FocusRows.
class CollectionView : public QAbstractScrollArea, public FocusRows {
    Q_OBJECT
public:
    enum class ScrollPosition { None = 0, Top = 1, CenteredVertically = 2, Bottom = 4, Left = 8, CenteredHorizontally = 16, Right = 32 };
    Q_DECLARE_FLAGS(ScrollPositions, ScrollPosition)

    using CellFactory = CellReusePool::Factory;

    explicit CollectionView(std::unique_ptr<CollectionLayout> layout, QWidget* parent = nullptr);
    ~CollectionView() override;

    CollectionLayout& collectionLayout() const { return *m_layout; }
    void setCollectionLayout(std::unique_ptr<CollectionLayout> layout);

    void setDataSource(CollectionViewDataSource* dataSource);
    CollectionViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDelegate(CollectionViewDelegate* delegate);
    CollectionViewDelegate* delegate() const { return m_delegate.get(); }

    void registerCell(const QString& reuseIdentifier, CellFactory factory);
    template <typename T>
    void registerCell(const QString& reuseIdentifier)
    {
        registerCell(reuseIdentifier, [] { return new T; });
    }
    void registerSupplementaryView(LayoutAttributes::Kind kind, const QString& reuseIdentifier, CellFactory factory);
    // A pooled cell of that identifier (after prepareForReuse), else a new one. nullptr and a
    // diagnostics line when nothing is registered under the identifier.
    CollectionViewCell* dequeueReusableCell(const QString& reuseIdentifier, const IndexPath& path);
    template <typename T>
    T* dequeueReusableCell(const QString& reuseIdentifier, const IndexPath& path)
    {
        return qobject_cast<T*>(dequeueReusableCell(reuseIdentifier, path));
    }
    CollectionViewCell* dequeueReusableSupplementaryView(LayoutAttributes::Kind kind, const QString& reuseIdentifier,
                                                         const IndexPath& path);

    // Subclasses that follow their item counts (an empty-state view, say) extend this; inserts
    // and deletes reload through it too.
    virtual void reloadData();
    // Asks the data source again for these items' cells (when on screen); counts stay as they are.
    void reloadItems(const QList<IndexPath>& paths);
    void insertItems(const QList<IndexPath>& paths) { Q_UNUSED(paths); reloadData(); }
    void deleteItems(const QList<IndexPath>& paths) { Q_UNUSED(paths); reloadData(); }
    // The layout prepares again on the next pass, counts stay.
    void invalidateLayout();
    void layoutIfNeeded();

    // The counts as of the last reload.
    int numberOfSections() const;
    int numberOfItems(int section) const;

    QList<CollectionViewCell*> visibleCells() const;
    // In index order.
    QList<IndexPath> indexPathsForVisibleItems() const;
    CollectionViewCell* cellForItem(const IndexPath& path) const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell* cell) const;
    // The item under a point of the content (a point of the view plus the content offset).
    std::optional<IndexPath> indexPathForItem(const QPointF& contentPoint) const;
    std::optional<LayoutAttributes> layoutAttributesForItem(const IndexPath& path) const;
    QPointF contentPoint(const QPoint& viewportPoint) const { return QPointF(viewportPoint) + contentOffset(); }

    void scrollToItem(const IndexPath& path, ScrollPositions position, bool animated);

    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsMultipleSelection() const { return m_allowsMultiple; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultiple = allows; }
    // Programmatic selection tells the delegate nothing.
    void selectItem(const std::optional<IndexPath>& path, bool animated, ScrollPositions position = ScrollPosition::None);
    void deselectItem(const IndexPath& path, bool animated);
    QList<IndexPath> indexPathsForSelectedItems() const;
    // What a tap on the item does: selection rules and delegate calls.
    void tapItem(const IndexPath& path);

    // Shown behind the cells, filling the view; owned by the collection view.
    QWidget* backgroundView() const { return m_backdrop.view(); }
    void setBackgroundView(QWidget* view);
    Color backgroundColor() const { return m_backdrop.color(); }
    void setBackgroundColor(const Color& color);

    ScrollModel& scrollModel() { return *m_scroll; }
    const ScrollModel& scrollModel() const { return *m_scroll; }
    QPointF contentOffset() const { return m_scroll->contentOffset(); }
    void setContentOffset(const QPointF& offset, bool animated = false);
    // The inset set here, unless the layout asks for its own.
    QMarginsF contentInset() const { return m_scroll->contentInset(); }
    void setContentInset(const QMarginsF& inset);
    QSizeF contentSize() const;
    // The visible part of the content.
    QRectF bounds() const { return m_scroll->visibleRect(); }
    bool isPagingEnabled() const { return m_scroll->isPagingEnabled(); }
    void setPagingEnabled(bool paging) { m_scroll->setPagingEnabled(paging); }
    bool isScrollEnabled() const { return m_scroll->isScrollEnabled(); }
    void setScrollEnabled(bool enabled) { m_scroll->setScrollEnabled(enabled); }
    bool isDragging() const { return m_scroll->isDragging(); }
    bool isDecelerating() const { return m_scroll->isDecelerating(); }
    PanGestureRecognizer* panGestureRecognizer() const { return m_pan; }

    // The keyboard's hand-over between cells.
    std::optional<IndexPath> itemOfRow(const QWidget* row) const override;
    QWidget* rowOfItem(const IndexPath& item) const override;
    QWidget* rowBeyondSight(const QWidget* row, bool next) override;
    void settleRows() override { layoutIfNeeded(); }
    void showWhole(QWidget* inside) override;
    QList<std::pair<IndexPath, QRectF>> itemFrames() const override;
    QWidget* bringRow(const IndexPath& item) override;
    bool turnsPages() const override { return isPagingEnabled(); }
    void turnPage(int direction) override;

    // Room kept clear around the visible area (for controls laid over the strip's edges).
    using QAbstractScrollArea::setViewportMargins;
    using QAbstractScrollArea::viewportMargins;

    // The height follows the content (a list of chips that wraps); the width stays the layout's.
    bool sizesToContent() const { return m_sizesToContent; }
    void setSizesToContent(bool sizes);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Cell widgets alive, shown or waiting in the pools; and those waiting.
    int cellWidgetCount() const;
    int reusableCellCount() const;

signals:
    void contentSizeChanged(const QSizeF& size);

protected:
    bool event(QEvent* event) override;
    // Keys held with Alt (Alt+Left goes back) are the window's, not the scrolling's.
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int, int) override {}

    // What the layout reads as the size of an item; the table asks its own delegate.
    virtual std::optional<QSizeF> itemSizeFor(const IndexPath& path);
    // Where a shown cell goes, in viewport coordinates; the table shifts a swiped row.
    virtual QRect cellGeometry(const IndexPath& path, const QRectF& frame) const;
    // Whether the scrolling drag may begin with this translation.
    virtual bool shouldBeginScrolling(const QPointF& translation) const;
    // A cell placed or a pass finished, for subclasses that keep views in step.
    virtual void didPlaceCells() {}
    void setNeedsLayout();
    void updateVisibleCells();
    // The cell shown for an item now, without running a pass.
    CollectionViewCell* shownCell(const IndexPath& path) const { return m_cells.cell(path); }

private:
    friend class CollectionViewPanDelegate;
    friend class CollectionVisibleCells;

    void layoutPass();
    void reloadCounts();
    void applyLayoutRequests();

    std::unique_ptr<CollectionLayout> m_layout;
    std::unique_ptr<CollectionLayoutSource> m_source;
    std::unique_ptr<CollectionViewPanDelegate> m_panDelegate;
    WeakDelegate<CollectionViewDataSource> m_dataSource;
    WeakDelegate<CollectionViewDelegate> m_delegate;
    ScrollModel* m_scroll;
    PanGestureRecognizer* m_pan;

    CellReusePool m_pool;
    CollectionVisibleCells m_cells;
    QList<int> m_counts;
    CollectionSelection m_selection;
    QSizeF m_preparedBounds{-1, -1};
    QMarginsF m_userInset;
    bool m_countsValid = false;
    bool m_cellsDirty = true;
    bool m_prepareNeeded = true;
    bool m_layoutPosted = false;
    bool m_inLayout = false;
    bool m_allowsSelection = true;
    bool m_allowsMultiple = false;
    bool m_sizesToContent = false;
    CellTapTracker m_tap;
    CollectionBackground m_backdrop;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CollectionView::ScrollPositions)

} // namespace ornivel
