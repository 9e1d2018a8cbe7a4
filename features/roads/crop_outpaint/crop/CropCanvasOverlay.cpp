/*
 * Keeps the opacities and line widths the painter reads; most changes are reported through
 * m_changed at once, while the edit fade reports from its animation steps.
 */
#include "features/roads/crop_outpaint/crop/CropCanvasOverlay.h"

#include "platform/kit/base/Animation.h"

namespace ornivel {

void CropCanvasOverlay::hideGridLines()
{
    if (m_linesFade) Animation::cancel(m_linesFade);
    m_gridLinesAlpha = 0;
}

void CropCanvasOverlay::resetVisibility()
{
    hideGridLines();
    m_dialAlpha = 1;
    m_changed();
}

// Does not report the change, so the caller has to get the repaint under way.
void CropCanvasOverlay::hideForMove()
{
    m_overlayAlpha = 0;
    m_dialAlpha = 0;
}

void CropCanvasOverlay::showAfterMove()
{
    m_overlayAlpha = 1;
    m_dialAlpha = 1;
    m_changed();
}

void CropCanvasOverlay::fadeInForEditing(double duration)
{
    // Runs once: after a completed fade the alpha is 0, so later edits keep the blur invisible.
    if (!m_hasBlurLayer) {
        m_hasBlurLayer = true;
        m_blurAlpha = 1;
    }
    // Starting from the current value avoids a jump: from 0.4, halfway gives 0.7.
    const double from = m_gridLinesAlpha;
    const double blurFrom = m_blurAlpha;
    if (m_linesFade) Animation::cancel(m_linesFade);
    const Animation::Id id = Animation::run(duration, 0, AnimationCurve::EaseInOut, [this, from, blurFrom](double p) {
        m_gridLinesAlpha = from + (1 - from) * p;
        m_blurAlpha = blurFrom * (1 - p);
        m_changed();
    }, [this](bool) {
        m_linesFade = 0;
        m_blurAlpha = 0;
    }, m_context);
    // An animation already over has no finish callback left to clear its id.
    if (Animation::isRunning(id)) m_linesFade = id;
}

void CropCanvasOverlay::highlightSides(const QList<GridSide>& sides)
{
    const auto& all = GridGeometry::allSides();
    for (std::size_t i = 0; i < all.size(); ++i)
        m_outerWidths[i] = sides.contains(all[i]) ? GridGeometry::kHighlightedLineWidth : GridGeometry::kOuterLineWidth;
    m_changed();
}

void CropCanvasOverlay::setAllLinesWidth(double width)
{
    m_outerWidths.fill(width);
    m_changed();
}

} // namespace ornivel
