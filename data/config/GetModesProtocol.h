#pragma once

#include "data/records/Mode.h"

#include <QList>

#include <optional>

namespace ornivel {

// Remote configuration "image_remix_new_modes" as the list of remix modes; none while there is no
// configuration or the value does not decode. Read synchronously, anew on every call; never fails.
class GetModesProtocol {
public:
    virtual ~GetModesProtocol() = default;
    virtual std::optional<QList<Mode>> execute() const = 0;
};

} // namespace ornivel
