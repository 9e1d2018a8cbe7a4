/*
 * Draws a picture placed by the content mode, over a background and under a border, clipped to
 * rounded corners. Two caches save work between paints: m_scaled holds pictures already tinted and
 * scaled for one pixel size, and m_shaped holds the whole finished view while it is translucent.
 * Both are checked against their inputs when painting, so most setters need only call update(),
 * and both are freed when the view is hidden.
 */
#include "platform/kit/views/ImageView.h"

#include "platform/core/ScaledImageRead.h"
#include "platform/kit/base/ImageTint.h"
#include "platform/kit/base/PaintOpacity.h"

#include <QPainter>
#include <QPainterPath>

namespace ornivel {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

ImageView::ImageView(const Image& image, QWidget* parent) : QWidget(parent), m_image(image) {}

void ImageView::setImage(const Image& image)
{
    if (image == m_image) return;
    const QSizeF before = m_image.isNull() ? QSizeF() : m_image.size();
    m_image = image;
    // Without a cache limit the old picture's bitmap goes at once; with one it stays, so that
    // switching back finds it ready.
    if (m_scaledLimit == 0) m_scaled.clear();
    // A new frame of the same size leaves the layout as it is.
    if ((image.isNull() ? QSizeF() : image.size()) != before) updateGeometry();
    update();
}

void ImageView::hideEvent(QHideEvent* event)
{
    m_scaled.clear();
    m_scaledTarget = QSize();
    m_shaped = QImage();
    m_shapedKey = ShapedKey();
    QWidget::hideEvent(event);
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
    setCornerRadii(CornerRadii::uniform(radius));
}

void ImageView::setCornerRadii(const CornerRadii& radii)
{
    const auto positive = [](double r) { return std::max(0.0, r); };
    // Negative radii become 0.
    m_radii = {positive(radii.topLeft), positive(radii.topRight), positive(radii.bottomRight), positive(radii.bottomLeft)};
    update();
}

void ImageView::setScaledCacheLimit(qint64 bytes)
{
    m_scaledLimit = std::max<qint64>(0, bytes);
    // A keep of 0 lets even the newest bitmap go if it alone is over a positive limit; with limit
    // 0 one still stays.
    trimScaled(0);
}

// Drops the oldest bitmaps first, in order of making and not of last use, and leaves at least keep
// of them. With a limit of 10 MB, three bitmaps of 4 MB make 12, so one goes and 8 remain.
void ImageView::trimScaled(qsizetype keep)
{
    qint64 bytes = 0;
    for (const Scaled& s : m_scaled) bytes += s.bitmap.sizeInBytes();
    while (m_scaled.size() > keep && (m_scaledLimit == 0 ? m_scaled.size() > 1 : bytes > m_scaledLimit)) {
        bytes -= m_scaled.front().bitmap.sizeInBytes();
        m_scaled.removeFirst();
    }
}

QImage ImageView::drawnBitmap(const QSize& target, const QColor& tint)
{
    const QRgb tintKey = tint.isValid() ? tint.rgba() : 0;
    // All entries share one size and tint, so a change of either empties the list; the entries
    // themselves are told apart by their source picture alone.
    if (target != m_scaledTarget || tintKey != m_scaledTint) {
        m_scaled.clear();
        m_scaledTarget = target;
        m_scaledTint = tintKey;
    }
    for (const Scaled& s : m_scaled)
        if (s.source == m_image) return s.bitmap;
    QImage bitmap = m_image.oriented();
    if (tint.isValid()) bitmap = ImageTint::tinted(bitmap, tint);
    if (bitmap.size() != target) {
        bitmap = ScaledImageRead::scaled(bitmap, target);
        // Counts real scalings only; a cache hit or a picture already at the target size adds
        // nothing.
        ++m_scaledMade;
    }
    m_scaled.append({m_image, bitmap});
    // The bitmap just added is kept even if it exceeds the limit by itself, which spares scaling
    // it again at the next paint.
    trimScaled(1);
    return bitmap;
}

void ImageView::setBorder(double width, const Color& color)
{
    m_borderWidth = std::max(0.0, width);
    m_borderColor = color;
    update();
}

QRectF ImageView::imageRect() const
{
    return contentModeRect(m_mode, QRectF(rect()), m_image.isNull() ? QSizeF() : m_image.size());
}

QSize ImageView::sizeHint() const
{
    return m_image.isNull() ? QSize(0, 0) : m_image.size().toSize();
}

void ImageView::paintEvent(QPaintEvent*)
{
    const double opacity = PaintOpacity::of(this);
    if (opacity <= 0) return;
    QPainter painter(this);
    if (opacity < 1.0) {
        // The whole at once, as an opacity effect shows it: what is under the picture does not
        // show through it.
        painter.setOpacity(opacity);
        painter.drawImage(QPointF(0, 0), shapedContent());
        return;
    }
    // Opaque again: the shaped copy and the picture it holds go.
    if (!m_shaped.isNull()) {
        m_shaped = QImage();
        m_shapedKey = ShapedKey();
    }
    paintContent(painter);
}

// Paints the view into an image once and reuses it while the key is unchanged, so a fade redraws
// only with a new opacity. The key must name everything paintContent() depends on; a property left
// out would leave a stale picture. Colours go in resolved, so one that resolves differently also
// makes a new copy.
const QImage& ImageView::shapedContent()
{
    const double ratio = devicePixelRatioF();
    const auto rgba = [this](const Color& color) { return color.isValid() ? color.resolved(this).rgba() : QRgb(0); };
    const ShapedKey key{(QSizeF(size()) * ratio).toSize(), m_image, rgba(m_tint), rgba(m_background), rgba(m_borderColor),
                        m_borderWidth, m_radii, m_mode, m_rendering};
    if (!m_shaped.isNull() && key == m_shapedKey) return m_shaped;
    m_shapedKey = key;
    // A view without area still gets one pixel, as QPainter cannot paint on a null image.
    m_shaped = QImage(key.pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    m_shaped.setDevicePixelRatio(ratio);
    m_shaped.fill(Qt::transparent);
    QPainter painter(&m_shaped);
    paintContent(painter);
    return m_shaped;
}

// Serves both the widget and the shaped copy, and leaves opacity to the caller.
void ImageView::paintContent(QPainter& painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (m_radii.isZero()) painter.setClipRect(rect());
    else painter.setClipPath(m_radii.path(QRectF(rect())));
    if (m_background.isValid()) painter.fillRect(rect(), m_background.resolved(this));
    if (!m_image.isNull()) {
        const QRectF target = imageRect();
        const double ratio = devicePixelRatioF();
        // Scaled to device pixels: a target of 100 by 50 at ratio 2 needs 200 by 100, and the
        // ratio set on the bitmap brings it back to 100 by 50 when drawn.
        const QSize pixels((target.size() * ratio).toSize());
        if (!pixels.isEmpty()) {
            const QColor tint = m_rendering == ImageRenderingMode::Template && m_tint.isValid() ? m_tint.resolved(this) : QColor();
            QImage bitmap = drawnBitmap(pixels, tint);
            // QImage copies its data on a change, so the cached bitmap keeps its own ratio.
            bitmap.setDevicePixelRatio(ratio);
            painter.drawImage(target.topLeft(), bitmap);
        }
    }
    if (m_borderWidth > 0 && m_borderColor.isValid()) {
        // The border follows the rounded edge itself, and the clip would cut into its outer side;
        // the half-width inset below keeps it within the view.
        painter.setClipping(false);
        QPen pen(m_borderColor.resolved(this), m_borderWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const double inset = m_borderWidth / 2.0;
        const auto less = [inset](double r) { return std::max(0.0, r - inset); };
        const CornerRadii inner{less(m_radii.topLeft), less(m_radii.topRight), less(m_radii.bottomRight), less(m_radii.bottomLeft)};
        painter.drawPath(inner.path(QRectF(rect()).adjusted(inset, inset, -inset, -inset)));
    }
}

} // namespace ornivel
