/*
 * Computes the canvas's rectangles: a ratio fitted into an area, a picture brought back within its
 * limits, and the transform that follows a container's resize. Ratio fitting goes through
 * aspectFitRect, whose result is then written as edge constants. Trailing and bottom constants are
 * negative throughout, so leading - trailing is the sum of both side margins. Nothing is stored
 * between calls.
 */
#include "features/roads/crop_outpaint/geometry/UncropFrameMath.h"

#include <algorithm>
#include <cmath>

namespace ornivel {

QRectF UncropFrameMath::aspectFitRect(double r, const QMarginsF& insets, const QRectF& rect)
{
    const QRectF inner = rect.marginsRemoved(insets);
    // Without a usable ratio, such as the 0 of free, the result is an empty rectangle at the
    // centre.
    if (!(r > 0) || !std::isfinite(r)) return QRectF(inner.center(), QSizeF());
    double width = 0;
    double height = 0;
    if (r >= 1) {
        // Ratio 2 in 300 by 100 takes min(200, 300) = 200 and a height of 100; in 100 by 300 the
        // width caps it at 100 by 50.
        width = std::min(inner.height() * r, inner.width());
        height = width / r;
    } else {
        height = std::min(inner.width() / r, inner.height());
        width = height * r;
    }
    return QRectF(inner.center().x() - width / 2, inner.center().y() - height / 2, width, height);
}

QRectF UncropFrameMath::enforcedMinimumSize(const QRectF& rect, double minimumWidth, double minimumHeight)
{
    if (rect.width() >= minimumWidth && rect.height() >= minimumHeight) return rect;
    const double r = rect.width() / rect.height();
    double width = rect.width();
    double height = rect.height();
    // The height test must see the height just rescaled: 80 by 40 first becomes 96 by 48, then 192
    // by 96. Both steps only enlarge, so the second can't undo the first.
    if (width < minimumWidth) {
        width = minimumWidth;
        height = minimumWidth / r;
    }
    if (height < minimumHeight) {
        height = minimumHeight;
        width = r * minimumHeight;
    }
    return QRectF(rect.center().x() - width / 2, rect.center().y() - height / 2, width, height);
}

QRectF UncropFrameMath::correctedFrame(const QRectF& child, const QRectF& parent, double minimumWidth,
                                       double minimumHeight)
{
    // The minimum is applied before the parent's limits, so a parent smaller than the minimum
    // wins.
    QRectF c = enforcedMinimumSize(child, minimumWidth, minimumHeight);
    if (parent.contains(c)) return c;
    const double r = c.width() / c.height();
    if (parent.width() < c.width()) c.setSize(QSizeF(parent.width(), parent.width() / r));
    if (parent.height() < c.height()) c.setSize(QSizeF(parent.height() * r, parent.height()));
    // Moves come after shrinking: once the child is no larger than the parent, pulling in its
    // right or bottom edge can't push the other edge out.
    if (c.left() < parent.left()) c.moveLeft(parent.left());
    if (c.top() < parent.top()) c.moveTop(parent.top());
    if (c.right() > parent.right()) c.moveLeft(parent.right() - c.width());
    if (c.bottom() > parent.bottom()) c.moveTop(parent.bottom() - c.height());
    return c;
}

UncropEdgeConstants UncropFrameMath::insetsForAspectRatio(const OrnivelUncropAspectRatio& ratio, const QSizeF& container,
                                                          const UncropEdgeConstants& m, double a)
{
    // Free has no shape to fit, so its outline fills the usable area less a on each side: margins
    // of 16 and -16 with a = 72 become 88 and -88.
    if (ratio.isFree()) return {m.top + a, m.leading + a, m.bottom - a, m.trailing - a};
    const QRectF area(m.leading + a, m.top + a, container.width() - (m.leading - m.trailing) - 2 * a,
                      container.height() - (m.top - m.bottom) - 2 * a);
    const QRectF outline = aspectFitRect(ratio.value(), QMarginsF(), area);
    // Subtracting the container's size gives the negative form: a right edge at 312 in a container
    // 400 wide becomes -88.
    return {outline.top(), outline.left(), outline.bottom() - container.height(), outline.right() - container.width()};
}

double UncropFrameMath::additionalInset(const QSizeF& container, const UncropEdgeConstants& m, double preferred)
{
    const double shorter = std::min(container.width() - (m.leading - m.trailing), container.height() - (m.top - m.bottom));
    if (!(shorter > 0)) return preferred;
    // A quarter off each end leaves half of the shorter side: 200 gives 50, while 288 or more
    // gives the full 72. The preferred value must not be below 0, as clamp needs ordered bounds.
    return std::clamp(shorter / 4, 0.0, preferred);
}

QTransform UncropFrameMath::scaledWithContainer(const QSizeF& from, const QSizeF& to, const UncropEdgeConstants& m)
{
    const auto area = [&m](const QSizeF& size) {
        return QRectF(m.leading, m.top, size.width() - (m.leading - m.trailing), size.height() - (m.top - m.bottom));
    };
    const QRectF a = area(from);
    const QRectF b = area(to);
    // With no usable area before or after there is no scale to take, so the identity leaves the
    // rectangles alone.
    if (a.isEmpty() || b.isEmpty()) return QTransform();
    const double k = std::min(b.width() / a.width(), b.height() / a.height());
    // QTransform products apply from left to right: the old centre goes to the origin, the scale
    // acts there, and the result moves to the new centre. Another order would scale the offsets
    // too.
    return QTransform::fromTranslate(-a.center().x(), -a.center().y()) * QTransform::fromScale(k, k)
           * QTransform::fromTranslate(b.center().x(), b.center().y());
}

bool UncropFrameMath::isCanvasExtended(const QSizeF& outline, const QSizeF& picture)
{
    return outline.height() - picture.height() > 1 || outline.width() - picture.width() > 1;
}

} // namespace ornivel
