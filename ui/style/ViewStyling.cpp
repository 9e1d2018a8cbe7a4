/*
 * Styles a view by setting properties on the back and front layers its LayerHost provides, and by
 * adding sublayers to them. Gradients go into the back layer at index 0, so the latest one lies
 * lowest, while outlines are appended to the front layer. New sublayers take their frame from the
 * view's size at the time of the call. Only addGradientLayer and addGradientOverlay attach a
 * LayerFollower that keeps the frame up to date; the other outlines, gradients and shadow paths
 * keep the size they were made with.
 */
#include "ui/style/ViewStyling.h"

#include "platform/kit/base/CornerRadii.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/layers/LayerView.h"
#include "ui/style/ViewLayout.h"

#include <QEvent>
#include <QWidget>

namespace ornivel {

namespace {
// Layers that fill the view keep its size; the host resizes only its own two layers.
class LayerFollower : public QObject {
public:
    // The view owns the follower, while the layer is held weakly so that watching it does not keep
    // it alive. The frame function turns the view's new size into the layer's frame.
    LayerFollower(QWidget* view, std::weak_ptr<Layer> layer, std::function<QRectF(const QSizeF&)> frame)
        : QObject(view), m_layer(std::move(layer)), m_frame(std::move(frame))
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            // Once the layer is gone the follower has no work left. It uses deleteLater because it
            // is still running inside its own event filter.
            if (auto layer = m_layer.lock()) layer->setFrame(m_frame(QSizeF(static_cast<QWidget*>(watched)->size())));
            else deleteLater();
        }
        return false;
    }

private:
    std::weak_ptr<Layer> m_layer;
    std::function<QRectF(const QSizeF&)> m_frame;
};
} // namespace

double ViewStyling::roundRadius(QWidget* view)
{
    // Only the top left corner is read, which stands for all four after setRoundRadius; corners
    // set separately on the layer would not show here.
    return LayerHost::of(view).backLayer().cornerRadii().topLeft;
}

void ViewStyling::setRoundRadius(QWidget* view, double radius)
{
    LayerHost& host = LayerHost::of(view);
    // Both layers get the radius, so that the background and the border drawn over it follow the
    // same curve.
    host.backLayer().setCornerRadius(radius);
    host.frontLayer().setCornerRadius(radius);
}

double ViewStyling::borderWidth(QWidget* view)
{
    return LayerHost::of(view).frontLayer().borderWidth();
}

void ViewStyling::setBorderWidth(QWidget* view, double width)
{
    LayerHost::of(view).frontLayer().setBorderWidth(width);
}

std::optional<Color> ViewStyling::borderColor(QWidget* view)
{
    const Color color = LayerHost::of(view).frontLayer().borderColor();
    // An invalid colour stands for "no border colour" and is reported as an empty optional.
    if (!color.isValid()) return std::nullopt;
    return color;
}

void ViewStyling::setBorderColor(QWidget* view, const std::optional<Color>& color)
{
    LayerHost::of(view).frontLayer().setBorderColor(color.value_or(Color()));
}

QList<std::shared_ptr<Layer>> ViewStyling::sublayers(QWidget* view)
{
    LayerHost& host = LayerHost::of(view);
    // Back layer first, so last() is the topmost sublayer. addDashedBorderIfNeeded relies on this
    // order.
    return host.backLayer().sublayers() + host.frontLayer().sublayers();
}

std::shared_ptr<ShapeLayer> ViewStyling::makeBorder(QWidget* view, const std::optional<Color>& color,
                                                    const std::optional<QList<double>>& dashPattern, double lineWidth,
                                                    double cornerRadius)
{
    auto border = std::make_shared<ShapeLayer>();
    const QRectF bounds(QPointF(0, 0), QSizeF(view->size()));
    border->setFrame(bounds);
    // A fully transparent fill leaves the view's content visible inside the outline.
    border->setFillColor(Color(QColor(0, 0, 0, 0)));
    border->setStrokeColor(color.value_or(Color()));
    border->setLineWidth(lineWidth);
    border->setLineJoin(ShapeLayer::LineJoin::Round);
    border->setLineDashPattern(dashPattern.value_or(QList<double>()));
    // The path is built once from the present bounds, so the outline does not follow later
    // resizes.
    border->setPath(CornerRadii::uniform(cornerRadius).path(bounds));
    LayerHost::of(view).frontLayer().addSublayer(border);
    return border;
}

