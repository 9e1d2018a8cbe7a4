#pragma once

#include "data/records/Style.h"

#include <QList>

namespace ornivel {

// Remote configuration "text_to_image_separated_styles" as a list of styles; the copy cached on
// the device while there is no configuration or the value does not decode. Read synchronously,
// anew on every call; never fails.
class GetTTIStylesProtocol {
public:
    virtual ~GetTTIStylesProtocol() = default;
    virtual QList<Style> execute() const = 0;
};

} // namespace ornivel
