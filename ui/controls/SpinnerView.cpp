/*
 * Turns a small table of poses into two endless keyframe animations on one circle, one for the
 * visible length of the stroke and one for its rotation. keyFrames() converts the table to
 * fractions of the cycle and radians, and startAnimating() hands both lists to the shape layer
 * with shared key times, which keeps them in step. The circle itself is rebuilt from the view's
 * size on each resize.
 */
#include "ui/controls/SpinnerView.h"

#include "platform/kit/layers/LayerAnimation.h"
#include "platform/kit/layers/ShapeLayer.h"
#include "ui/style/UIColor.h"

#include <QEvent>

#include <numbers>

namespace ornivel {

const QList<SpinnerView::Pose>& SpinnerView::poses()
{
    // The delays add up to the cycle: 3 * 0.6 + 4 * 0.2 = 2.6 s. The last pose has the first one's
    // length and stands three whole turns on, so it looks the same; a changed table must keep both
    // properties for a smooth loop.
    static const QList<Pose> table = {
        {0.0, 0.0, 0.7},   {0.6, 0.5, 0.5},   {0.6, 1.0, 0.3},   {0.6, 1.5, 0.1},
        {0.2, 1.875, 0.1}, {0.2, 2.25, 0.3},  {0.2, 2.625, 0.5}, {0.2, 3.0, 0.7},
    };
    return table;
}

SpinnerView::KeyFrames SpinnerView::keyFrames()
{
    KeyFrames frames;
    double elapsed = 0;
    for (const Pose& pose : poses()) {
        elapsed += pose.secondsSincePrevious;
        // The second pose, for example, comes at 0.6 / 2.6, about 0.23 of the cycle, and its half
        // turn becomes pi.
        frames.keyTimes << elapsed / kCycleDuration;
        frames.rotations << pose.startTurns * 2 * std::numbers::pi;
        frames.strokeEnds << pose.length;
    }
    // The closing key shares the time of the eighth pose, so the rotation jumps from three turns
    // back to zero in no time, which can't be seen.
    frames.keyTimes << frames.keyTimes.last();
    frames.rotations << frames.rotations.first();
    frames.strokeEnds << frames.strokeEnds.first();
    return frames;
}

SpinnerView::SpinnerView(QWidget* parent) : LayerView(parent), m_shape(std::make_shared<ShapeLayer>())
{
    setLayer(m_shape);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    applyStyle();
    updatePath();
    m_window = window();
    startAnimating();
}

ShapeLayer& SpinnerView::shapeLayer() const
{
    return *m_shape;
}

void SpinnerView::applyStyle()
{
    m_shape->setFillColor(Color());
    m_shape->setStrokeColor(UIColor::onSurfaceHighest().value_or(Color()));
    m_shape->setLineWidth(kLineWidth);
}

void SpinnerView::updatePath()
{
    // A stroke is centred on its path, so half of the 3 wide line, 1.5, is kept free on each side
    // to stay within the view.
    const double inset = m_shape->lineWidth() / 2.0;
    QPainterPath oval;
    oval.addEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    m_shape->setPath(oval);
}

void SpinnerView::startAnimating()
{
    const KeyFrames frames = keyFrames();
    auto animation = [&frames](LayerProperty property, const QList<double>& values) {
        QList<LayerValue> layerValues;
        for (double v : values) layerValues << LayerValue(v);
        LayerAnimation a = LayerAnimation::keyframes(property, layerValues, frames.keyTimes, kCycleDuration);
        a.curve = AnimationCurve::Linear;
        a.repeatCount = LayerAnimation::kRepeatForever;
        return a;
    };
    m_shape->addAnimation(animation(LayerProperty::StrokeEnd, frames.strokeEnds), QStringLiteral("strokeEnd"));
    m_shape->addAnimation(animation(LayerProperty::Rotation, frames.rotations), QStringLiteral("transform.rotation"));
}

void SpinnerView::resizeEvent(QResizeEvent* event)
{
    LayerView::resizeEvent(event);
    // The style comes before the path, which reads the line width from the layer.
    applyStyle();
    updatePath();
}

// Moving into another window (or out of one) restarts the cycle from its first pose.
bool SpinnerView::event(QEvent* event)
{
    const bool handled = LayerView::event(event);
    // A change of parent within the same window leaves the cycle running. The stored window
    // pointer is compared here, not followed, so it may outlive its window.
    if (event->type() == QEvent::ParentChange && window() != m_window) {
        m_window = window();
        startAnimating();
    }
    return handled;
}

} // namespace ornivel
