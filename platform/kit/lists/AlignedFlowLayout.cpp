/*
 * Shifts the frames of a line the base flow has already placed, first horizontally and then
 * vertically, writing through the pointers it is given. Leading and trailing are turned into left
 * or right before the switch.
 */
#include "platform/kit/lists/AlignedFlowLayout.h"

#include <algorithm>

namespace ornivel {

AlignedFlowLayout::Horizontal AlignedFlowLayout::effective(Horizontal alignment, Qt::LayoutDirection direction)
{
    const bool rtl = direction == Qt::RightToLeft;
    if (alignment == Horizontal::Leading) return rtl ? Horizontal::Right : Horizontal::Left;
    if (alignment == Horizontal::Trailing) return rtl ? Horizontal::Left : Horizontal::Right;
    return alignment;
}

void AlignedFlowLayout::placeLine(QList<QRectF*>& frames, const Line& line, const CollectionLayoutSource& source) const
{
    // The base placement has to come first: justified and centred keep it, and top and bottom take
    // their edge from it.
    FlowLayout::placeLine(frames, line, source);
    if (frames.isEmpty()) return;

    switch (effective(m_horizontal, source.layoutDirection())) {
    case Horizontal::Left: {
        // With start 0, spacing 8 and widths 30 and 50, the items land at 0 and 38.
        double x = line.start;
        for (QRectF* f : frames) {
            f->moveLeft(x);
            x = f->right() + line.spacing;
        }
        break;
    }
    case Horizontal::Right: {
        double right = line.start + line.length;
        // Walking backwards from the line's end keeps the items in their order.
        for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
            (*it)->moveRight(right);
            right = (*it)->left() - line.spacing;
        }
        break;
    }
    default:
        break;
    }

    switch (m_vertical) {
    case Vertical::Top: {
        double top = frames.first()->top();
        for (const QRectF* f : frames) top = std::min(top, f->top());
        for (QRectF* f : frames) f->moveTop(top);
        break;
    }
    case Vertical::Bottom: {
        double bottom = frames.first()->bottom();
        for (const QRectF* f : frames) bottom = std::max(bottom, f->bottom());
        for (QRectF* f : frames) f->moveBottom(bottom);
        break;
    }
    case Vertical::Center:
        break;
    }
}

} // namespace ornivel
