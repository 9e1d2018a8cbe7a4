/*
 * Supplies collection view tests with numbered cells and a data source that is also the delegate
 * and keeps a record. prepare registers the cell class, connects both roles and lays the view out;
 * from then on the view asks NumberItems for cells and reports taps, drags and displayed items to
 * it. Tests steer it through its public fields and read the results from its lists and counters.
 */
#pragma once

#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/views/Label.h"

#include <QList>
#include <QStringList>

namespace ornivel::test {

// A cell that shows its item's number and counts its reuses.
class NumberCell : public CollectionViewCell {
    Q_OBJECT
public:
    NumberCell()
    {
        label = new Label(this);
        label->setObjectName(QStringLiteral("number"));
    }
    void prepareForReuse() override { ++reuses; }
    // The label has no layout of its own, so it is fitted to the cell whenever the cell's size
    // changes.
    void resizeEvent(QResizeEvent*) override { label->setGeometry(rect()); }

    Label* label;
    int reuses = 0;
};

// Numbered items in one section, recording what the collection view told it.
class NumberItems : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    explicit NumberItems(int count) : count(count) {}

    int numberOfItems(CollectionView&, int) override { return count; }
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override
    {
        // Counted before the dequeue, so a test can take the difference around a reload to see how
        // many cells were asked for.
        ++cellRequests;
        auto* cell = view.dequeueReusableCell<NumberCell>(QStringLiteral("Number"), path);
        // The text is set on every request because a reused cell still carries the number of its
        // former item.
        if (cell) cell->label->setText(QString::number(path.item));
        return cell;
    }
    // Left empty, itemSize gives no answer here and the layout's own item size applies.
    std::optional<QSizeF> sizeForItem(CollectionView&, const IndexPath&) override { return itemSize; }
    bool shouldSelectItem(CollectionView&, const IndexPath& path) override { return !unselectable.contains(path.item); }
    void didSelectItem(CollectionView&, const IndexPath& path) override { calls << QStringLiteral("select %1").arg(path.item); }
    void didDeselectItem(CollectionView&, const IndexPath& path) override { calls << QStringLiteral("deselect %1").arg(path.item); }
    void willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath& path) override { displayed << path.item; }
    void scrollViewWillBeginDragging(ScrollModel&) override { calls << QStringLiteral("drag"); }
    void scrollViewDidEndDecelerating(ScrollModel&) override { calls << QStringLiteral("settled"); }

    int count;
    std::optional<QSizeF> itemSize;
    QList<int> unselectable;
    QStringList calls;
    // Kept apart from calls, so that items coming into view do not mix with the taps and drags
    // compared there.
    QList<int> displayed;
    int cellRequests = 0;
};

// A collection view of numbered cells, shown at a phone's size.
inline void prepare(CollectionView& view, NumberItems& items, const QSize& size = QSize(390, 844))
{
    view.registerCell<NumberCell>(QStringLiteral("Number"));
    view.setDataSource(&items);
    view.setDelegate(&items);
    view.resize(size);
    view.show();
    // Lays out at once, so cells exist when prepare returns. The registration above has to come
    // first, since this is where cells are dequeued.
    view.layoutIfNeeded();
}

} // namespace ornivel::test
