#pragma once

#include "platform/objectstore/PropertyType.h"

#include <QString>

namespace ornivel {

// One persisted property of a stored class. A primary key is never optional and holds an
// Integer, a Text or a Uuid.
struct PropertySchema {
    QString name;
    PropertyType type = PropertyType::Integer;
    bool optional = false;
    bool primaryKey = false;

    bool operator==(const PropertySchema&) const = default;
};

} // namespace ornivel
