#pragma once

#include <QRectF>
#include <QSizeF>

namespace ornivel {

// A rectangle as layout constants relative to its container: leading and top positive, trailing
// and bottom the negated distances from the right and bottom edges.
struct UncropEdgeConstants {
    double top = 0;
    double leading = 0;
    double bottom = 0;
    double trailing = 0;

    QRectF rect(const QSizeF& container) const
    {
        return QRectF(leading, top, container.width() - (leading - trailing), container.height() - (top - bottom));
    }
    static UncropEdgeConstants of(const QRectF& rect, const QSizeF& container)
    {
        return {rect.top(), rect.left(), -(container.height() - rect.bottom()), -(container.width() - rect.right())};
    }
    bool operator==(const UncropEdgeConstants&) const = default;
};

} // namespace ornivel
