/*
 * Feeds a collection view from a plain list of sizes, acting as both its data source and its
 * delegate. A test fills in sizes and inset and then calls attach(), which connects the two and
 * runs the first layout pass.
 */
#pragma once

#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"

#include <QList>
#include <QSizeF>

namespace ornivel::test {

// One section of plain cells with given sizes, shown in a real collection view.
class ChipItems : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    explicit ChipItems(QList<QSizeF> sizes = {}) : sizes(std::move(sizes)) {}

    int numberOfItems(CollectionView&, int) override { return int(sizes.size()); }
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override
    {
        return view.dequeueReusableCell(QStringLiteral("Chip"), path);
    }
    std::optional<QSizeF> sizeForItem(CollectionView&, const IndexPath& path) override
    {
        // An empty first size speaks for the whole list: no item reports a size, and the layout's
        // own applies.
        if (sizes.isEmpty() || sizes.first().isEmpty()) return std::nullopt;
        return sizes.value(path.item);
    }
    std::optional<QMarginsF> insetForSection(CollectionView&, int) override { return inset; }

    // The view is given this object's address, so the object must outlive its use. Without frame
    // and scroll bars the whole given size is left for the content.
    void attach(CollectionView& view, const QSize& size)
    {
        view.registerCell<CollectionViewCell>(QStringLiteral("Chip"));
        view.setDataSource(this);
        view.setDelegate(this);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(size);
        view.show();
        view.layoutIfNeeded();
    }

    QList<QSizeF> sizes;
    std::optional<QMarginsF> inset;
};

} // namespace ornivel::test
