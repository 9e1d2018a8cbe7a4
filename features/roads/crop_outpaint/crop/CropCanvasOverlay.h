#pragma once

#include "features/roads/crop_outpaint/geometry/GridGeometry.h"

#include <QList>
#include <QtGlobal>

#include <array>
#include <functional>
#include <utility>

class QObject;

namespace ornivel {

// What the crop canvas lays over the picture, as its painter reads it: the grid's thirds (faded
// in while the user edits), the dimming and the dial (hidden while a turn or a reset moves), the
// blurred backdrop (made by the first edit, faded out by every edit) and the widths of the grid's
// outer lines (a dragged side, or every side of a locked ratio, highlighted).
class CropCanvasOverlay {
public:
    // context: what the fade lives with; changed: something the painter shows changed.
    CropCanvasOverlay(QObject* context, std::function<void()> changed) : m_context(context), m_changed(std::move(changed)) {}

    double gridLinesAlpha() const { return m_gridLinesAlpha; }
    double overlayAlpha() const { return m_overlayAlpha; }
    double dialAlpha() const { return m_dialAlpha; }
    bool hasBlurLayer() const { return m_hasBlurLayer; }
    double blurAlpha() const { return m_blurAlpha; }
    const std::array<double, 4>& outerLineWidths() const { return m_outerWidths; }

    void hideGridLines();
    // The grid lines hidden, the dial shown.
    void resetVisibility();
    // The dimming and the dial go while the picture moves, and come back after.
    void hideForMove();
    void showAfterMove();
    // An edit begins: the thirds fade in over the duration, the blurred backdrop out.
    void fadeInForEditing(double duration);
    void highlightSides(const QList<GridSide>& sides);
    void setAllLinesWidth(double width);

private:
    QObject* m_context;
    std::function<void()> m_changed;
    double m_gridLinesAlpha = 0;
    double m_overlayAlpha = 1;
    double m_dialAlpha = 1;
    double m_blurAlpha = 1;
    bool m_hasBlurLayer = false;
    std::array<double, 4> m_outerWidths{1, 1, 1, 1};
    quint64 m_linesFade = 0;
};

} // namespace ornivel
