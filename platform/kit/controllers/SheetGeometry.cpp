/*
 * Works out where a sheet lies in its container and where it goes after a drag, from the numbers
 * passed in alone.
 */
#include "platform/kit/controllers/SheetGeometry.h"

#include <algorithm>
#include <cmath>

namespace ornivel {

double SheetGeometry::maximumHeight(const QSizeF& container, const QMarginsF& safeArea)
{
    // A container 800 high with a top inset of 40 leaves 750; one too short for both gaps gives 0.
    return std::max(0.0, container.height() - safeArea.top() - kLargeTopGap);
}

QRectF SheetGeometry::sheetFrame(const QSizeF& container, double height)
{
    const double h = std::clamp(height, 0.0, container.height());
    return QRectF(0, container.height() - h, container.width(), h);
}

QRectF SheetGeometry::grabberFrame(double sheetWidth)
{
    return QRectF((sheetWidth - kGrabberWidth) / 2.0, kGrabberTop, kGrabberWidth, kGrabberHeight);
}

// With heights 300 and 600, resting at 600, a drag of 400 aims at 200 and settles at 300. A drag
// of 500 aims at 100, nearer to zero than to 300, and dismisses if allowed.
SheetGeometry::DragOutcome SheetGeometry::dragOutcome(const std::vector<double>& heights, int currentIndex,
                                                      double dragDown, bool dismissible)
{
    DragOutcome outcome;
    if (heights.empty()) {
        outcome.dismiss = dismissible;
        return outcome;
    }
    currentIndex = std::clamp(currentIndex, 0, int(heights.size()) - 1);
    if (!std::isfinite(dragDown)) dragDown = 0;
    const double target = heights[currentIndex] - dragDown;
    outcome.detentIndex = currentIndex;
    // The search starts from the current detent and needs a strictly smaller distance, so a tie
    // stays put.
    double best = std::abs(heights[currentIndex] - target);
    for (int i = 0; i < int(heights.size()); ++i) {
        const double distance = std::abs(heights[i] - target);
        if (distance < best) {
            best = distance;
            outcome.detentIndex = i;
        }
    }
    if (dismissible && std::abs(target) < best) {
        outcome.dismiss = true;
        outcome.detentIndex = -1;
    }
    return outcome;
}

} // namespace ornivel
