#pragma once

#include "platform/core/Image.h"
#include "platform/kit/lists/CollectionViewCell.h"

#include <QString>

#include <functional>
#include <optional>

namespace ornivel {
class ImageView;

// The picture cell of the web-image grids, registered as "ImageCell".
class ImageCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "ImageCell";
    static constexpr double kMaxImageSide = 250;

    using LoadCompletion = std::function<void(const Image& image, const std::optional<QString>& error)>;

    explicit ImageCell(QWidget* parent = nullptr);

    ImageView* imageView() const { return m_imageView; }

    // Shows a loaded picture fitted into 250 x 250, or nothing when none came; an error goes to
    // the console.
    void didLoadImage(const Image& image, const std::optional<QString>& error);
    // A completion for the image loader that holds the cell weakly: a cell gone by the time the
    // picture arrives is left alone.
    static LoadCompletion completionFor(ImageCell* cell);

    void prepareForReuse() override;

private:
    ImageView* m_imageView;
};

} // namespace ornivel
