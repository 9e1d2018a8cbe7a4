#pragma once

#include "platform/core/Image.h"
#include "platform/kit/lists/CollectionViewCell.h"

#include <optional>

namespace ornivel {

class ImageView;

// A thumbnail of the image results grid: the picture, or a pulsing placeholder while its request
// still runs; the grid shows and hides the selection tick.
class LockableImageCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "LockableImageCollectionViewCell";
    static constexpr float kFlashDuration = 1.0f;

    explicit LockableImageCollectionViewCell(QWidget* parent = nullptr);

    ImageView* previewImageView() const { return m_previewImageView; }
    QWidget* selectedTickView() const { return m_selectedTickView; }

    // With a picture: shows it and stops the placeholder's pulse. Without: the placeholder pulses
    // until a later call brings the picture.
    void configure(const std::optional<Image>& image);

private:
    ImageView* m_previewImageView;
    QWidget* m_selectedTickView;
};

} // namespace ornivel
