#pragma once

#include "features/roads/crop_outpaint/geometry/OrnivelUncropAspectRatio.h"
#include "features/roads/crop_outpaint/geometry/UncropEdgeConstants.h"

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

namespace ornivel {

// Rectangles of the uncrop canvas: fitting a ratio, the picture's spring-back after a gesture,
// and the outline of each ratio.
class UncropFrameMath {
public:
    static constexpr double kMinimumSide = 96;
    static constexpr double kInitialBoxAdditionalInset = 72;

    // The largest rectangle of ratio r inside rect shrunk by insets, centred on it.
    static QRectF aspectFitRect(double ratio, const QMarginsF& insets, const QRectF& rect);
    // At least minimum wide and high, keeping the ratio, about the same centre.
    static QRectF enforcedMinimumSize(const QRectF& rect, double minimumWidth = kMinimumSide,
                                      double minimumHeight = kMinimumSide);
    // The picture brought back to the minimum size and wholly inside the parent.
    static QRectF correctedFrame(const QRectF& child, const QRectF& parent, double minimumWidth = kMinimumSide,
                                 double minimumHeight = kMinimumSide);
    // The outline's constants for a ratio in a container with the given margins.
    static UncropEdgeConstants insetsForAspectRatio(const OrnivelUncropAspectRatio& ratio, const QSizeF& container,
                                                    const UncropEdgeConstants& margins,
                                                    double additional = kInitialBoxAdditionalInset);
    // The room kept around the outline of a ratio: the preferred 72 points, less in a container
    // so small that they would leave the outline less than half the usable area's shorter side.
    static double additionalInset(const QSizeF& container, const UncropEdgeConstants& margins,
                                  double preferred = kInitialBoxAdditionalInset);
    // Where the canvas's rectangles go when the container changes size: scaled about the centre
    // of the usable area (the container less its margins) by as much as its tighter side changes,
    // so they keep their shapes, their places relative to each other and stay inside the area.
    static QTransform scaledWithContainer(const QSizeF& from, const QSizeF& to, const UncropEdgeConstants& margins);
    // More than a point of new area in either direction.
    static bool isCanvasExtended(const QSizeF& outline, const QSizeF& picture);
};

} // namespace ornivel
