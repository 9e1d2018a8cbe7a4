#pragma once

#include "platform/core/Image.h"

#include <QImage>
#include <QSizeF>
#include <QTransform>

#include <optional>

namespace ornivel {

// The picture operations behind the crop canvas. Pure functions of their inputs.
class CropImageRendering {
public:
    // The same bitmap with the orientation flag mirrored (the pixels are not touched); nothing
    // for a null picture. Mirroring twice gives the starting orientation back.
    static std::optional<Image> flippedHorizontally(const Image& image);
    static std::optional<Image> flippedVertically(const Image& image);
    static Image::Orientation mirroredLeftRight(Image::Orientation orientation);
    static Image::Orientation mirroredTopBottom(Image::Orientation orientation);

    // The pixels made upright: the bitmap itself when it already is; nothing for a null picture.
    static std::optional<QImage> fixedOrientationImage(const Image& image);

    // Renders bitmap through transform (which maps the picture, centred on the origin and
    // imageViewSize large, to the crop centred on the origin) into outputWidth x the crop's
    // proportional height, both truncated. Uncovered parts come out black. Nothing for an output
    // size that is not finite, not representable or empty, or an empty bitmap.
    static std::optional<QImage> transformedImage(const QImage& bitmap, const QTransform& transform, double outputWidth,
                                                  const QSizeF& cropSize, const QSizeF& imageViewSize);
};

} // namespace ornivel
