/*
 * Holds a picture's frame within a view rectangle and changes it through resizing, gestures and
 * animation. Gesture steps apply at once and may leave the frame too small or partly outside; the
 * end of a gesture calls correct(), which animates it back to a valid place. Each change emits
 * changed() so that the owner can repaint. The frame is in the view's own coordinates, so whoever
 * paints must place the painter's origin at the view's corner.
 */
#include "features/roads/crop_outpaint/uncrop/DraggableResizableImageView.h"

#include "features/roads/crop_outpaint/geometry/UncropFrameMath.h"

#include <QPainter>

namespace ornivel {

// m_image is declared before m_shown, so it is already filled when oriented() reads it; the
// parameter has been moved from by then.
DraggableResizableImageView::DraggableResizableImageView(Image image, QObject* parent)
    : QObject(parent)
    , m_image(std::move(image))
    , m_shown(m_image.oriented())
{
}

void DraggableResizableImageView::setBoundsSize(const QSizeF& size)
{
    if (size == m_size) return;
    m_size = size;
    // An empty size leaves the flag set, so the fit waits for the first size that can hold a
    // picture.
    if (shouldUpdateFrameOnBoundsChange && !size.isEmpty()) {
        shouldUpdateFrameOnBoundsChange = false;
        m_movedByUser = false;
        const QSizeF picture = m_image.size();
        // A picture without height counts as square, which avoids a division by zero.
        const double ratio = picture.height() > 0 ? picture.width() / picture.height() : 1;
        m_container = UncropFrameMath::aspectFitRect(ratio, initialInsets, bounds());
    } else if (!size.isEmpty() && !bounds().contains(m_container)) {
        // A window made smaller must not leave the picture cut off outside its view.
        m_container = UncropFrameMath::correctedFrame(m_container, bounds());
    }
    emit changed();
}

void DraggableResizableImageView::setImageContainerFrame(const QRectF& frame)
{
    m_container = frame;
    emit changed();
}

void DraggableResizableImageView::handlePinch(GestureState state, double scale)
{
    m_movedByUser = true;
    if (state == GestureState::Began || state == GestureState::Changed || state == GestureState::Ended) {
        const QPointF centre = m_container.center();
        const QSizeF size = m_container.size() * scale;
        setImageContainerFrame(QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()));
    }
    if (state == GestureState::Ended) correct();
}

// The translation counts from the start of the gesture, not from the last step, because it is
// added to the centre stored at Began. Translations of 5 and then 12 from a centre at 100 end at
// 112, not 117.
void DraggableResizableImageView::handlePan(GestureState state, const QPointF& translation)
{
    m_movedByUser = true;
    if (state == GestureState::Began) m_lastLocation = m_container.center();
    if (state == GestureState::Began || state == GestureState::Changed || state == GestureState::Ended) {
        QRectF moved = m_container;
        moved.moveCenter(m_lastLocation + translation);
        setImageContainerFrame(moved);
    }
    if (state == GestureState::Ended) correct();
}

void DraggableResizableImageView::correct()
{
    const QRectF corrected = UncropFrameMath::correctedFrame(m_container, bounds());
    if (corrected != m_container) animateImageContainerFrame(corrected, kCorrectionDuration);
}

void DraggableResizableImageView::animateImageContainerFrame(const QRectF& frame, double duration,
                                                             std::function<void(bool)> completion)
{
    if (m_frameAnimator) Animation::cancel(m_frameAnimator);
    m_interactive = false;
    // Fixed before the run, since each step overwrites m_container; a move from x 0 to 40 stands
    // at 10 when p is 0.25.
    const QRectF from = m_container;
    const Animation::Id id = Animation::run(
        duration, 0, AnimationCurve::EaseInOut,
        [this, from, frame](double p) {
            setImageContainerFrame(QRectF(from.x() + (frame.x() - from.x()) * p, from.y() + (frame.y() - from.y()) * p,
                                          from.width() + (frame.width() - from.width()) * p,
                                          from.height() + (frame.height() - from.height()) * p));
        },
        [this, completion = std::move(completion)](bool finished) {
            // State is reset before the caller's completion runs, so that a new animation started
            // there keeps its own id and blocks touches again.
            m_interactive = true;
            m_frameAnimator = 0;
            if (completion) completion(finished);
        },
        this);
    // With animations off it has already ended.
    if (Animation::isRunning(id)) m_frameAnimator = id;
}

void DraggableResizableImageView::paint(QPainter& painter) const
{
    if (m_shown.isNull() || m_container.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Intersecting keeps a clip the caller has already set on the painter.
    painter.setClipRect(bounds(), Qt::IntersectClip);
    painter.drawImage(m_container, m_shown);
    painter.restore();
}

} // namespace ornivel
