/*
 * Judges a proposed rectangle against an inner and an outer limit, looking only at the edges the
 * active handle moves. The small predicates turn a handle into its edges, two for a corner and one
 * for a side, and both tests share them. Neither test changes the struct, so they can run in
 * either order.
 */
#include "features/roads/crop_outpaint/geometry/FittedFrameUtility.h"

namespace ornivel {

namespace {
using P = ResizableViewHandlePosition;
bool movesTop(P p) { return p == P::topLeft || p == P::topRight || p == P::top; }
bool movesLeft(P p) { return p == P::topLeft || p == P::bottomLeft || p == P::left; }
bool movesBottom(P p) { return p == P::bottomRight || p == P::bottomLeft || p == P::bottom; }
bool movesRight(P p) { return p == P::topRight || p == P::bottomRight || p == P::right; }
} // namespace

bool FittedFrameUtility::coversInnerFrame() const
{
    const P p = activatedPanHandlePosition;
    // Touching edges pass. Writing each test as a negated comparison makes a NaN edge fail.
    if (movesTop(p) && !(testFrame.top() <= innerViewFrame.top())) return false;
    if (movesLeft(p) && !(testFrame.left() <= innerViewFrame.left())) return false;
    if (movesBottom(p) && !(testFrame.bottom() >= innerViewFrame.bottom())) return false;
    if (movesRight(p) && !(testFrame.right() >= innerViewFrame.right())) return false;
    return true;
}

bool FittedFrameUtility::staysInsideContainer() const
{
    const UncropEdgeConstants& i = containerInsets;
    // Trailing and bottom are negative, so subtracting them adds up both margins: 16 - (-16) = 32,
    // and a container 400 wide leaves 16 to 384.
    const QRectF area(containerViewFrame.x() + i.leading, containerViewFrame.y() + i.top,
                      containerViewFrame.width() - (i.leading - i.trailing),
                      containerViewFrame.height() - (i.top - i.bottom));
    const P p = activatedPanHandlePosition;
    if (movesTop(p) && !(testFrame.top() >= area.top())) return false;
    if (movesLeft(p) && !(testFrame.left() >= area.left())) return false;
    if (movesBottom(p) && !(testFrame.bottom() <= area.bottom())) return false;
    if (movesRight(p) && !(testFrame.right() <= area.right())) return false;
    return true;
}

} // namespace ornivel
