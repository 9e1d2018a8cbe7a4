#pragma once

#include "platform/kit/base/IndexPath.h"
#include "platform/kit/lists/LayoutAttributes.h"

namespace ornivel {

class CollectionView;
class CollectionViewCell;

// The items of a collection view. cellForItem dequeues a cell by its reuse identifier from the
// collection view and configures it; headers and footers work the same way.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;

    virtual int numberOfSections(CollectionView&) { return 1; }
    virtual int numberOfItems(CollectionView&, int section) = 0;
    virtual CollectionViewCell* cellForItem(CollectionView&, const IndexPath&) = 0;
    // nullptr leaves the header or footer empty.
    virtual CollectionViewCell* supplementaryView(CollectionView&, LayoutAttributes::Kind, const IndexPath&) { return nullptr; }
};

} // namespace ornivel
