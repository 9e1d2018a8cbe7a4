#pragma once

#include "platform/core/Image.h"

#include <optional>

namespace ornivel {

// Pictures and masks. Plain resizing and fitting are in ImageFitting; these add what the mask
// screens need. Each returns a new picture and changes nothing.
class ImageHelpers {
public:
    // True when no pixel is painted: every pixel is transparent or opaque pure black. The bitmap is
    // read at its own pixel size. A null picture counts as empty.
    static bool isEmptyMask(const Image& image);

    // The picture drawn into exactly width x height points at the screen's scale (or the given one).
    static Image resizedForScreen(const Image& image, double width, double height,
                                  std::optional<double> screenScale = std::nullopt);

    // This picture with the other drawn over it, stretched to this one's size, at this one's scale.
    // Nothing when this picture is null.
    static std::optional<Image> overlaid(const Image& image, const Image& other);

    // Black where the picture is opaque, white where it is transparent, grey in between; opaque,
    // scale 1, upright. Nothing for a null picture.
    static std::optional<Image> blackAndWhiteMask(const Image& image);

    // The stored bitmap turned by degrees (clockwise) into a new upright picture of scale 1, sized
    // to the turned bounds. 90 on a picture whose orientation is right, or 180 on one whose
    // orientation is down, gives that picture upright. Nothing for a null picture.
    static std::optional<Image> rotated(const Image& image, double degrees);

    static double screenScale();
};

} // namespace ornivel
