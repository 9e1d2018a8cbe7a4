#pragma once

#include "features/roads/crop_outpaint/geometry/OrnivelUncropAspectRatio.h"
#include "features/roads/crop_outpaint/geometry/ResizableFrameMath.h"
#include "platform/kit/input/GestureState.h"
#include "features/roads/crop_outpaint/uncrop/ResizableViewDelegate.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QRectF>
#include <QSizeF>

#include <optional>

class QPainter;
class QWidget;

namespace ornivel {


// The uncrop canvas's resizable outline: eight handles (corners and edge midpoints, 44 points
// square, reaching past the outline) by which a finger proposes a new rectangle to the delegate.
// It never moves itself; the owner sets its frame once it accepts a proposal. Its interior lets
// touches through to the picture under it. Painted by the canvas widget.
class ResizableView {
public:
    ResizableView() = default;

    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF& frame) { m_frame = frame; }
    // The size of the superview the constants are measured in.
    void setSuperviewSize(const QSizeF& size) { m_superview = size; }

    ResizableViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(ResizableViewDelegate* delegate) { m_delegate.reset(delegate); }

    OrnivelUncropAspectRatio aspectRatio = OrnivelUncropAspectRatio::free();
    bool showSideHandles = true;
    ResizableViewHandlePosition lastActivatedPanHandlePosition = ResizableViewHandlePosition::topLeft;
    QRectF originalFrame() const { return m_originalFrame; }

    // The handle a touch at this point (superview coordinates) grabs, hidden side handles aside.
    std::optional<ResizableViewHandlePosition> hitTest(const QPointF& point) const;
    bool isHandleHidden(ResizableViewHandlePosition position) const;
    // One state of a handle's pan; translation since the start, in the superview.
    void handlePan(ResizableViewHandlePosition handle, GestureState state, const QPointF& translation);

    // The visible handle marks, in "Primary".
    void paint(QPainter& painter, const QWidget* appearance) const;

private:
    QRectF m_frame;
    QSizeF m_superview;
    QRectF m_originalFrame;
    WeakDelegate<ResizableViewDelegate> m_delegate;
};

} // namespace ornivel
