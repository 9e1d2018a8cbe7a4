#pragma once

#include "features/roads/crop_outpaint/geometry/OrnivelUncropAspectRatio.h"

#include <QPointF>
#include <QRectF>

#include <array>
#include <optional>

namespace ornivel {

enum class ResizableViewHandlePosition { topLeft, topRight, bottomRight, bottomLeft, left, top, right, bottom };

// The resizable outline's handles and the rectangle one drag step proposes.
class ResizableFrameMath {
public:
    static constexpr double kHandleSize = 44;
    static constexpr double kSideHandleLength = 24;
    static constexpr double kDotSize = 6;

    // In creation order: the four corners, then top, right, bottom, left.
    static const std::array<ResizableViewHandlePosition, 8>& handleOrder();
    static bool isSide(ResizableViewHandlePosition position);
    static bool isCorner(ResizableViewHandlePosition position) { return !isSide(position); }
    // The handle's 44-point square, centred on its corner or edge midpoint.
    static QRectF handleRect(ResizableViewHandlePosition position, const QRectF& frame);
    // The first handle (in order) whose square holds the point; hidden side handles excluded.
    static std::optional<ResizableViewHandlePosition> handleAt(const QPointF& point, const QRectF& frame,
                                                               bool showSideHandles);

    // The proposal from the frame at the drag's start and the translation; a locked ratio
    // corrects corner drags along the dominant direction, holding the opposite corner. Nothing
    // when the width or height is not above 0.
    static std::optional<QRectF> proposal(ResizableViewHandlePosition handle, const QRectF& original,
                                          const QPointF& translation, const OrnivelUncropAspectRatio& ratio);
};

} // namespace ornivel
