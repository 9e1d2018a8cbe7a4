#pragma once

#include <QRectF>
#include <QSizeF>

#include <functional>

namespace ornivel {

// Where the parts of the walkthrough overlay go, from the overlay's size and the highlighted
// control's frame (both in the overlay's coordinates) alone.
struct HighlightInteractualGeometry {
    static constexpr double kGrowth = 5;      // the hole around the control
    static constexpr double kGap = 10;        // between the hole's measure and the bubble
    static constexpr double kMinHeight = 50;
    static constexpr double kLabelInset = 10;

    QRectF hole;
    QRectF bubble;
    QPointF centre; // of the circles and the ripple

    // The first placement measures the bubble from the grown hole (it starts 15 under the control
    // and is 10 wider); a moved highlight measures from the control itself (10 under it, as
    // wide). A bubble that would pass the bottom edge goes above the hole instead.
    // labelHeight gives the instruction's height at a width.
    static HighlightInteractualGeometry layout(const QSizeF& bounds, const QRectF& highlight, bool moved,
                                               const std::function<double(double width)>& labelHeight);
};

} // namespace ornivel
