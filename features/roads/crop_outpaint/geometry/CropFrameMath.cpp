/*
 * Computes the crop grid's rectangles from plain numbers, with no state kept between calls.
 * maxGridRect() gives the largest grid of a ratio, rotated() the bounds of a turned rectangle, and
 * movedGrid() the grid during a drag. movedGrid() works in a fixed order: free side lengths from
 * boundedLength(), then the ratio lock, then the position, then a clamp into the inset area.
 */
#include "features/roads/crop_outpaint/geometry/CropFrameMath.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace ornivel {

bool CropFrameMath::isUsableRatio(double ratio)
{
    return std::isfinite(ratio) && ratio > 0;
}

QRectF CropFrameMath::maxGridRect(const QRectF& area, double r)
{
    if (!isUsableRatio(r)) return area;
    // Full width fits when its matching height is below the area's; otherwise the full height is
    // kept. For 300 x 200 and ratio 1, the height 300 does not fit, so 50 comes off the left and
    // right, leaving 200 x 200.
    if (area.width() / r < area.height()) {
        const double shrink = (area.height() - area.width() / r) / 2;
        return area.adjusted(0, shrink, 0, -shrink);
    }
    const double shrink = (area.width() - area.height() * r) / 2;
    return area.adjusted(shrink, 0, -shrink, 0);
}

QRectF CropFrameMath::rotated(const QRectF& rect, double theta, const QPointF& pivot)
{
    QTransform t;
    // QTransform applies the last call first: the pivot moves to the origin, the turn happens
    // there, and the pivot moves back.
    t.translate(pivot.x(), pivot.y());
    t.rotateRadians(theta);
    t.translate(-pivot.x(), -pivot.y());
    return t.mapRect(rect);
}

double CropFrameMath::boundedLength(double wanted, double room, double minimum)
{
    // With a minimum of 60, wanted 40 gives 60 in a room of 200, but 50 in a room of 50.
    return wanted >= minimum ? std::min(room, wanted) : std::min(room, minimum);
}

QRectF CropFrameMath::movedGrid(const QRectF& S, const QRectF& I, double r, GridEdge edge, const QPointF& p, double m)
{
    double w = S.width();
    double h = S.height();
    double x = S.x();
    double y = S.y();
    const bool locked = r > 0 && std::isfinite(r);
    // Height available to the grid when the ratio is locked; it has no effect on a free drag.
    double cross = 0;

    const auto widthFromLeft = [&] { w = boundedLength(S.right() - p.x(), S.right() - I.left(), m); };
    const auto widthFromRight = [&] { w = boundedLength(p.x() - S.left(), I.right() - S.left(), m); };
    const auto heightFromTop = [&] { h = boundedLength(S.bottom() - p.y(), S.bottom() - I.top(), m); };
    const auto heightFromBottom = [&] { h = boundedLength(p.y() - S.top(), I.bottom() - S.top(), m); };

    switch (edge) {
    case GridEdge::topLeft: widthFromLeft(); heightFromTop(); cross = S.bottom() - I.top(); break;
    // A locked edge drag starts the other side at the full inset length, so that side limits the
    // result only through the area.
    case GridEdge::top: heightFromTop(); if (locked) w = I.width(); cross = S.bottom() - I.top(); break;
    case GridEdge::topRight: widthFromRight(); heightFromTop(); cross = S.bottom() - I.top(); break;
    case GridEdge::left: widthFromLeft(); if (locked) h = I.height(); cross = I.height(); break;
    case GridEdge::right: widthFromRight(); if (locked) h = I.height(); cross = I.height(); break;
    case GridEdge::bottomLeft: widthFromLeft(); heightFromBottom(); cross = I.bottom() - S.top(); break;
    case GridEdge::bottom: heightFromBottom(); if (locked) w = I.width(); cross = I.bottom() - S.top(); break;
    case GridEdge::bottomRight: widthFromRight(); heightFromBottom(); cross = I.bottom() - S.top(); break;
    case GridEdge::unknown: break;
    }

    if (locked) {
        const double wanted = std::min({h * r, w, cross * r});
        // Keeps both sides at the minimum or above: with a minimum of 60, ratio 1.5 goes no
        // smaller than 90 x 60, and ratio 0.5 no smaller than 60 x 120.
        w = wanted <= m ? std::max(m * r, m) : std::max(wanted, m * r);
        h = w / r;
    }

    switch (edge) {
    case GridEdge::topLeft: x = S.right() - w; y = S.bottom() - h; break;
    // The bottom edge stays put unless the lock cut the height short; then the finger's y is the
    // smaller value and the whole grid slides up with it. The other three edge drags mirror this.
    case GridEdge::top: x = locked ? S.center().x() - w / 2 : S.x(); y = std::min(S.bottom() - h, p.y()); break;
    case GridEdge::topRight: x = S.x(); y = S.bottom() - h; break;
    case GridEdge::left: x = std::min(S.right() - w, p.x()); y = locked ? S.center().y() - h / 2 : S.y(); break;
    case GridEdge::right: x = std::max(S.left(), p.x() - w); y = locked ? S.center().y() - h / 2 : S.y(); break;
    case GridEdge::bottomLeft: x = S.right() - w; y = S.y(); break;
    case GridEdge::bottom: x = locked ? S.center().x() - w / 2 : S.x(); y = std::max(S.top(), p.y() - h); break;
    case GridEdge::bottomRight:
    case GridEdge::unknown: x = S.x(); y = S.y(); break;
    }

    // The outer max is applied last, so a grid larger than the area lines up with its left and top
    // edges.
    x = std::max(I.left(), std::min(I.right() - w, x));
    y = std::max(I.top(), std::min(I.bottom() - h, y));
    return QRectF(x, y, w, h);
}

} // namespace ornivel
