/*
 * Flips, straightens and renders the cropped picture. The flips rewrite only the orientation flag,
 * so they cost no pixel work and pixels are turned later, when fixedOrientationImage() is asked
 * for them. transformedImage() works on a plain bitmap and knows nothing of the flag, so a flagged
 * picture has to be straightened before it gets there.
 */
#include "features/roads/crop_outpaint/geometry/CropImageRendering.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace ornivel {

using O = Image::Orientation;

Image::Orientation CropImageRendering::mirroredLeftRight(Image::Orientation orientation)
{
    switch (orientation) {
    case O::Up: return O::UpMirrored;
    case O::Down: return O::DownMirrored;
    // A quarter-turned picture also swaps Left and Right when mirrored, since the mirror reverses
    // the direction of the turn.
    case O::Left: return O::RightMirrored;
    case O::Right: return O::LeftMirrored;
    case O::UpMirrored: return O::Up;
    case O::DownMirrored: return O::Down;
    case O::LeftMirrored: return O::Right;
    case O::RightMirrored: return O::Left;
    }
    return O::UpMirrored;
}

// Equals the left-right mirror followed by a half turn. Applying both mirrors therefore gives a
// plain half turn: Up, UpMirrored, Down.
Image::Orientation CropImageRendering::mirroredTopBottom(Image::Orientation orientation)
{
    switch (orientation) {
    case O::Up: return O::DownMirrored;
    case O::Down: return O::UpMirrored;
    case O::Left: return O::LeftMirrored;
    case O::Right: return O::RightMirrored;
    case O::UpMirrored: return O::Down;
    case O::DownMirrored: return O::Up;
    case O::LeftMirrored: return O::Left;
    case O::RightMirrored: return O::Right;
    }
    return O::UpMirrored;
}

std::optional<Image> CropImageRendering::flippedHorizontally(const Image& image)
{
    if (image.isNull()) return std::nullopt;
    return Image(image.bitmap(), image.scale(), mirroredLeftRight(image.orientation()));
}

std::optional<Image> CropImageRendering::flippedVertically(const Image& image)
{
    if (image.isNull()) return std::nullopt;
    return Image(image.bitmap(), image.scale(), mirroredTopBottom(image.orientation()));
}

std::optional<QImage> CropImageRendering::fixedOrientationImage(const Image& image)
{
    if (image.isNull()) return std::nullopt;
    if (image.orientation() == O::Up) return image.bitmap();
    return image.oriented();
}

std::optional<QImage> CropImageRendering::transformedImage(const QImage& bitmap, const QTransform& transform,
                                                           double outputWidth, const QSizeF& cropSize,
                                                           const QSizeF& imageViewSize)
{
    if (bitmap.isNull() || !(cropSize.width() > 0) || !(cropSize.height() > 0)) return std::nullopt;
    const double ow = outputWidth;
    // The crop's proportions set the height: a 300 x 200 crop at width 1000 gives 666.67, which is
    // cut to 666 rows.
    const double oh = cropSize.height() / cropSize.width() * ow;
    constexpr double limit = std::numeric_limits<int>::max();
    // Checked before the casts, because converting a double that int cannot hold is undefined
    // behaviour.
    if (!std::isfinite(ow) || !std::isfinite(oh) || ow >= limit || oh >= limit) return std::nullopt;
    const int width = int(std::trunc(ow));
    const int height = int(std::trunc(oh));
    if (width <= 0 || height <= 0) return std::nullopt;

    // No alpha: what the picture does not cover stays black.
    QImage output(width, height, QImage::Format_RGB32);
    if (output.isNull()) return std::nullopt;
    // A new QImage starts with uninitialised pixels, so it has to be filled before drawing.
    output.fill(Qt::black);
    QPainter painter(&output);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The unrounded size sets the scale, so truncation drops at most the last column and row.
    painter.scale(ow / cropSize.width(), oh / cropSize.height());
    // Puts the origin at the crop's centre. Painter steps act on the picture in reverse order: the
    // transform first, then this shift, then the scale to output pixels.
    painter.translate(cropSize.width() / 2, cropSize.height() / 2);
    // The true argument combines the transform with the scale and shift above; without it they
    // would be replaced.
    painter.setWorldTransform(transform, true);
    painter.drawImage(QRectF(-imageViewSize.width() / 2, -imageViewSize.height() / 2, imageViewSize.width(),
                             imageViewSize.height()),
                      bitmap);
    // Painting has to finish before the image is handed out.
    painter.end();
    return output;
}

} // namespace ornivel
