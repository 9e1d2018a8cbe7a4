#pragma once

#include "platform/kit/base/IndexPath.h"

#include <QRectF>

namespace ornivel {

// Where a layout puts one element of a collection, in content coordinates.
struct LayoutAttributes {
    enum class Kind { Cell, Header, Footer };

    Kind kind = Kind::Cell;
    IndexPath indexPath;
    QRectF frame;

    bool isCell() const { return kind == Kind::Cell; }
    bool operator==(const LayoutAttributes&) const = default;
};

} // namespace ornivel
