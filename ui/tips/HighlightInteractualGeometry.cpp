/*
 * Works out the walkthrough's hole, bubble and centre from its arguments alone, keeping nothing
 * between calls.
 */
#include "ui/tips/HighlightInteractualGeometry.h"

#include <algorithm>

namespace ornivel {

HighlightInteractualGeometry HighlightInteractualGeometry::layout(const QSizeF& bounds, const QRectF& highlight, bool moved,
                                                                  const std::function<double(double)>& labelHeight)
{
    HighlightInteractualGeometry g;
    g.hole = highlight.adjusted(-kGrowth, -kGrowth, kGrowth, kGrowth);
    g.centre = g.hole.center();
    const QRectF measure = moved ? highlight : g.hole;
    const double width = std::clamp(measure.width(), 0.0, bounds.width());
    // The width is settled first because the wrapped text's height depends on it.
    const double text = labelHeight ? labelHeight(std::max(0.0, width - 2 * kLabelInset)) : 0;
    const double height = std::max(kMinHeight, text + 2 * kLabelInset);
    double top = measure.bottom() + kGap;
    // With bounds 800 high, a hole from 700 to 760 and a 50 high bubble, 770 + 50 passes the edge,
    // so top becomes 640.
    if (top + height > bounds.height()) top = std::max(0.0, g.hole.top() - kGap - height);
    g.bubble = QRectF((bounds.width() - width) / 2, top, width, height);
    return g;
}

} // namespace ornivel
