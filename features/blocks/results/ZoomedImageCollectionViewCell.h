#pragma once

#include "platform/kit/lists/CollectionViewCell.h"

namespace ornivel {

class ZoomableImageView;

// One page of the full-screen pager: a picture the user can zoom. A reused cell starts empty.
class ZoomedImageCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "ZoomedImageCollectionViewCell";

    explicit ZoomedImageCollectionViewCell(QWidget* parent = nullptr);

    ZoomableImageView* zoomedImageView() const { return m_zoomedImageView; }

    void prepareForReuse() override;

private:
    ZoomableImageView* m_zoomedImageView;
};

} // namespace ornivel
