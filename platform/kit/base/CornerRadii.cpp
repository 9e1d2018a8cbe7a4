/*
 * Builds a rounded outline clockwise from the top edge, after shrinking the radii to fit. Negative
 * radii count as 0.
 */
#include "platform/kit/base/CornerRadii.h"

#include <algorithm>

namespace ornivel {

QPainterPath CornerRadii::path(const QRectF& rect) const
{
    QPainterPath p;
    if (rect.isEmpty()) return p;
    double tl = std::max(0.0, topLeft), tr = std::max(0.0, topRight), br = std::max(0.0, bottomRight),
           bl = std::max(0.0, bottomLeft);
    // One factor serves all four corners, so their proportions stay the same. In a 100 x 40
    // rectangle with radii of 30, the sides need 60 but have 40, so the factor is 2/3 and each
    // radius becomes 20.
    double factor = 1.0;
    auto fit = [&factor](double sum, double side) {
        if (sum > side && sum > 0) factor = std::min(factor, side / sum);
    };
    fit(tl + tr, rect.width());
    fit(bl + br, rect.width());
    fit(tl + bl, rect.height());
    fit(tr + br, rect.height());
    tl *= factor;
    tr *= factor;
    br *= factor;
    bl *= factor;
    if (tl <= 0 && tr <= 0 && br <= 0 && bl <= 0) {
        p.addRect(rect);
        return p;
    }
    const double l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    p.moveTo(l + tl, t);
    p.lineTo(r - tr, t);
    // Qt measures arc angles counter-clockwise from three o'clock, so a sweep of -90 turns
    // clockwise. At a radius of 0 the line before has already reached the corner.
    if (tr > 0) p.arcTo(QRectF(r - 2 * tr, t, 2 * tr, 2 * tr), 90, -90);
    p.lineTo(r, b - br);
    if (br > 0) p.arcTo(QRectF(r - 2 * br, b - 2 * br, 2 * br, 2 * br), 0, -90);
    p.lineTo(l + bl, b);
    if (bl > 0) p.arcTo(QRectF(l, b - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    p.lineTo(l, t + tl);
    if (tl > 0) p.arcTo(QRectF(l, t, 2 * tl, 2 * tl), 180, -90);
    p.closeSubpath();
    return p;
}

} // namespace ornivel
