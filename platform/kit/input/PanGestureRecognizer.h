#pragma once

#include "platform/kit/input/GestureRecognizer.h"

#include <QList>
#include <QPair>

#include <climits>

namespace ornivel {

// A drag: begins once the fingers (within the touch limits) have moved kHysteresis from where they
// went down, then reports every movement; ends when they lift. Wheel and touchpad scrolling count
// as a two-finger pan that begins with the first step. translation() is the movement since the
// start (or since setTranslation), velocity() the recent speed in points per second.
class PanGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    static constexpr double kHysteresis = 10;
    // Velocity is measured over the movements of this last stretch of time.
    static constexpr double kVelocityWindow = 0.1;

    explicit PanGestureRecognizer(QWidget* view);

    int minimumNumberOfTouches() const { return m_min; }
    void setMinimumNumberOfTouches(int touches) { m_min = std::max(1, touches); }
    int maximumNumberOfTouches() const { return m_max; }
    void setMaximumNumberOfTouches(int touches) { m_max = std::max(1, touches); }

    QPointF translation() const { return m_current - m_origin; }
    // The translation as a vector in another widget's coordinates.
    QPointF translation(const QWidget* widget) const;
    void setTranslation(const QPointF& translation);
    QPointF velocity() const;
    // Whether the pan now running comes from a wheel or a touchpad's scrolling, not a press.
    bool isScrolling() const { return m_scrolling; }

    bool isContinuous() const override { return true; }
    bool acceptsContinuous(ContinuousInput::Kind kind) const override;

protected:
    void pointerEvent(const PointerInput& input) override;
    void continuousEvent(const ContinuousInput& input) override;
    void resetGesture() override;

private:
    void sample();
    bool inRange(int touches) const { return touches >= m_min && touches <= m_max; }

    int m_min = 1;
    int m_max = INT_MAX;
    QPointF m_start;
    QPointF m_origin;
    QPointF m_current;
    int m_touches = 0;
    bool m_scrolling = false;
    QList<QPair<double, QPointF>> m_samples;
};

} // namespace ornivel
