#pragma once

#include "data/records/Inspiration.h"

#include <QList>

namespace ornivel {

// Replaces the cached copy of the inspirations with the list; false when the database
// cannot be written, the old copy then stays whole.
class SaveInspirationsLocallyProtocol {
public:
    virtual ~SaveInspirationsLocallyProtocol() = default;
    virtual bool execute(const QList<Inspiration>& inspirations) const = 0;
};

} // namespace ornivel
