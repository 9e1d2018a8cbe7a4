#pragma once

#include <QPointF>
#include <QRectF>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace ornivel {

class CropCanvasModel;

// How the crop canvas shows a change: the change is made at once, so every number is the one it
// leaves; the painter then glides from the old pose (grid, zoom, offset and turn) to the new one.
class CropPoseGlide {
public:
    explicit CropPoseGlide(CropCanvasModel& canvas) : m_canvas(canvas) {}

    // The turn the painter shows while a glide runs.
    std::optional<double> shownAngle() const { return m_shownAngle; }
    // Makes the change at once and glides the painted pose there over the duration.
    // fromAngle: the turn shown before the change, when the change has already moved it.
    void run(double duration, const std::function<void()>& change, const std::function<void()>& done,
             std::optional<double> fromAngle);
    // A change still moving ends where it was going.
    void finish();

private:
    struct Pose {
        QRectF grid;
        double zoom = 1;
        QPointF offset;
        double angle = 0;
    };
    Pose pose() const;
    void apply(const Pose& pose);

    CropCanvasModel& m_canvas;
    std::optional<double> m_shownAngle;
    quint64 m_animation = 0;
};

} // namespace ornivel
