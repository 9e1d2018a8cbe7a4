/*
 * Glides the crop canvas between two poses: it makes the change first, reads the pose that leaves,
 * puts the old pose back and interpolates from one to the other. Grid, zoom and offset are written
 * into the canvas itself at each step, while the turn goes through m_shownAngle, which the end
 * step clears. Each run finishes the glide before it, so it starts from a settled pose.
 */
#include "features/roads/crop_outpaint/crop/CropPoseGlide.h"

#include "features/roads/crop_outpaint/crop/CropCanvasModel.h"
#include "platform/kit/base/Animation.h"
#include "platform/kit/views/ScrollModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ornivel {

CropPoseGlide::Pose CropPoseGlide::pose() const
{
    return {m_canvas.m_grid, m_canvas.m_scroll.zoomScale(), m_canvas.m_scroll.contentOffset(), m_canvas.shownAngle()};
}

void CropPoseGlide::apply(const Pose& pose)
{
    m_shownAngle = pose.angle;
    m_canvas.m_scroll.setZoomScale(pose.zoom);
    m_canvas.m_scroll.setContentOffset(pose.offset);
    m_canvas.setGrid(pose.grid);
}

void CropPoseGlide::finish()
{
    if (m_animation) Animation::finish(m_animation);
}

void CropPoseGlide::run(double duration, const std::function<void()>& change, const std::function<void()>& done,
                        std::optional<double> fromAngle)
{
    // A change still moving ends where it was going first.
    finish();
    if (!Animation::areEnabled()) {
        change();
        if (done) done();
        return;
    }
    ScrollModel& scroll = m_canvas.m_scroll;
    Pose from = pose();
    if (fromAngle) from.angle = *fromAngle;
    change();
    const Pose to = pose();
    const QMarginsF inset = scroll.contentInset();
    const double minimum = scroll.minimumZoomScale();
    // The remainder picks the shorter way round: from 350 to 10 degrees (in radians here) it turns
    // by +20, not -340.
    const double turn = std::remainder(to.angle - from.angle, 2 * std::numbers::pi);
    // The old zoom may lie below the new minimum, so the floor drops for the glide and the end
    // step restores it.
    scroll.setMinimumZoomScale(std::min({minimum, from.zoom, to.zoom}));
    apply(from);
    const auto step = [this, from, to, turn](double p) {
        const auto mix = [p](double a, double b) { return a + (b - a) * p; };
        const QRectF grid(mix(from.grid.x(), to.grid.x()), mix(from.grid.y(), to.grid.y()), mix(from.grid.width(), to.grid.width()),
                          mix(from.grid.height(), to.grid.height()));
        apply({grid, mix(from.zoom, to.zoom), QPointF(mix(from.offset.x(), to.offset.x()), mix(from.offset.y(), to.offset.y())),
               from.angle + turn * p});
    };
    const auto end = [this, to, inset, minimum, done](bool) {
        ScrollModel& scroll = m_canvas.m_scroll;
        // Cleared before done runs, so a new glide started from done finds none to finish.
        m_animation = 0;
        apply(to);
        m_shownAngle.reset();
        scroll.setMinimumZoomScale(minimum);
        scroll.setContentInset(inset);
        scroll.setContentOffset(to.offset);
        m_canvas.emitChanged();
        if (done) done();
    };
    const Animation::Id id = Animation::run(duration, 0, AnimationCurve::EaseInOut, step, end, &m_canvas);
    // If the end step has already run inside the call, storing the id would leave a stale one.
    if (Animation::isRunning(id)) m_animation = id;
}

} // namespace ornivel
