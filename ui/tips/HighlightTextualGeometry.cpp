/*
 * Computes a textual tip's layout as plain arithmetic with no stored state. The side is chosen
 * first, then the bubble is placed there, and the notch is fitted to the finished bubble. The info
 * label's scale and frame are separate steps that use the same margin and gap.
 */
#include "ui/tips/HighlightTextualGeometry.h"

#include <algorithm>

namespace ornivel {

InfoContainerPosition HighlightTextualGeometry::positionFor(const QSizeF& bounds, const QRectF& cutOut)
{
    const double above = cutOut.top();
    const double below = bounds.height() - cutOut.bottom();
    return above < below ? InfoContainerPosition::below : InfoContainerPosition::above;
}

HighlightTextualGeometry HighlightTextualGeometry::layout(const QSizeF& bounds, const QRectF& cutOut, double contentHeight)
{
    HighlightTextualGeometry g;
    g.position = positionFor(bounds, cutOut);
    const double height = std::max(kBubbleMinHeight, contentHeight);
    double top = g.position == InfoContainerPosition::below ? cutOut.bottom() + kBubbleGap
                                                            : cutOut.top() - kBubbleGap - height;
    // A bubble taller than the room on its side stays inside the screen rather than leave it.
    top = std::clamp(top, 0.0, std::max(0.0, bounds.height() - height));
    g.bubble = QRectF(kBubbleInset, top, bubbleWidth(bounds), height);

    // On a cut-out near a side edge the pointer stays on the bubble's straight edge and leans
    // towards the cut-out.
    const double half = kNotchBase / 2;
    // In a 400 wide overlay the bubble spans 16 to 384, so the base's centre may run from 43.5 to
    // 356.5.
    const double lowest = g.bubble.left() + kBubbleCornerRadius + half;
    const double highest = g.bubble.right() - kBubbleCornerRadius - half;
    const double centre = cutOut.center().x();
    // A bubble narrower than 55 has no such range, and std::clamp needs ordered limits, so the
    // notch takes the middle.
    const double base = lowest <= highest ? std::clamp(centre, lowest, highest) : g.bubble.center().x();
    // A cut-out centred at 30 puts the base at 43.5 and the apex at 36, the base's left end.
    const double apexX = std::clamp(centre, base - half, base + half);
    if (g.position == InfoContainerPosition::below) {
        const double edge = g.bubble.top();
        g.notch << QPointF(base - half, edge) << QPointF(base + half, edge) << QPointF(apexX, edge - kNotchHeight);
    } else {
        const double edge = g.bubble.bottom();
        g.notch << QPointF(base - half, edge) << QPointF(base + half, edge) << QPointF(apexX, edge + kNotchHeight);
    }
    return g;
}

QRectF HighlightTextualGeometry::infoLabelFrame(const QRectF& icon, const QSizeF& labelSize)
{
    const double right = icon.left() - kLabelGap;
    // The outer min keeps the width from going negative when the icon sits too close to the
    // margin.
    const double left = std::min(right, std::max(kBubbleInset, right - labelSize.width()));
    return QRectF(left, icon.center().y() - labelSize.height() / 2, right - left, labelSize.height());
}

double HighlightTextualGeometry::infoLabelScale(const QRectF& icon, double labelWidth)
{
    const double room = icon.left() - kLabelGap - kBubbleInset;
    if (labelWidth <= 0 || labelWidth <= room) return 1;
    // With 100 of room, a 125 wide label gets 0.8, while a 200 wide one gets 0.6 and still doesn't
    // fit.
    return std::clamp(room / labelWidth, kLabelMinScale, 1.0);
}

} // namespace ornivel
