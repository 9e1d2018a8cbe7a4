#pragma once

#include "features/roads/crop_outpaint/crop/RoundDegreesView.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QPointF>
#include <QWidget>

#include <limits>

namespace ornivel {

class LongPressGestureRecognizer;
class RotatingRoundDegreesViewDelegate;

// The rotation dial: a round degree scale that a finger turns about its centre. degrees is kept
// normalised (mirror mode: -180 up to below 180; otherwise 0 up to 360) and clamped to the range;
// the scale is drawn turned by it (Qt cannot turn a child widget, so the dial paints its scale).
class RotatingRoundDegreesView : public QWidget {
    Q_OBJECT
public:
    explicit RotatingRoundDegreesView(QWidget* parent = nullptr);
    ~RotatingRoundDegreesView() override;

    // The scale's properties (the dial keeps no copy of them).
    RoundDegreesView* roundDegreesView() const { return m_scale; }
    LongPressGestureRecognizer* grLongPress() const { return m_longPress; }

    QPointF centerOffset() const { return m_centerOffset; }
    void setCenterOffset(const QPointF& offset);
    // Above 0: the scale's width and height; otherwise the dial's own size.
    double radius() const { return m_radius; }
    void setRadius(double radius);
    double rangeMin = std::numeric_limits<double>::signaling_NaN();
    double rangeMax = std::numeric_limits<double>::signaling_NaN();
    double degrees() const { return m_degrees; }
    // Normalised and clamped; the delegate hears of it only during a drag.
    void setDegrees(double degrees);

    RotatingRoundDegreesViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(RotatingRoundDegreesViewDelegate* delegate) { m_delegate.reset(delegate); }

    // The scale's square (or rectangle) and centre in the dial's coordinates.
    QRectF scaleRect() const;
    QPointF scaleCenter() const { return scaleRect().center(); }
    QPointF pointBegin() const { return m_pointBegin; }

    // The recogniser's action, and one drag step to a point.
    void handleLongPress();
    void handleDrag(const QPointF& point);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RoundDegreesView* m_scale;
    LongPressGestureRecognizer* m_longPress;
    QPointF m_centerOffset;
    double m_radius = 0;
    double m_degrees = 0;
    QPointF m_pointBegin;
    WeakDelegate<RotatingRoundDegreesViewDelegate> m_delegate;
};

} // namespace ornivel
