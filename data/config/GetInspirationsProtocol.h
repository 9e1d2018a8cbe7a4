#pragma once

#include "data/records/Inspiration.h"

#include <QList>

namespace ornivel {

// Remote configuration "inspirations" as the list of inspirations; the copy cached on the device
// while there is no configuration or the value does not decode. Read synchronously, anew on every
// call; never fails.
class GetInspirationsProtocol {
public:
    virtual ~GetInspirationsProtocol() = default;
    virtual QList<Inspiration> execute() const = 0;
};

} // namespace ornivel
