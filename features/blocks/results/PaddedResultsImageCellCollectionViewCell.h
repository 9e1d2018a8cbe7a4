#pragma once

#include "platform/kit/lists/CollectionViewCell.h"

namespace ornivel {

class ImageView;

// A small thumbnail with a selection tick, for strips of results. Its users set the picture and
// show the tick on the selected item only. A reused cell starts without a picture.
class PaddedResultsImageCellCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "PaddedResultsImageCellCollectionViewCell";

    explicit PaddedResultsImageCellCollectionViewCell(QWidget* parent = nullptr);

    QWidget* selectedTickMarkView() const { return m_selectedTickMarkView; }
    ImageView* cellImageView() const { return m_cellImageView; }

    void prepareForReuse() override;

private:
    ImageView* m_cellImageView;
    QWidget* m_selectedTickMarkView;
};

} // namespace ornivel
