/*
 * Turns the drag of a handle into proposed rectangles for the delegate, and draws the handle
 * marks. Began stores the current frame, and each Changed applies the whole translation to that
 * stored frame, so the owner may move the outline between steps without the movement being counted
 * twice. The superview size has to be set before a drag, because the right and bottom constants
 * are measured from it.
 */
#include "features/roads/crop_outpaint/uncrop/ResizableView.h"

#include "features/roads/crop_outpaint/uncrop/ResizableViewDelegate.h"
#include "ui/style/UIColor.h"

#include <QPainter>
#include <QWidget>

namespace ornivel {

using P = ResizableViewHandlePosition;

bool ResizableView::isHandleHidden(ResizableViewHandlePosition position) const
{
    // Corners are never hidden; showSideHandles affects the four edge midpoints alone.
    return ResizableFrameMath::isSide(position) && !showSideHandles;
}

std::optional<ResizableViewHandlePosition> ResizableView::hitTest(const QPointF& point) const
{
    return ResizableFrameMath::handleAt(point, m_frame, showSideHandles);
}

void ResizableView::handlePan(ResizableViewHandlePosition handle, GestureState state, const QPointF& translation)
{
    switch (state) {
    case GestureState::Began:
        m_originalFrame = m_frame;
        lastActivatedPanHandlePosition = handle;
        if (auto* d = m_delegate.get()) d->resizableViewDidBeginDragging();
        break;
    case GestureState::Changed: {
        const auto proposal = ResizableFrameMath::proposal(handle, m_originalFrame, translation, aspectRatio);
        // Without a proposal the delegate hears nothing and the outline stays where it is.
        if (!proposal) break;
        // In a superview 300 wide, a right edge at 280 becomes a trailing constant of -(300 - 280)
        // = -20; the bottom edge works the same way.
        if (auto* d = m_delegate.get())
            d->resizableViewDidProposeFrame(proposal->left(), -(m_superview.width() - proposal->right()), proposal->top(),
                                            -(m_superview.height() - proposal->bottom()));
        break;
    }
    case GestureState::Ended:
    case GestureState::Cancelled:
        m_originalFrame = QRectF();
        if (auto* d = m_delegate.get()) d->resizableViewDidEndDragging();
        break;
    default:
        break;
    }
}

void ResizableView::paint(QPainter& painter, const QWidget* appearance) const
{
    const QColor colour = UIColor::orNeutral(UIColor::primary()).resolved(appearance);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (const P position : ResizableFrameMath::handleOrder()) {
        if (isHandleHidden(position)) continue;
        const QPointF c = ResizableFrameMath::handleRect(position, m_frame).center();
        QRectF mark;
        double radius = 1.5;
        if (ResizableFrameMath::isCorner(position)) {
            mark = QRectF(c.x() - 3, c.y() - 3, ResizableFrameMath::kDotSize, ResizableFrameMath::kDotSize);
            radius = 3;
        } else if (position == P::top || position == P::bottom) {
            // The bar is 3 thick, so an offset of 1.5 centres it on the handle and a radius of 1.5
            // rounds its ends fully.
            mark = QRectF(c.x() - ResizableFrameMath::kSideHandleLength / 2, c.y() - 1.5, ResizableFrameMath::kSideHandleLength, 3);
        } else {
            mark = QRectF(c.x() - 1.5, c.y() - ResizableFrameMath::kSideHandleLength / 2, 3, ResizableFrameMath::kSideHandleLength);
        }
        painter.drawRoundedRect(mark, radius, radius);
    }
    painter.restore();
}

} // namespace ornivel
