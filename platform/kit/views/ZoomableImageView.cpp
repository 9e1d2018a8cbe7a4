/*
 * Keeps one picture fitted, centred and zoomable on top of the canvas's scroll model. A new
 * picture, a resize or a changed fitting rule leads to resetZoom(), which derives the zoom limits
 * from the fit scale. Later zooming reaches centre() through the model's signal, so the margins
 * around the picture follow its size.
 */
#include "platform/kit/views/ZoomableImageView.h"

#include "platform/kit/input/TapGestureRecognizer.h"

#include <QPainter>

#include <algorithm>

namespace ornivel {

ZoomableImageView::ZoomableImageView(QWidget* parent) : ZoomCanvasView(parent), m_doubleTap(new TapGestureRecognizer(this, 2))
{
    m_doubleTap->addAction([this](GestureRecognizer&) { doubleTapped(); });
    connect(&scrollModel(), &ScrollModel::zoomChanged, this, &ZoomableImageView::centre);
}

void ZoomableImageView::setImage(const Image& image)
{
    m_image = image;
    setContentSize(image.isNull() ? QSizeF() : image.size());
    resetZoom();
}

double ZoomableImageView::fitScale() const
{
    return fitScale(contentSize(), size(), m_enlargesToFit);
}

double ZoomableImageView::fitScale(const QSizeF& content, const QSizeF& bounds, bool enlarges)
{
    if (content.isEmpty() || bounds.width() <= 0 || bounds.height() <= 0) return 1.0;
    // The tighter side decides: 4000 by 3000 in 800 by 450 gives min(0.2, 0.15) = 0.15. For 200 by
    // 100 the fit is 4, held to 1.0 unless enlarging is on.
    const double fit = std::min(bounds.width() / content.width(), bounds.height() / content.height());
    return enlarges ? fit : std::min(1.0, fit);
}

void ZoomableImageView::setEnlargesToFit(bool enlarges)
{
    if (m_enlargesToFit == enlarges) return;
    m_enlargesToFit = enlarges;
    resetZoom();
}

void ZoomableImageView::resetZoom()
{
    ScrollModel& model = scrollModel();
    model.stopMotion();
    // The limits and insets below are worked out for the widget's present size, so the model must
    // have that size first.
    model.setBoundsSize(size());
    if (contentSize().isEmpty()) {
        model.setContentInset({});
        model.setContentOffset(QPointF());
        update();
        return;
    }
    const double fit = fitScale();
    model.setMinimumZoomScale(fit);
    model.setMaximumZoomScale(fit * kMaximumZoomFactor);
    model.setZoomScale(fit);
    // Called directly, so the insets are right even if no zoom signal came. The offset that
    // follows is read only after them.
    centre();
    model.setContentOffset(model.minimumContentOffset());
    update();
}

void ZoomableImageView::centre()
{
    ScrollModel& model = scrollModel();
    const QSizeF content = model.contentSize();
    // Half the spare room goes on each side: 600 by 450 in 800 by 450 gives 100 left and right, 0
    // above and below. Content larger than the view gets no inset.
    const double x = std::max(0.0, (width() - content.width()) / 2);
    const double y = std::max(0.0, (height() - content.height()) / 2);
    model.setContentInset(QMarginsF(x, y, x, y));
}

void ZoomableImageView::resizeEvent(QResizeEvent* event)
{
    ZoomCanvasView::resizeEvent(event);
    // A resize changes the fit scale, so any zoom the user had made is dropped.
    resetZoom();
}

void ZoomableImageView::doubleTapped()
{
    ScrollModel& model = scrollModel();
    const double fit = fitScale();
    if (contentSize().isEmpty()) return;
    // The one per cent of slack keeps rounding in the scale from counting as zoomed in.
    if (model.zoomScale() > fit * 1.01) {
        resetZoom();
        return;
    }
    const QPointF at = mapToContent(m_doubleTap->location());
    const double scale = std::min(model.maximumZoomScale(), fit * kDoubleTapZoomFactor);
    // The part of the picture that fills the view at the new scale, in unzoomed units. With a fit
    // of 0.15 the scale is 0.375, so an 800 by 450 view shows about 2133 by 1200, centred on the
    // tapped point.
    const QSizeF visible(width() / scale, height() / scale);
    model.zoomToRect(QRectF(at - QPointF(visible.width() / 2, visible.height() / 2), visible), true);
}

void ZoomableImageView::paintContent(QPainter& painter, const QRectF&)
{
    if (m_image.isNull()) return;
    painter.drawImage(QRectF(QPointF(0, 0), m_image.size()), m_image.oriented());
}

} // namespace ornivel
