/*
 * Scales a picture size for the mode and centres the result in the bounds; only ScaleToFill
 * ignores the proportions.
 */
#include "platform/kit/base/ContentMode.h"

#include <algorithm>

namespace ornivel {

QRectF contentModeRect(ContentMode mode, const QRectF& bounds, const QSizeF& imageSize)
{
    if (bounds.isEmpty() || imageSize.isEmpty()) return {};
    QSizeF size;
    switch (mode) {
    case ContentMode::ScaleToFill: return bounds;
    case ContentMode::Center: size = imageSize; break;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        const double sx = bounds.width() / imageSize.width();
        const double sy = bounds.height() / imageSize.height();
        // For bounds of 100 x 100 and a picture of 200 x 50 the scales are 0.5 and 2: fit takes
        // 0.5 and gives 100 x 25, fill takes 2 and gives 400 x 100.
        const double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        size = imageSize * s;
        break;
    }
    }
    QRectF rect(QPointF(), size);
    rect.moveCenter(bounds.center());
    return rect;
}

} // namespace ornivel
