#pragma once

namespace ornivel {

class CollectionImageCell;

// Told when the cross of a result thumbnail is tapped.
class CollectionImageCellDelegate {
public:
    virtual ~CollectionImageCellDelegate() = default;

    virtual void collectionImageCellDidTapCross(CollectionImageCell& cell) = 0;
};

} // namespace ornivel
