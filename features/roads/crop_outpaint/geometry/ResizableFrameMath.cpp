/*
 * Places the outline's drag handles, finds the one under a point, and turns a drag into a new
 * rectangle. A drag first picks a handle with handleAt, then passes it to proposal with the
 * starting frame and the translation. No state is kept, so the translation must be the total since
 * the drag began, not the last step.
 */
#include "features/roads/crop_outpaint/geometry/ResizableFrameMath.h"

#include <cmath>

namespace ornivel {

using P = ResizableViewHandlePosition;

const std::array<ResizableViewHandlePosition, 8>& ResizableFrameMath::handleOrder()
{
    // handleAt searches in this order, so it also decides which handle wins where squares overlap.
    static const std::array<P, 8> order{P::topLeft, P::topRight, P::bottomRight, P::bottomLeft,
                                        P::top,     P::right,    P::bottom,      P::left};
    return order;
}

bool ResizableFrameMath::isSide(ResizableViewHandlePosition position)
{
    return position == P::left || position == P::top || position == P::right || position == P::bottom;
}

QRectF ResizableFrameMath::handleRect(ResizableViewHandlePosition position, const QRectF& f)
{
    QPointF centre;
    switch (position) {
    case P::topLeft: centre = f.topLeft(); break;
    case P::topRight: centre = f.topRight(); break;
    case P::bottomRight: centre = f.bottomRight(); break;
    case P::bottomLeft: centre = f.bottomLeft(); break;
    case P::top: centre = QPointF(f.center().x(), f.top()); break;
    case P::right: centre = QPointF(f.right(), f.center().y()); break;
    case P::bottom: centre = QPointF(f.center().x(), f.bottom()); break;
    case P::left: centre = QPointF(f.left(), f.center().y()); break;
    }
    return QRectF(centre.x() - kHandleSize / 2, centre.y() - kHandleSize / 2, kHandleSize, kHandleSize);
}

std::optional<ResizableViewHandlePosition> ResizableFrameMath::handleAt(const QPointF& point, const QRectF& frame,
                                                                         bool showSideHandles)
{
    // In a frame 60 wide from 0, the top-left square reaches x = 22 and the top one starts at 8,
    // so a point between them on the top edge goes to the corner.
    for (const P position : handleOrder()) {
        if (isSide(position) && !showSideHandles) continue;
        if (handleRect(position, frame).contains(point)) return position;
    }
    return std::nullopt;
}

std::optional<QRectF> ResizableFrameMath::proposal(ResizableViewHandlePosition handle, const QRectF& o,
                                                   const QPointF& t, const OrnivelUncropAspectRatio& ratio)
{
    const double dx = t.x();
    const double dy = t.y();
    double x = o.x(), y = o.y(), w = o.width(), h = o.height();
    // Moving a left or top edge shifts the origin and takes the same amount off the size, which
    // keeps the opposite edge still.
    switch (handle) {
    case P::topLeft: x += dx; y += dy; w -= dx; h -= dy; break;
    case P::topRight: y += dy; w += dx; h -= dy; break;
    case P::bottomRight: w += dx; h += dy; break;
    case P::bottomLeft: x += dx; w -= dx; h += dy; break;
    case P::top: y += dy; h -= dy; break;
    case P::right: w += dx; break;
    case P::bottom: h += dy; break;
    case P::left: x += dx; w -= dx; break;
    }
    const double r = ratio.value();
    // Side handles skip the correction, so they can change the shape even under a locked ratio.
    if (isCorner(handle) && !ratio.isFree() && r > 0 && std::isfinite(r)) {
        const double oldW = w;
        const double oldH = h;
        // The larger movement decides which side is kept. Dragging the top-left of a 200 by 100
        // frame by (-20, -4) at ratio 2 gives 220 by 104, then a height of 110.
        if (std::abs(dx) > std::abs(dy)) h = w / r;
        else if (std::abs(dy) > std::abs(dx)) w = r * h;
        // Hold the corner opposite the dragged one.
        if (handle == P::topLeft || handle == P::bottomLeft) x += oldW - w;
        // The correction changed the height after y was set, so y takes up the difference: -4 +
        // (104 - 110) = -10, and the bottom stays at 100.
        if (handle == P::topLeft || handle == P::topRight) y += oldH - h;
    }
    // Dragging an edge past its opposite gives no rectangle rather than a flipped one; the negated
    // tests reject NaN as well.
    if (!(w > 0) || !(h > 0)) return std::nullopt;
    return QRectF(x, y, w, h);
}

} // namespace ornivel
