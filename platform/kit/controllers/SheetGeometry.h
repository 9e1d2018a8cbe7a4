#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace ornivel {

// The frames of a sheet, kept apart from the widgets so that tests can check them directly.
class SheetGeometry {
public:
    // Gap between the safe top edge and a sheet at its largest height.
    static constexpr double kLargeTopGap = 10.0;
    static constexpr double kGrabberWidth = 36.0;
    static constexpr double kGrabberHeight = 5.0;
    static constexpr double kGrabberTop = 5.0;
    // Height of the strip at the top of a sheet that takes drags when the grabber is shown.
    static constexpr double kGrabberHitHeight = 20.0;

    static double maximumHeight(const QSizeF& container, const QMarginsF& safeArea);
    // The sheet spans the container's width and rests on its bottom edge.
    static QRectF sheetFrame(const QSizeF& container, double height);
    static QRectF grabberFrame(double sheetWidth);

    struct DragOutcome {
        bool dismiss = false;
        int detentIndex = -1;
        bool operator==(const DragOutcome&) const = default;
    };
    // Where a sheet goes when a drag ends: to the detent nearest the height it was dragged to,
    // or away when that height is nearer to zero than to the smallest detent (only when the sheet
    // may be dismissed). heights are ascending; dragDown is positive downwards.
    static DragOutcome dragOutcome(const std::vector<double>& heights, int currentIndex, double dragDown, bool dismissible);
};

} // namespace ornivel
