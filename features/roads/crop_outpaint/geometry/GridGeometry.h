#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

#include <array>

namespace ornivel {

// Where a point lies on the crop grid, corners before sides.
enum class GridEdge { topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight, unknown };
enum class GridSide { left, right, top, bottom };

// The crop grid's lines and hit bands for a frame, in the frame's own coordinate space: four outer
// lines just outside the frame, four L-shaped corner marks, and the thirds.
class GridGeometry {
public:
    static constexpr double kDefaultCornerLength = 20;
    static constexpr double kCornerThickness = 3;
    static constexpr double kCornerArm = 20;
    static constexpr double kOuterLineWidth = 1;
    static constexpr double kHighlightedLineWidth = 2;
    static const std::array<GridSide, 4>& allSides();

    // Bands of width 2L centred on the frame's border (L outside, L inside); rectangles hold their
    // minimum edges, not their maximum ones.
    static GridEdge edge(const QPointF& point, const QRectF& frame, double cornerLength = kDefaultCornerLength);
    static bool isOnBorder(const QPointF& point, const QRectF& frame, double cornerLength = kDefaultCornerLength);
    static bool isSide(GridEdge edge);
    static GridSide sideOf(GridEdge edge); // for sides only

    // In allSides() order; widths per side.
    static std::array<QRectF, 4> outerLines(const QRectF& frame, const std::array<double, 4>& widths);
    // Two bars per corner, corners in the order top-left, top-right, bottom-left, bottom-right.
    static std::array<QRectF, 8> cornerBars(const QRectF& frame);
    // At a third and two thirds; hairline is the line thickness.
    static std::array<QRectF, 2> horizontalLines(const QRectF& frame, double hairline);
    static std::array<QRectF, 2> verticalLines(const QRectF& frame, double hairline);
};

} // namespace ornivel
