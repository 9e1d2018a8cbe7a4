#pragma once

#include "platform/kit/layers/LayerView.h"

#include <QList>

namespace ornivel {
class ShapeLayer;

// An endless arc spinner: a stroked circle whose visible length and turn run through eight poses
// in a 2.6 s cycle, restarted whenever the view moves to another window.
class SpinnerView : public LayerView {
    Q_OBJECT
public:
    static constexpr double kLineWidth = 3;
    static constexpr double kCycleDuration = 2.6;

    struct Pose {
        double secondsSincePrevious;
        double startTurns;
        double length;
    };
    static const QList<Pose>& poses();

    // The cycle's key frames: key times (fractions of the cycle), rotations (radians) and
    // stroke ends, with the first pose repeated at the end.
    struct KeyFrames {
        QList<double> keyTimes;
        QList<double> rotations;
        QList<double> strokeEnds;
    };
    static KeyFrames keyFrames();

    explicit SpinnerView(QWidget* parent = nullptr);

    ShapeLayer& shapeLayer() const;

    virtual void updatePath();
    virtual void startAnimating();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyStyle();

    std::shared_ptr<ShapeLayer> m_shape;
    const QWidget* m_window = nullptr;
};

} // namespace ornivel
