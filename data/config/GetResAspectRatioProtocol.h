#pragma once

#include "data/records/AspectRatioData.h"

#include <QList>

#include <optional>

namespace ornivel {

// Remote configuration "text_to_image_aspect_ratios" as the aspect ratios of text to image; none
// while there is no configuration or the value does not decode. Read synchronously, anew on every
// call; never fails.
class GetResAspectRatioProtocol {
public:
    virtual ~GetResAspectRatioProtocol() = default;
    virtual std::optional<QList<AspectRatioData>> execute() const = 0;
};

} // namespace ornivel
