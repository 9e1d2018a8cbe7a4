/*
 * Lets an owner tune and observe a collection view by overriding just the callbacks it needs,
 * since each one declared here has a default body: nullopt for sizes and spacings, true for the
 * selection question, nothing for the notifications.
 */
#pragma once

#include "platform/kit/base/IndexPath.h"
#include "platform/kit/views/ScrollViewDelegate.h"

#include <QMarginsF>
#include <QSizeF>

#include <optional>

namespace ornivel {

class CollectionView;
class CollectionViewCell;

// Sizes, selection and display events of a collection view, with its scrolling events. An absent
// size or spacing leaves the layout's own.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual std::optional<QSizeF> sizeForItem(CollectionView&, const IndexPath&) { return std::nullopt; }
    virtual std::optional<QMarginsF> insetForSection(CollectionView&, int) { return std::nullopt; }
    virtual std::optional<double> minimumLineSpacing(CollectionView&, int) { return std::nullopt; }
    virtual std::optional<double> minimumInteritemSpacing(CollectionView&, int) { return std::nullopt; }
    virtual std::optional<QSizeF> referenceSizeForHeader(CollectionView&, int) { return std::nullopt; }
    virtual std::optional<QSizeF> referenceSizeForFooter(CollectionView&, int) { return std::nullopt; }

    virtual bool shouldSelectItem(CollectionView&, const IndexPath&) { return true; }
    virtual void didSelectItem(CollectionView&, const IndexPath&) {}
    virtual void didDeselectItem(CollectionView&, const IndexPath&) {}

    // CollectionVisibleCells::place() calls this after the cell has its selection state and
    // geometry and show() has run; headers and footers are not reported.
    virtual void willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath&) {}
    // Comes before the cell is handed to its pool, but the item is already out of the visible map.
    virtual void didEndDisplayingCell(CollectionView&, CollectionViewCell&, const IndexPath&) {}
};

} // namespace ornivel
