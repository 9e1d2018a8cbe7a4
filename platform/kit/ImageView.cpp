/*
 * Draws an image into the rectangle its content mode gives, between an optional background and an
 * optional border. Setters store a value and ask for a repaint; the work of orienting, tinting and
 * placing the bitmap happens in paintEvent().
 */
#include "platform/kit/ImageView.h"

#include "platform/kit/ImageTint.h"

#include <QPainter>
#include <QPainterPath>

namespace ornivel {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

ImageView::ImageView(const Image& image, QWidget* parent) : QWidget(parent), m_image(image) {}

void ImageView::setImage(const Image& image)
{
    m_image = image;
    // The size hint follows the image, so parent layouts have to ask again; the other setters
    // don't affect it.
    updateGeometry();
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void ImageView::setRenderingMode(ImageRenderingMode mode)
{
    m_rendering = mode;
    update();
}

void ImageView::setTintColor(const Color& color)
{
    m_tint = color;
    update();
}

void ImageView::setBackgroundColor(const Color& color)
{
    m_background = color;
    update();
}

void ImageView::setCornerRadius(double radius)
{
    m_radius = std::max(0.0, radius);
    update();
}

void ImageView::setBorder(double width, const Color& color)
{
    m_borderWidth = std::max(0.0, width);
    m_borderColor = color;
    update();
}

QRectF ImageView::imageRect() const
{
    // A null image is passed on as an empty size.
    return contentModeRect(m_mode, QRectF(rect()), m_image.isNull() ? QSizeF() : m_image.size());
}

QSize ImageView::sizeHint() const
{
    return m_image.isNull() ? QSize(0, 0) : m_image.size().toSize();
}

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    // Background and image are both cut to the rounded shape, which matters when a content mode
    // gives a rectangle larger than the view.
    painter.setClipPath(clip);
    if (m_background.isValid()) painter.fillRect(rect(), m_background.resolved(this));
    if (!m_image.isNull()) {
        QImage bitmap = m_image.oriented();
        // The tint applies to the upright copy, leaving m_image unchanged for a later change of
        // colour or mode.
        if (m_rendering == ImageRenderingMode::Template && m_tint.isValid()) bitmap = ImageTint::tinted(bitmap, m_tint.resolved(this));
        painter.drawImage(imageRect(), bitmap);
    }
    if (m_borderWidth > 0 && m_borderColor.isValid()) {
        // The border is drawn unclipped, as the clip would trim its smoothed outer edge.
        painter.setClipping(false);
        QPen pen(m_borderColor.resolved(this), m_borderWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the path moves in by half the width. A border of 4 on a
        // radius of 10 is drawn 2 inside with radius 8, and its outer edge meets the view's own
        // corner.
        const double inset = m_borderWidth / 2.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), std::max(0.0, m_radius - inset),
                                std::max(0.0, m_radius - inset));
    }
}

} // namespace ornivel
