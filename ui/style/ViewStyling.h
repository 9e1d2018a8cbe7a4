#pragma once

#include "platform/kit/base/Color.h"
#include "platform/kit/layers/GradientLayer.h"
#include "platform/kit/layers/ShapeLayer.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

#include <memory>
#include <optional>

class QWidget;

namespace ornivel {

// Styling any view through its layers (LayerHost): the corner radius, background and shadow
// belong to the back layer, the border to the front layer, so it is drawn over the content.
// The view's sublayers are the back layer's (below the content) followed by the front layer's:
// inserting at index 0 goes below everything, adding goes on top.
class ViewStyling {
public:
    static double roundRadius(QWidget* view);
    static void setRoundRadius(QWidget* view, double radius);
    static double borderWidth(QWidget* view);
    static void setBorderWidth(QWidget* view, double width);
    // None when the layer has no border colour.
    static std::optional<Color> borderColor(QWidget* view);
    static void setBorderColor(QWidget* view, const std::optional<Color>& color);

    // The view's sublayers, bottom to top.
    static QList<std::shared_ptr<Layer>> sublayers(QWidget* view);

    // A dashed outline along the view's bounds (line width 2, round joins; no pattern draws a
    // solid line, no colour draws nothing), unless the top sublayer is already a shape layer.
    static std::shared_ptr<ShapeLayer> addDashedBorderIfNeeded(QWidget* view, const std::optional<Color>& color,
                                                               const std::optional<QList<double>>& dashPattern,
                                                               double cornerRadius);
    // The same outline, always added; the line width is 2 when none is given.
    static std::shared_ptr<ShapeLayer> addDashedBorder(QWidget* view, const std::optional<Color>& color,
                                                       const std::optional<QList<double>>& dashPattern,
                                                       std::optional<double> lineWidth, double cornerRadius);

    // A left-to-right gradient twice the view's width and height, centred on it, below everything.
    static std::shared_ptr<GradientLayer> addHorizontalGradient(QWidget* view, const QList<Color>& colors);
    // A gradient over the view's bounds from startPoint to endPoint (unit points), below everything.
    static std::shared_ptr<GradientLayer> addGradientLayer(QWidget* view, const QList<Color>& colors,
                                                           const QPointF& startPoint, const QPointF& endPoint);
    // A view on top of the view's subviews, darkening it from clear at the top to black at the
    // bottom; it follows the view's size and lets input through.
    static QWidget* addGradientOverlay(QWidget* view);

    // A shadow of the view's bounds. The view stops clipping; the shadow shows inside its bounds
    // and in any space its layer is given around them. The scale flag is kept for callers and has
    // no effect: layers are drawn at the screen's scale anyway.
    static void dropShadow(QWidget* view, const Color& color, float opacity, const QSizeF& offset, double radius,
                           bool scale = true);

private:
    static std::shared_ptr<ShapeLayer> makeBorder(QWidget* view, const std::optional<Color>& color,
                                                  const std::optional<QList<double>>& dashPattern, double lineWidth,
                                                  double cornerRadius);
};

} // namespace ornivel
