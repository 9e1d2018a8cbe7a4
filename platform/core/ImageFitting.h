#pragma once

#include "platform/core/Image.h"

namespace ornivel {

// Redrawing a picture at a new size. Sizes are in points of the source (its size()); the results
// are upright bitmaps of scale 1, so their points are pixels. A null picture, or a size that is
// not positive and finite, gives a null picture.
class ImageFitting {
public:
    // The picture drawn into exactly width x height, stretched if the proportions differ.
    static Image resized(const Image& image, double width, double height);

    // The picture scaled by one factor, the smaller of width / its width and height / its height,
    // so that it just fits width x height; a smaller picture is enlarged.
    static Image scaledToFit(const Image& image, double width, double height);

    // Whether either side is strictly greater than limit: a side of exactly the limit is not.
    static bool isLarger(const Image& image, double limit);
};

} // namespace ornivel
