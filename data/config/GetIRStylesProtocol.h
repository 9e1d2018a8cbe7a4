#pragma once

#include "data/records/Style.h"

#include <QList>

#include <optional>

namespace ornivel {

// Remote configuration "image_remix_separated_styles" as a list of styles; none while there is no
// configuration or the value does not decode. Read synchronously, anew on every call; never fails.
class GetIRStylesProtocol {
public:
    virtual ~GetIRStylesProtocol() = default;
    virtual std::optional<QList<Style>> execute() const = 0;
};

} // namespace ornivel
