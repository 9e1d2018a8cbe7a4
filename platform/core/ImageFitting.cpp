/*
 * Redraws pictures at a new size from their upright bitmap. The fitting method only works out the
 * sides, in points, and resized turns them into whole pixels and draws.
 */
#include "platform/core/ImageFitting.h"

#include "platform/core/ScaledImageRead.h"

#include <algorithm>
#include <cmath>

namespace ornivel {

namespace {
bool isUsableSide(double side)
{
    // The finite test also keeps infinity and NaN away from lround, which has no defined integer
    // for them.
    return std::isfinite(side) && side > 0;
}

// Whole pixels for a fitted side; the limiting side lands on its bound, never past it.
int pixels(double side)
{
    // A thin picture could round to zero: 1000 x 1 fitted into 100 x 100 has factor 0.1, and its
    // height 0.1 becomes 1.
    return std::max(1, static_cast<int>(std::lround(side)));
}
} // namespace

Image ImageFitting::resized(const Image& image, double width, double height)
{
    if (image.isNull() || !isUsableSide(width) || !isUsableSide(height)) return {};
    const QImage scaled = ScaledImageRead::scaled(image.oriented(), QSize(pixels(width), pixels(height)));
    return Image(scaled, 1.0);
}

Image ImageFitting::scaledToFit(const Image& image, double width, double height)
{
    if (image.isNull() || !isUsableSide(width) || !isUsableSide(height)) return {};
    const QSizeF size = image.size();
    // For 400 x 300 into 200 x 200 the factors are 0.5 and 0.67; the smaller gives 200 x 150.
    const double factor = std::min(width / size.width(), height / size.height());
    return resized(image, size.width() * factor, size.height() * factor);
}

bool ImageFitting::isLarger(const Image& image, double limit)
{
    const QSizeF size = image.size();
    return size.width() > limit || size.height() > limit;
}

} // namespace ornivel
