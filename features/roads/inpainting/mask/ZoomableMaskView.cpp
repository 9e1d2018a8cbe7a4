#include "features/roads/inpainting/mask/ZoomableMaskView.h"

#include "features/roads/inpainting/mask/ZoomableMaskViewDelegate.h"
#include "features/roads/inpainting/mask/ZqvDrawView.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/ScrollModel.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ornivel {

ZoomableMaskView::ZoomableMaskView(QWidget* parent)
    : ZoomableImageView(parent), m_drawView(new ZqvDrawView(this))
{
    setObjectName(QStringLiteral("zoomableMaskView"));
    // One finger paints; only two fingers (or the wheel) move the picture.
    panGestureRecognizer()->setMinimumNumberOfTouches(2);
    m_drawView->setPenMode(ZqvLinePenModeBrush);
    m_drawView->setPenColor(Qt::white);
    m_drawView->setPenWidth(kDefaultPenWidth);
    m_drawView->setBackgroundColor(Qt::transparent);
    m_drawView->delegate.reset(this);
    connect(m_drawView, &ZqvDrawView::imageChanged, this, &ZoomableMaskView::maskChanged);
    connect(&scrollModel(), &ScrollModel::zoomChanged, this, &ZoomableMaskView::zoomChanged);
    setCursor(Qt::CrossCursor);
}

void ZoomableMaskView::setInputImage(const std::optional<Image>& image)
{
    const bool same = image && m_inputImage && image->isSameObject(*m_inputImage);
    if (same || (!image && !m_inputImage)) return;
    m_inputImage = image;
    m_shownPicture = image ? image->oriented() : QImage();
    updateImageLayout();
}

void ZoomableMaskView::setPenMode(ZqvLinePenMode mode)
{
    m_penMode = mode;
    m_drawView->setPenMode(mode);
}

void ZoomableMaskView::setPenWidth(unsigned width)
{
    m_penWidth = width;
    if (width != 0) m_drawView->setPenWidth(width);
}

void ZoomableMaskView::setPenColor(const std::optional<QColor>& color)
{
    m_penColor = color;
    if (color) m_drawView->setPenColor(*color);
}

double ZoomableMaskView::currentZoom() const
{
    return scrollModel().zoomScale() / fitScale();
}

QRectF ZoomableMaskView::imageRect() const
{
    return contentToView().mapRect(QRectF(QPointF(0, 0), contentSize()));
}

void ZoomableMaskView::updateImageLayout()
{
    if (!m_inputImage || m_inputImage->isNull()) {
        setImage(Image());
        m_drawView->layoutSubviews(QSize(), 1.0);
        return;
    }
    setImage(*m_inputImage);
    m_drawView->layoutSubviews(m_shownPicture.size(), 1.0 / fitScale());
}

std::optional<unsigned> ZoomableMaskView::autoBrushWidth(double zoom, double& maximumScale)
{
    if (!(zoom > 0) || !std::isfinite(zoom)) return std::nullopt;
    if (zoom > maximumScale) maximumScale = zoom;
    const double width = (1.0 - zoom / maximumScale) * double(kDefaultPenWidth);
    if (width > 1) return unsigned(width);
    return std::nullopt;
}

void ZoomableMaskView::zoomChanged()
{
    if (!isBrushAuto) return;
    if (const auto width = autoBrushWidth(currentZoom(), maximumScale)) m_drawView->setPenWidth(*width);
}

void ZoomableMaskView::maskChanged()
{
    const QRect changed = m_drawView->takeChangedRect();
    if (changed.isEmpty()) return;
    update(contentToView().mapRect(QRectF(changed)).toAlignedRect().adjusted(-2, -2, 2, 2));
}

void ZoomableMaskView::paintContent(QPainter& painter, const QRectF& exposedContent)
{
    if (m_shownPicture.isNull()) return;
    const QRectF whole(QPointF(0, 0), QSizeF(m_shownPicture.size()));
    const QRectF part = exposedContent.isValid() ? (exposedContent & whole) : whole;
    if (part.isEmpty()) return;
    painter.drawImage(part, m_shownPicture, part);
    const QImage& mask = m_drawView->shownImage();
    if (!mask.isNull() && mask.size() == m_shownPicture.size()) painter.drawImage(part, mask, part);
}

void ZoomableMaskView::resizeEvent(QResizeEvent* event)
{
    // A zoomed-in picture stays zoomed as much, about the same point, when the view changes size;
    // the mask itself is in picture pixels and never moves.
    const QSize old = event->oldSize();
    const QSizeF content = contentSize();
    double relative = 1;
    QPointF focus;
    if (old.width() > 0 && old.height() > 0 && !content.isEmpty()) {
        const double oldFit = std::min(1.0, std::min(old.width() / content.width(), old.height() / content.height()));
        relative = scrollModel().zoomScale() / oldFit;
        focus = mapToContent(QPointF(old.width() / 2.0, old.height() / 2.0));
    }
    ZoomableImageView::resizeEvent(event);
    if (relative > 1.001) {
        ScrollModel& model = scrollModel();
        model.setZoomScale(fitScale() * relative);
        const QPointF offset = focus * model.zoomScale() - QPointF(width() / 2.0, height() / 2.0);
        model.setContentOffset(model.clamped(offset));
    }
    if (m_inputImage) m_drawView->layoutSubviews(m_shownPicture.size(), 1.0 / fitScale());
}

void ZoomableMaskView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || contentSize().isEmpty()) return ZoomableImageView::mousePressEvent(event);
    m_painting = true;
    m_drawView->touchesBegan(mapToContent(event->position()));
    event->accept();
}

void ZoomableMaskView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_painting) return ZoomableImageView::mouseMoveEvent(event);
    m_drawView->touchesMoved(mapToContent(event->position()));
    event->accept();
}

void ZoomableMaskView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_painting) return ZoomableImageView::mouseReleaseEvent(event);
    m_painting = false;
    m_drawView->touchesEnded(mapToContent(event->position()));
    event->accept();
}

void ZoomableMaskView::drawViewDrawingState(ZqvDrawView&, std::uint8_t)
{
    if (delegate) delegate->maskDrawingStateChanged(true);
}

void ZoomableMaskView::drawViewFinishDrawLine(ZqvDrawView&, const ZqvLine&)
{
    if (delegate) delegate->maskDrawingStateChanged(false);
}

} // namespace ornivel
