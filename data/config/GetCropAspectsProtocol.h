#pragma once

#include "data/records/CropAspect.h"

#include <QList>

#include <optional>

namespace ornivel {

// Remote configuration "image_remix_new_aspect_ratios" as the aspect ratios of the crop tool; none
// while there is no configuration or the value does not decode. Read synchronously, anew on every
// call; never fails.
class GetCropAspectsProtocol {
public:
    virtual ~GetCropAspectsProtocol() = default;
    virtual std::optional<QList<CropAspect>> execute() const = 0;
};

} // namespace ornivel
