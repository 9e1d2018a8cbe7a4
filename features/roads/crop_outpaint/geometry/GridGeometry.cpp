/*
 * Works out which part of a crop frame's border a point hits, and the rectangles to draw for its
 * border, corner marks and thirds. Hit testing grows the frame by L and cuts bands of 2L from it,
 * with half-open bounds so that adjoining bands don't both claim a shared edge. The functions keep
 * no state between calls; every result follows from the frame and sizes passed in.
 */
#include "features/roads/crop_outpaint/geometry/GridGeometry.h"

namespace ornivel {

namespace {
// Qt's QRectF::contains holds both edges; the grid's bands hold only the minimum ones.
bool holds(const QRectF& r, const QPointF& p)
{
    return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}
} // namespace

const std::array<GridSide, 4>& GridGeometry::allSides()
{
    static const std::array<GridSide, 4> sides{GridSide::left, GridSide::right, GridSide::top, GridSide::bottom};
    return sides;
}

GridEdge GridGeometry::edge(const QPointF& p, const QRectF& frame, double L)
{
    // With a frame from 0 to 100 and L = 20, e runs from -20 to 120 and the top-left square covers
    // -20 up to, but not including, 20 both ways.
    const QRectF e = frame.adjusted(-L, -L, L, L);
    const double g = 2 * L;
    // Corners must be tested first, because the side bands below run the full length of e and
    // cover the corner squares too.
    if (holds(QRectF(e.left(), e.top(), g, g), p)) return GridEdge::topLeft;
    if (holds(QRectF(e.right() - g, e.top(), g, g), p)) return GridEdge::topRight;
    if (holds(QRectF(e.left(), e.bottom() - g, g, g), p)) return GridEdge::bottomLeft;
    if (holds(QRectF(e.right() - g, e.bottom() - g, g, g), p)) return GridEdge::bottomRight;
    // In a frame narrower than 2L the left and right bands overlap, and left wins by being tested
    // first.
    if (holds(QRectF(e.left(), e.top(), g, e.height()), p)) return GridEdge::left;
    if (holds(QRectF(e.right() - g, e.top(), g, e.height()), p)) return GridEdge::right;
    if (holds(QRectF(e.left(), e.top(), e.width(), g), p)) return GridEdge::top;
    if (holds(QRectF(e.left(), e.bottom() - g, e.width(), g), p)) return GridEdge::bottom;
    return GridEdge::unknown;
}

bool GridGeometry::isOnBorder(const QPointF& p, const QRectF& frame, double L)
{
    // A frame no larger than 2L in one direction has no inner rectangle to hold a point, so the
    // whole grown frame then counts as border.
    return holds(frame.adjusted(-L, -L, L, L), p) && !holds(frame.adjusted(L, L, -L, -L), p);
}

bool GridGeometry::isSide(GridEdge edge)
{
    return edge == GridEdge::top || edge == GridEdge::left || edge == GridEdge::right || edge == GridEdge::bottom;
}

GridSide GridGeometry::sideOf(GridEdge edge)
{
    switch (edge) {
    case GridEdge::left: return GridSide::left;
    case GridEdge::right: return GridSide::right;
    case GridEdge::bottom: return GridSide::bottom;
    // Top shares this branch with the corners and unknown, so check isSide first.
    default: return GridSide::top;
    }
}

std::array<QRectF, 4> GridGeometry::outerLines(const QRectF& f, const std::array<double, 4>& w)
{
    // The lines lie wholly outside the frame and stop at its corners, leaving the corner squares
    // to cornerBars.
    return {QRectF(f.left() - w[0], f.top(), w[0], f.height()), QRectF(f.right(), f.top(), w[1], f.height()),
            QRectF(f.left(), f.top() - w[2], f.width(), w[2]), QRectF(f.left(), f.bottom(), f.width(), w[3])};
}

std::array<QRectF, 8> GridGeometry::cornerBars(const QRectF& f)
{
    // An L of bars a thick with arms b long whose outer corner sits a outside the frame's corner.
    const double a = kCornerThickness;
    const double b = kCornerArm;
    std::array<QRectF, 8> bars;
    int i = 0;
    for (const bool bottom : {false, true}) {
        for (const bool right : {false, true}) {
            const double uprightX = right ? f.right() : f.left() - a;
            // A right-hand lying bar must end a beyond the frame: with the right edge at 100 it
            // runs from 100 + 3 - 20 = 83 to 103.
            const double lyingX = right ? f.right() + a - b : f.left() - a;
            const double uprightY = bottom ? f.bottom() + a - b : f.top() - a;
            const double lyingY = bottom ? f.bottom() : f.top() - a;
            // The upright bar comes before the lying one; both cover the a by a square at the
            // outer corner.
            bars[i++] = QRectF(uprightX, uprightY, a, b);
            bars[i++] = QRectF(lyingX, lyingY, b, a);
        }
    }
    return bars;
}

std::array<QRectF, 2> GridGeometry::horizontalLines(const QRectF& f, double h)
{
    // Centred on the frame's centre times 2i/3, as the grid's constraints put them.
    std::array<QRectF, 2> lines;
    for (int i = 1; i <= 2; ++i) {
        // In a frame 300 high from 0, half the height is 150, so the factors 2/3 and 4/3 give
        // centres at 100 and 200.
        const double centre = f.top() + f.height() / 2 * (2.0 * i / 3);
        lines[i - 1] = QRectF(f.left(), centre - h / 2, f.width(), h);
    }
    return lines;
}

std::array<QRectF, 2> GridGeometry::verticalLines(const QRectF& f, double h)
{
    std::array<QRectF, 2> lines;
    for (int i = 1; i <= 2; ++i) {
        const double centre = f.left() + f.width() / 2 * (2.0 * i / 3);
        lines[i - 1] = QRectF(centre - h / 2, f.top(), h, f.height());
    }
    return lines;
}

} // namespace ornivel