std::shared_ptr<ShapeLayer> ViewStyling::addDashedBorderIfNeeded(QWidget* view, const std::optional<Color>& color,
                                                                 const std::optional<QList<double>>& dashPattern,
                                                                 double cornerRadius)
{
    const auto layers = sublayers(view);
    if (!layers.isEmpty()) {
        // Only the topmost sublayer is tested, and its type is all that counts: an existing shape
        // layer is returned unchanged and the colour, pattern and radius passed in are ignored. If
        // another kind of layer has since been put on top, a new outline is added.
        if (auto existing = std::dynamic_pointer_cast<ShapeLayer>(layers.last())) return existing;
    }
    return makeBorder(view, color, dashPattern, 2, cornerRadius);
}

std::shared_ptr<ShapeLayer> ViewStyling::addDashedBorder(QWidget* view, const std::optional<Color>& color,
                                                         const std::optional<QList<double>>& dashPattern,
                                                         std::optional<double> lineWidth, double cornerRadius)
{
    return makeBorder(view, color, dashPattern, lineWidth.value_or(2), cornerRadius);
}

std::shared_ptr<GradientLayer> ViewStyling::addHorizontalGradient(QWidget* view, const QList<Color>& colors)
{
    auto gradient = std::make_shared<GradientLayer>();
    gradient->setColors(colors);
    gradient->setStartPoint(QPointF(0, 0.5));
    gradient->setEndPoint(QPointF(1, 0.5));
    gradient->setLocations({0, 1});
    // For a view of 100 x 40 this gives a frame of 200 x 80 at (-50, -20). The view covers the
    // middle half, so it shows the gradient from a quarter to three quarters of its way, not the
    // pure end colours.
    const auto grown = [](const QSizeF& size) {
        return QRectF(-size.width() / 2, -size.height() / 2, size.width() * 2, size.height() * 2);
    };
    gradient->setFrame(grown(QSizeF(view->size())));
    LayerHost::of(view).backLayer().insertSublayer(gradient, 0);
    return gradient;
}

std::shared_ptr<GradientLayer> ViewStyling::addGradientLayer(QWidget* view, const QList<Color>& colors,
                                                             const QPointF& startPoint, const QPointF& endPoint)
{
    auto gradient = std::make_shared<GradientLayer>();
    gradient->setColors(colors);
    gradient->setStartPoint(startPoint);
    gradient->setEndPoint(endPoint);
    gradient->setFrame(QRectF(QPointF(0, 0), QSizeF(view->size())));
    Layer& back = LayerHost::of(view).backLayer();
    back.setContentsGravity(ContentMode::ScaleAspectFill);
    gradient->setContentsGravity(ContentMode::ScaleAspectFill);
    // Index 0 puts the gradient beneath the sublayers already in the back layer.
    back.insertSublayer(gradient, 0);
    // The gradient keeps covering the view as it resizes, as laying it out again would do.
    new LayerFollower(view, gradient, [](const QSizeF& size) { return QRectF(QPointF(0, 0), size); });
    view->update();
    return gradient;
}

QWidget* ViewStyling::addGradientOverlay(QWidget* view)
{
    auto* overlay = new LayerView(view);
    overlay->setObjectName(QStringLiteral("gradientOverlay"));
    // Without this the overlay, which covers the whole view, would take the mouse events meant for
    // the widgets below it.
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto gradient = std::make_shared<GradientLayer>();
    gradient->setColors({Color(QColor(0, 0, 0, 0)), Color(Qt::black)});
    gradient->setLocations({0, 1});
    gradient->setFrame(QRectF(QPointF(0, 0), QSizeF(view->size())));
    overlay->layer().insertSublayer(gradient, 0);
    // Follows the overlay, not the view: the pins below resize the overlay with the view, and that
    // resize then updates the gradient's frame.
    new LayerFollower(overlay, gradient, [](const QSizeF& size) { return QRectF(QPointF(0, 0), size); });
    overlay->setGeometry(view->rect());
    pinToSuperview(overlay);
    overlay->show();
    // Raises it above the subviews present now; ones added later are stacked over it.
    overlay->raise();
    return overlay;
}

void ViewStyling::dropShadow(QWidget* view, const Color& color, float opacity, const QSizeF& offset, double radius,
                             bool scale)
{
    Q_UNUSED(scale);
    Layer& layer = LayerHost::of(view).backLayer();
    // A layer clipped to its bounds would cut off the part of the shadow that falls outside them.
    layer.setMasksToBounds(false);
    layer.setShadowColor(color);
    layer.setShadowOpacity(opacity);
    // The size is used as a shift, its width along x and its height along y.
    layer.setShadowOffset(QPointF(offset.width(), offset.height()));
    layer.setShadowRadius(radius);
    QPainterPath path;
    // The path is a plain rectangle of the present size and takes no account of rounded corners.
    // After a resize the shadow keeps this shape until dropShadow is called again.
    path.addRect(QRectF(QPointF(0, 0), QSizeF(view->size())));
    layer.setShadowPath(path);
}

} // namespace ornivel
