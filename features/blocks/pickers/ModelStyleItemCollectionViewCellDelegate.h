#pragma once

namespace ornivel {

class ModelStyleItemCollectionViewCell;

// Hears a card's heart: the cell and the heart's new state.
class ModelStyleItemCollectionViewCellDelegate {
public:
    virtual ~ModelStyleItemCollectionViewCellDelegate() = default;
    virtual void didToggleFavourite(ModelStyleItemCollectionViewCell* cell, bool isFavourite) = 0;
};

} // namespace ornivel
