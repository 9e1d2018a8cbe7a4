#pragma once

#include "ui/tips/InfoContainerPosition.h"

#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

namespace ornivel {

// Where the parts of a textual tip go, from the overlay's size and the cut-out alone (both in the
// overlay's coordinates), so that it is worked out anew on every resize and tested without
// painting.
struct HighlightTextualGeometry {
    static constexpr double kBubbleInset = 16;      // from the overlay's leading and trailing edges
    static constexpr double kBubbleGap = 10;        // between the cut-out and the bubble
    static constexpr double kBubbleMinHeight = 50;
    static constexpr double kBubbleCornerRadius = 20;
    static constexpr double kNotchBase = 15;
    static constexpr double kNotchHeight = 7.5;
    static constexpr double kLabelGap = 8;          // between the info label and the icon
    static constexpr double kLabelMinScale = 0.6;   // the most the info label's font shrinks to fit

    InfoContainerPosition position = InfoContainerPosition::above;
    QRectF bubble;
    // The pointer from the bubble's edge towards the cut-out: base on the edge, apex last.
    QPolygonF notch;

    // Below when there is less room above the cut-out than under it; above otherwise, ties included.
    static InfoContainerPosition positionFor(const QSizeF& bounds, const QRectF& cutOut);
    // The bubble with a content of this height (at the bubble's width), kept on screen; the notch
    // is centred on the cut-out and kept on the straight part of the bubble's edge.
    static HighlightTextualGeometry layout(const QSizeF& bounds, const QRectF& cutOut, double contentHeight);
    static double bubbleWidth(const QSizeF& bounds) { return qMax(0.0, bounds.width() - 2 * kBubbleInset); }
    // The short name beside the info icon: its right edge kLabelGap left of the icon, centred on
    // it, and never past the overlay's leading margin (kBubbleInset): a name wider than that room
    // is cut at the margin, not at the screen's edge.
    static QRectF infoLabelFrame(const QRectF& icon, const QSizeF& labelSize);
    // The font scale at which a label this wide fits between the leading margin and the icon.
    static double infoLabelScale(const QRectF& icon, double labelWidth);
};

} // namespace ornivel
