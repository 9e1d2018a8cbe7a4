#pragma once

#include <QtGlobal>

namespace ornivel {

// How the image loader treats one request.
struct ImageLoadOptions {
    // Pictures with more than kLargeImagePixels pixels are decoded smaller, keeping proportions.
    static constexpr qint64 kLargeImagePixels = 2048LL * 2048LL;

    bool scaleDownLargeImages = false;
    // Into an image view: the loader does not set the picture itself; the completion does.
    bool avoidAutoSetImage = false;
    // When above 0, the longer side is decoded at most this many pixels long.
    int maxPixelSize = 0;

    bool operator==(const ImageLoadOptions&) const = default;
};

} // namespace ornivel
