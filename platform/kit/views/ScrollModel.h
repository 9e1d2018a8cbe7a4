#pragma once

#include "platform/kit/base/Animation.h"
#include "platform/kit/views/ScrollViewDelegate.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QMarginsF>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <QWidget>

#include <functional>

namespace ornivel {

// The geometry and motion of a scrolling, zooming view, in plain code: content size, insets,
// offset, zoom scale with its limits, bouncing, paging, and the drag, deceleration and zoom
// phases with their delegate calls. Widgets feed it their size and the user's gestures, and draw
// from its offset and transform. Motion runs through Animation, so tests drive it with the manual
// clock (or see it finish at once with animations off).
//
// Coordinates: the offset is the content point at the view's top-left corner. The offset may go
// from -inset.left (-inset.top) to contentWidth + inset.right - boundsWidth (likewise vertically),
// and never below the minimum. With a zooming content size set, the content size is that size
// times the zoom scale, and the content transform maps a point of the unzoomed content to the
// view: view = content x zoom - offset.
class ScrollModel : public QObject {
    Q_OBJECT
public:
    static constexpr double kNormalDeceleration = 0.998;
    static constexpr double kFastDeceleration = 0.99;
    static constexpr double kAnimationDuration = 0.3;
    // Velocities below this (points per second) end a drag where it is.
    static constexpr double kFlingVelocity = 300;

    explicit ScrollModel(QObject* parent = nullptr);
    ~ScrollModel() override;

    void setDelegate(ScrollViewDelegate* delegate) { m_delegate.reset(delegate); }
    ScrollViewDelegate* delegate() const { return m_delegate.get(); }
    // The widget that shows this model, for delegates that serve several.
    QWidget* view() const { return m_view; }
    void setView(QWidget* view) { m_view = view; }

    // A change that leaves an offset at rest past the new end brings it back to the end.
    QSizeF boundsSize() const { return m_bounds; }
    void setBoundsSize(const QSizeF& size);
    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF& size);
    QMarginsF contentInset() const { return m_inset; }
    // Keeps the offset; a later drag or clamp brings it into the new range.
    void setContentInset(const QMarginsF& inset);

    QPointF contentOffset() const { return m_offset; }
    // Where the offset comes to rest: the end of the scroll or deceleration under way, else the
    // offset. A step from where the view stands (a page by key) counts from there, so a step
    // asked for while the last one moves is added to it, not lost.
    QPointF restingOffset() const { return m_animation && m_animation == m_offsetAnimation ? m_offsetTarget : m_offset; }
    // Not clamped: the offset is set as given (animated over kAnimationDuration when asked).
    void setContentOffset(const QPointF& offset, bool animated = false);
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;
    QPointF clamped(const QPointF& offset) const;
    bool isWithinBounds() const { return clamped(m_offset) == m_offset; }
    // The visible part of the content: the offset and the bounds size.
    QRectF visibleRect() const { return QRectF(m_offset, m_bounds); }
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

    // Zoom. The zooming content size is the content's unzoomed size; without one, zoom requests
    // do nothing.
    QSizeF zoomingContentSize() const { return m_zoomingSize; }
    void setZoomingContentSize(const QSizeF& size);
    double zoomScale() const { return m_zoom; }
    double minimumZoomScale() const { return m_minZoom; }
    double maximumZoomScale() const { return m_maxZoom; }
    void setMinimumZoomScale(double scale);
    void setMaximumZoomScale(double scale);
    bool isZoomEnabled() const { return m_maxZoom > m_minZoom && !m_zoomingSize.isEmpty(); }
    // Within the limits, about the middle of the view, then clamped.
    void setZoomScale(double scale, bool animated = false);
    // Zooms so that the rectangle of unzoomed content fills the view, within the limits.
    void zoomToRect(const QRectF& contentRect, bool animated = false);
    QTransform contentTransform() const;
    QPointF mapToView(const QPointF& contentPoint) const;
    QPointF mapFromView(const QPointF& viewPoint) const;

    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool alwaysBounceHorizontal() const { return m_bounceH; }
    void setAlwaysBounceHorizontal(bool bounce) { m_bounceH = bounce; }
    bool alwaysBounceVertical() const { return m_bounceV; }
    void setAlwaysBounceVertical(bool bounce) { m_bounceV = bounce; }
    bool bouncesZoom() const { return m_bouncesZoom; }
    void setBouncesZoom(bool bounces) { m_bouncesZoom = bounces; }
    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool paging) { m_paging = paging; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    double decelerationRate() const { return m_rate; }
    void setDecelerationRate(double rate);

    // Where a flick would come to rest without limits: offset + velocity / 1000 x rate / (1 - rate).
    static QPointF projectedOffset(const QPointF& offset, const QPointF& contentVelocity, double rate);

    // Interaction, from the view's gestures. Translations and velocities are those of the finger
    // in the view (moving the finger right moves the content right, lowering the offset).
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }
    bool isZooming() const { return m_zooming; }
    void beginDragging();
    void dragBy(const QPointF& translation);
    void endDragging(const QPointF& velocity);
    void beginZooming();
    // Multiplies the zoom by factor about the anchor (view coordinates); a moving anchor also pans.
    void zoomBy(double factor, const QPointF& anchor, const QPointF& anchorMovement = {});
    void endZooming();
    // Stops a deceleration or animation where it is.
    void stopMotion();

    // Lets the owner (a collection's layout) move the resting point of a drag before the delegate
    // sees it.
    using TargetAdjuster = std::function<QPointF(const QPointF& proposed, const QPointF& velocity)>;
    void setTargetAdjuster(TargetAdjuster adjuster) { m_targetAdjuster = std::move(adjuster); }

signals:
    void offsetChanged();
    void zoomChanged();
    void geometryChanged();

private:
    void applyOffset(const QPointF& offset);
    void keepOffsetWithinEnd(const QPointF& previousMaximum);
    void applyZoom(double scale, const QPointF& anchor);
    void setZoomValue(double scale);
    void track(Animation::Id id);
    QPointF clampedAtZoom(const QPointF& offset, double scale) const;
    void animateOffset(const QPointF& target, double duration, AnimationCurve curve, std::function<void(bool)> done);
    double rubberBand(double raw, double low, double high, bool scrollable) const;
    QPointF pageTarget(const QPointF& velocity) const;
    double limitedZoom(double raw) const;

    WeakDelegate<ScrollViewDelegate> m_delegate;
    QPointer<QWidget> m_view;
    QSizeF m_bounds;
    QSizeF m_contentSize;
    QMarginsF m_inset;
    QPointF m_offset;
    QSizeF m_zoomingSize;
    double m_zoom = 1.0;
    double m_minZoom = 1.0;
    double m_maxZoom = 1.0;
    bool m_bounces = true;
    bool m_bounceH = false;
    bool m_bounceV = false;
    bool m_bouncesZoom = true;
    bool m_paging = false;
    bool m_scrollEnabled = true;
    double m_rate = kNormalDeceleration;

    bool m_dragging = false;
    bool m_decelerating = false;
    bool m_zooming = false;
    bool m_zoomingStep = false; // the zoom itself is changing the content size
    QPointF m_rawOffset;       // the drag's offset before rubber-banding
    QPointF m_dragStart;
    double m_rawZoom = 1.0;    // the pinch's zoom before its limits
    QPointF m_zoomAnchor;
    Animation::Id m_animation = 0;
    Animation::Id m_offsetAnimation = 0; // the running animation when it moves the offset alone
    QPointF m_offsetTarget;
    TargetAdjuster m_targetAdjuster;
};

} // namespace ornivel
