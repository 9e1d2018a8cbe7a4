/*
 * Keeps the offset and zoom of a scrolling view and moves them by direct calls, gestures or
 * animations. Offset changes go through applyOffset and zoom changes through setZoomValue, which
 * notify by signal first and delegate second. One animation id, m_animation, covers scrolling,
 * deceleration and zooming, so new motion first calls stopMotion. Gestures run as begin, any
 * number of steps, then end; steps and ends without a begin are ignored.
 */
#include "platform/kit/views/ScrollModel.h"

#include <algorithm>
#include <cmath>

namespace ornivel {

namespace {

// Past an edge the content follows the finger at half speed: with an end at 600, a raw offset of
// 640 shows as 620.
constexpr double kRubberBandFactor = 0.5;

// Lets endDragging treat a target within a hundredth of a point as already reached, so no
// deceleration is started for it.
bool fuzzyEqual(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01;
}

double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

} // namespace

ScrollModel::ScrollModel(QObject* parent) : QObject(parent) {}

// A running animation has this model as its context, so it ends with the model.
ScrollModel::~ScrollModel() = default;

void ScrollModel::setBoundsSize(const QSizeF& size)
{
    if (size == m_bounds) return;
    // Taken before the size changes, because keepOffsetWithinEnd needs the old end to tell an
    // offset at rest from one placed beyond it.
    const QPointF before = maximumContentOffset();
    m_bounds = size;
    emit geometryChanged();
    keepOffsetWithinEnd(before);
}

void ScrollModel::setContentSize(const QSizeF& size)
{
    if (size == m_contentSize) return;
    const QPointF before = maximumContentOffset();
    m_contentSize = size;
    emit geometryChanged();
    if (!m_zoomingStep) keepOffsetWithinEnd(before);
}

void ScrollModel::keepOffsetWithinEnd(const QPointF& previousMaximum)
{
    // Content that shrank (or a view that grew) under an offset at rest would leave it past the
    // end, where no drag or wheel starts from: it comes back to the new end. An offset already
    // beyond the old end was set so on purpose, and a drag or a zoom under way settles itself.
    if (m_dragging || m_zooming || m_animation) return;
    const QPointF high = maximumContentOffset();
    QPointF offset = m_offset;
    // Each axis is judged alone. If the end moves from 600 to 400, an offset of 600 comes back to
    // 400, while one of 650, already past the old end, stays.
    if (m_offset.x() <= previousMaximum.x() && m_offset.x() > high.x()) offset.setX(high.x());
    if (m_offset.y() <= previousMaximum.y() && m_offset.y() > high.y()) offset.setY(high.y());
    applyOffset(offset);
}

void ScrollModel::setContentInset(const QMarginsF& inset)
{
    if (inset == m_inset) return;
    m_inset = inset;
    emit geometryChanged();
}

void ScrollModel::setDecelerationRate(double rate)
{
    // The rate must stay below 1 because projectedOffset divides by 1 - rate. An unusable value
    // leaves the present rate in force.
    if (std::isfinite(rate) && rate > 0 && rate < 1) m_rate = rate;
}

QPointF ScrollModel::minimumContentOffset() const
{
    return QPointF(-m_inset.left(), -m_inset.top());
}

QPointF ScrollModel::maximumContentOffset() const
{
    const QPointF low = minimumContentOffset();
    // Content smaller than the view would give an end before the start. Taking the larger value
    // collapses the range to one point, so the std::clamp calls always get low <= high.
    return QPointF(std::max(low.x(), m_contentSize.width() + m_inset.right() - m_bounds.width()),
                   std::max(low.y(), m_contentSize.height() + m_inset.bottom() - m_bounds.height()));
}

QPointF ScrollModel::clamped(const QPointF& offset) const
{
    const QPointF low = minimumContentOffset();
    const QPointF high = maximumContentOffset();
    return QPointF(std::clamp(offset.x(), low.x(), high.x()), std::clamp(offset.y(), low.y(), high.y()));
}

bool ScrollModel::canScrollHorizontally() const
{
    // With the bounce flag set, an axis whose content fits can still be dragged, and it springs
    // back on release.
    return m_bounceH || maximumContentOffset().x() > minimumContentOffset().x();
}

bool ScrollModel::canScrollVertically() const
{
    return m_bounceV || maximumContentOffset().y() > minimumContentOffset().y();
}

// The new value is stored before anyone is told, so listeners read the current offset. An
// unchanged offset notifies nobody.
void ScrollModel::applyOffset(const QPointF& offset)
{
    if (offset == m_offset) return;
    m_offset = offset;
    emit offsetChanged();
    if (auto* d = m_delegate.get()) d->scrollViewDidScroll(*this);
}

void ScrollModel::setContentOffset(const QPointF& offset, bool animated)
{
    stopMotion();
    // A NaN or infinite coordinate keeps the present offset on its axis.
    const QPointF target(finiteOr(offset.x(), m_offset.x()), finiteOr(offset.y(), m_offset.y()));
    if (!animated) {
        applyOffset(target);
        return;
    }
    animateOffset(target, kAnimationDuration, AnimationCurve::EaseInOut, [this](bool finished) {
        if (!finished) return;
        if (auto* d = m_delegate.get()) d->scrollViewDidEndScrollingAnimation(*this);
    });
}

// Interpolates from the offset at the time of the call. m_animation is cleared before done runs,
// so done finds the model no longer in motion.
void ScrollModel::animateOffset(const QPointF& target, double duration, AnimationCurve curve, std::function<void(bool)> done)
{
    const QPointF from = m_offset;
    track(Animation::run(
        duration, 0, curve, [this, from, target](double p) { applyOffset(from + (target - from) * p); },
        [this, done = std::move(done)](bool finished) {
            m_animation = 0;
            if (done) done(finished);
        },
        this));
    // Remembering the id lets restingOffset tell this animation from a zoom, for which
    // m_offsetTarget says nothing.
    m_offsetAnimation = m_animation;
    m_offsetTarget = target;
}

// A leftover nonzero id would make keepOffsetWithinEnd return early although nothing moves.
void ScrollModel::track(Animation::Id id)
{
    // An animation that finished inside Animation::run (animations off) is not running any more.
    m_animation = Animation::isRunning(id) ? id : 0;
}

void ScrollModel::stopMotion()
{
    if (!m_animation) return;
    // The fields are cleared before the cancel, so code that runs during it sees a model already
    // at rest.
    const Animation::Id id = m_animation;
    m_animation = 0;
    m_decelerating = false;
    Animation::cancel(id);
}

// --- zoom -------------------------------------------------------------------------------------

void ScrollModel::setZoomingContentSize(const QSizeF& size)
{
    m_zoomingSize = size;
    // An empty size turns zooming off but leaves the last content size as it was.
    if (!size.isEmpty()) setContentSize(size * m_zoom);
}

void ScrollModel::setMinimumZoomScale(double scale)
{
    if (!std::isfinite(scale) || scale < 0) return;
    m_minZoom = scale;
    // The other limit is pushed along so that minimum <= maximum always holds, as std::clamp
    // requires: with limits 1 and 1, a minimum of 2 gives 2 and 2. The current zoom is not changed
    // here.
    if (m_maxZoom < m_minZoom) m_maxZoom = m_minZoom;
}

void ScrollModel::setMaximumZoomScale(double scale)
{
    if (!std::isfinite(scale) || scale < 0) return;
    m_maxZoom = scale;
    if (m_minZoom > m_maxZoom) m_minZoom = m_maxZoom;
}

// Keeps the content point under the anchor in place. With offset 100, anchor 200 and zoom 1, that
// point is 300; at zoom 2 the offset becomes 300 x 2 - 200 = 400. The result is not clamped, which
// is left to the callers. Scales of zero or less are refused because m_zoom is a divisor.
void ScrollModel::applyZoom(double scale, const QPointF& anchor)
{
    if (m_zoomingSize.isEmpty() || !std::isfinite(scale) || scale <= 0) return;
    const QPointF contentPoint = (anchor + m_offset) / m_zoom;
    setZoomValue(scale);
    applyOffset(contentPoint * m_zoom - anchor);
}

// Sets the zoom and the content size that follows from it, but not the offset. Callers must place
// the offset straight afterwards; until then listeners to zoomChanged see the new zoom with the
// old offset.
void ScrollModel::setZoomValue(double scale)
{
    m_zoom = scale;
    // A zoom places the offset itself, about its anchor.
    m_zoomingStep = true;
    setContentSize(m_zoomingSize * m_zoom);
    m_zoomingStep = false;
    emit zoomChanged();
    if (auto* d = m_delegate.get()) d->scrollViewDidZoom(*this);
}

// Clamps to the range the content will have at the given scale, so the end of a zoom can be worked
// out before the zoom begins.
QPointF ScrollModel::clampedAtZoom(const QPointF& offset, double scale) const
{
    const QPointF low = minimumContentOffset();
    const QSizeF content = m_zoomingSize * scale;
    const QPointF high(std::max(low.x(), content.width() + m_inset.right() - m_bounds.width()),
                       std::max(low.y(), content.height() + m_inset.bottom() - m_bounds.height()));
    return QPointF(std::clamp(offset.x(), low.x(), high.x()), std::clamp(offset.y(), low.y(), high.y()));
}

void ScrollModel::setZoomScale(double scale, bool animated)
{
    if (m_zoomingSize.isEmpty() || !std::isfinite(scale)) return;
    stopMotion();
    const double target = std::clamp(scale, m_minZoom, m_maxZoom);
    const QPointF anchor(m_bounds.width() / 2, m_bounds.height() / 2);
    if (!animated) {
        applyZoom(target, anchor);
        // Zooming out about the middle can leave the range. With content 400 wide unzoomed in a
        // view of 400, going from zoom 2 at offset 0 to zoom 1 gives -100, which is brought back
        // to 0.
        applyOffset(clamped(m_offset));
        return;
    }
    const double from = m_zoom;
    track(Animation::run(
        kAnimationDuration, 0, AnimationCurve::EaseInOut,
        [this, from, target, anchor](double p) { applyZoom(from + (target - from) * p, anchor); },
        [this](bool finished) {
            m_animation = 0;
            // A cancelled zoom stays where it stopped, unclamped, and the delegate is not told
            // that it ended.
            if (!finished) return;
            applyOffset(clamped(m_offset));
            if (auto* d = m_delegate.get()) d->scrollViewDidEndScrollingAnimation(*this);
        },
        this));
}

void ScrollModel::zoomToRect(const QRectF& contentRect, bool animated)
{
    if (m_zoomingSize.isEmpty() || contentRect.isEmpty() || m_bounds.isEmpty()) return;
    // The smaller ratio lets the whole rectangle fit. A 100 x 50 rectangle in a 400 x 300 view has
    // ratios 4 and 6, so the scale is 4 if the limits allow it.
    const double scale = std::clamp(std::min(m_bounds.width() / contentRect.width(), m_bounds.height() / contentRect.height()),
                                    m_minZoom, m_maxZoom);
    const QPointF centre = contentRect.center() * scale;
    const QPointF offset = clampedAtZoom(centre - QPointF(m_bounds.width() / 2, m_bounds.height() / 2), scale);
    if (!animated) {
        stopMotion();
        applyZoom(scale, QPointF(0, 0));
        applyOffset(offset);
        return;
    }
    stopMotion();
    const double fromZoom = m_zoom;
    const QPointF fromOffset = m_offset;
    track(Animation::run(
        kAnimationDuration, 0, AnimationCurve::EaseInOut,
        [this, fromZoom, scale, fromOffset, offset](double p) {
            applyZoom(fromZoom + (scale - fromZoom) * p, QPointF(0, 0));
            // Replaces the offset applyZoom has just set, so the view moves in a straight line
            // from the old offset to the new one.
            applyOffset(fromOffset + (offset - fromOffset) * p);
        },
        [this](bool finished) {
            m_animation = 0;
            if (!finished) return;
            applyOffset(clamped(m_offset));
            if (auto* d = m_delegate.get()) d->scrollViewDidEndScrollingAnimation(*this);
        },
        this));
}

QTransform ScrollModel::contentTransform() const
{
    // The same mapping as mapToView in matrix form; the two must change together.
    return QTransform(m_zoom, 0, 0, m_zoom, -m_offset.x(), -m_offset.y());
}

QPointF ScrollModel::mapToView(const QPointF& contentPoint) const
{
    return contentPoint * m_zoom - m_offset;
}

QPointF ScrollModel::mapFromView(const QPointF& viewPoint) const
{
    return (viewPoint + m_offset) / m_zoom;
}

// --- dragging ---------------------------------------------------------------------------------

QPointF ScrollModel::projectedOffset(const QPointF& offset, const QPointF& contentVelocity, double rate)
{
    // At 1000 points per second, a rate of 0.998 carries the content 499 points further and 0.99
    // carries it 99.
    return offset + contentVelocity / 1000.0 * rate / (1.0 - rate);
}

double ScrollModel::rubberBand(double raw, double low, double high, bool scrollable) const
{
    if (!scrollable) return std::clamp(raw, low, std::max(low, high));
    if (!m_bounces) return std::clamp(raw, low, high);
    if (raw < low) return low + (raw - low) * kRubberBandFactor;
    if (raw > high) return high + (raw - high) * kRubberBandFactor;
    return raw;
}

// Catches content that is still moving. m_rawOffset then follows the finger without resistance,
// and m_dragStart is kept for pageTarget.
void ScrollModel::beginDragging()
{
    if (!m_scrollEnabled) return;
    stopMotion();
    m_dragging = true;
    m_rawOffset = m_offset;
    m_dragStart = m_offset;
    if (auto* d = m_delegate.get()) d->scrollViewWillBeginDragging(*this);
}

void ScrollModel::dragBy(const QPointF& translation)
{
    if (!m_dragging) return;
    const QPointF low = minimumContentOffset();
    const QPointF high = maximumContentOffset();
    const bool h = canScrollHorizontally();
    const bool v = canScrollVertically();
    // Translations add up in the raw offset and the resistance is worked out afresh from the sum,
    // so it does not compound from step to step. An axis that cannot scroll keeps its offset.
    if (h) m_rawOffset.rx() -= translation.x();
    if (v) m_rawOffset.ry() -= translation.y();
    const QPointF next(h ? rubberBand(m_rawOffset.x(), low.x(), high.x(), true) : m_offset.x(),
                       v ? rubberBand(m_rawOffset.y(), low.y(), high.y(), true) : m_offset.y());
    applyOffset(next);
}

// Works in content velocity, where positive raises the offset. With pages of 400 and a drag begun
// at 400, a slow release at 590 rounds back to 400 and one at 650 goes on to 800. A flick counts
// from the starting page, however far the finger went.
QPointF ScrollModel::pageTarget(const QPointF& velocity) const
{
    const QPointF low = minimumContentOffset();
    const QPointF high = maximumContentOffset();
    auto axis = [](double offset, double start, double v, double page, double lo, double hi) {
        // A view without size has no pages, and the divisions below need a page above zero.
        if (page <= 0) return std::clamp(offset, lo, hi);
        const double startPage = std::round((start - lo) / page);
        double target = std::round((offset - lo) / page);
        // A flick moves one page from where the drag began, in the flick's direction.
        if (v > kFlingVelocity) target = startPage + 1;
        else if (v < -kFlingVelocity) target = startPage - 1;
        return std::clamp(lo + target * page, lo, hi);
    };
    return QPointF(axis(m_offset.x(), m_dragStart.x(), velocity.x(), m_bounds.width(), low.x(), high.x()),
                   axis(m_offset.y(), m_dragStart.y(), velocity.y(), m_bounds.height(), low.y(), high.y()));
}

void ScrollModel::endDragging(const QPointF& velocity)
{
    if (!m_dragging) return;
    m_dragging = false;
    // The finger's velocity is negated to give the offset's. A locked axis counts as still, so it
    // can neither start a fling nor be carried by one.
    const QPointF contentVelocity(canScrollHorizontally() ? -finiteOr(velocity.x(), 0) : 0,
                                  canScrollVertically() ? -finiteOr(velocity.y(), 0) : 0);
    QPointF target;
    // An offset past an edge goes straight back to it, whatever the velocity; paging and the
    // target adjuster are passed over.
    if (!isWithinBounds()) {
        target = clamped(m_offset);
    } else if (m_paging) {
        target = pageTarget(contentVelocity);
    } else {
        const bool fling = std::abs(contentVelocity.x()) > kFlingVelocity || std::abs(contentVelocity.y()) > kFlingVelocity;
        target = clamped(fling ? projectedOffset(m_offset, contentVelocity, m_rate) : m_offset);
        if (m_targetAdjuster) target = clamped(m_targetAdjuster(target, -contentVelocity));
    }
    if (auto* d = m_delegate.get()) {
        d->scrollViewWillEndDragging(*this, -contentVelocity, target);
        // Clamped again so that a target moved by the delegate still lies within the range.
        target = clamped(target);
    }
    const bool decelerate = !fuzzyEqual(target, m_offset);
    if (auto* d = m_delegate.get()) d->scrollViewDidEndDragging(*this, decelerate);
    if (!decelerate) {
        applyOffset(target);
        return;
    }
    m_decelerating = true;
    if (auto* d = m_delegate.get()) d->scrollViewWillBeginDecelerating(*this);
    const double distance = std::hypot(target.x() - m_offset.x(), target.y() - m_offset.y());
    // Longer ways take longer, up to a limit: 400 points take 0.45 s, and from 1100 points on it
    // is 0.8 s.
    const double duration = std::clamp(0.25 + distance / 2000.0, 0.25, 0.8);
    animateOffset(target, duration, AnimationCurve::EaseOut, [this](bool finished) {
        // Cleared before the check, so an interrupted deceleration does not leave the flag set.
        m_decelerating = false;
        if (!finished) return;
        if (auto* d = m_delegate.get()) d->scrollViewDidEndDecelerating(*this);
    });
}

// --- zooming by gesture -----------------------------------------------------------------------

double ScrollModel::limitedZoom(double raw) const
{
    if (!m_bouncesZoom) return std::clamp(raw, m_minZoom, m_maxZoom);
    if (raw > m_maxZoom && m_maxZoom > 0) return m_maxZoom * std::sqrt(raw / m_maxZoom);
    if (raw < m_minZoom && m_minZoom > 0) return m_minZoom * std::sqrt(raw / m_minZoom);
    return raw;
}

void ScrollModel::beginZooming()
{
    if (!isZoomEnabled()) return;
    stopMotion();
    m_zooming = true;
    m_rawZoom = m_zoom;
    if (auto* d = m_delegate.get()) d->scrollViewWillBeginZooming(*this);
}

void ScrollModel::zoomBy(double factor, const QPointF& anchor, const QPointF& anchorMovement)
{
    if (!m_zooming || !std::isfinite(factor) || factor <= 0) return;
    // The factors build up in the unlimited zoom, so pinching back retraces the same path through
    // the resistance.
    m_rawZoom *= factor;
    m_zoomAnchor = anchor;
    applyZoom(limitedZoom(m_rawZoom), anchor);
    // Panning comes after the zoom, because applyZoom finds the content point from the offset
    // before the move.
    if (!anchorMovement.isNull()) applyOffset(m_offset - anchorMovement);
    if (!m_bounces) applyOffset(clamped(m_offset));
}

void ScrollModel::endZooming()
{
    if (!m_zooming) return;
    m_zooming = false;
    const double target = std::clamp(m_zoom, m_minZoom, m_maxZoom);
    const QPointF anchor = m_zoomAnchor;
    auto finish = [this] {
        if (auto* d = m_delegate.get()) d->scrollViewDidEndZooming(*this, m_zoom);
    };
    // Already within both limits: the end is reported at once, with no animation.
    if (target == m_zoom && isWithinBounds()) {
        finish();
        return;
    }
    const double from = m_zoom;
    const QPointF contentPoint = (anchor + m_offset) / from;
    const QPointF settled = clampedAtZoom(contentPoint * target - anchor, target);
    track(Animation::run(
        kAnimationDuration, 0, AnimationCurve::EaseOut,
        [this, from, target, anchor, contentPoint, settled](double p) {
            // Back within the limits about the last anchor, easing the offset into the new range.
            const double scale = from + (target - from) * p;
            setZoomValue(scale);
            // At p = 0 this is the present offset and at p = 1 it is the settled one, so the
            // correction comes in without a jump at either end.
            const QPointF anchored = contentPoint * scale - anchor;
            applyOffset(anchored + (settled - anchored) * p);
        },
        [this, finish](bool finished) {
            m_animation = 0;
            if (finished) applyOffset(clamped(m_offset));
            // Called for a cancelled animation too, so a pinch that has begun still reports its
            // end.
            finish();
        },
        this));
}

} // namespace ornivel
