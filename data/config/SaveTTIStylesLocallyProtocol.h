#pragma once

#include "data/records/Style.h"

#include <QList>

namespace ornivel {

// Replaces the cached copy of the text-to-image styles with the list; false when the database
// cannot be written, the old copy then stays whole.
class SaveTTIStylesLocallyProtocol {
public:
    virtual ~SaveTTIStylesLocallyProtocol() = default;
    virtual bool execute(const QList<Style>& styles) const = 0;
};

} // namespace ornivel
