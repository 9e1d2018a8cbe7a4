#pragma once

#include "features/roads/crop_outpaint/geometry/ResizableFrameMath.h"
#include "features/roads/crop_outpaint/geometry/UncropEdgeConstants.h"

#include <QRectF>

namespace ornivel {

// The two tests by which the uncrop canvas accepts an outline proposal, on the edges the active
// handle moves only.
struct FittedFrameUtility {
    QRectF testFrame;
    QRectF innerViewFrame;
    QRectF containerViewFrame;
    UncropEdgeConstants containerInsets; // right and bottom negative, e.g. -16
    ResizableViewHandlePosition activatedPanHandlePosition = ResizableViewHandlePosition::topLeft;

    // The outline still holds the picture on every moved side.
    bool coversInnerFrame() const;
    // The outline keeps clear of the container's margins on every moved side.
    bool staysInsideContainer() const;
};

} // namespace ornivel
