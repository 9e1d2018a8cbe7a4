/*
 * Draws a blurred, tinted copy of the parent's picture as this widget's background. The setters
 * limit their value, store it and pass the whole set to setEffect, which asks for a repaint and a
 * new capture. Captures are queued, so several changes in one turn of the event loop share one;
 * refreshBackdrop renders the parent, reduces and blurs the picture, and paintEvent stretches the
 * result over the view with the tint on top.
 */
#include "ui/controls/VisualEffectView.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>

#include <cmath>

namespace ornivel {

VisualEffectView::VisualEffectView(QWidget* parent) : QWidget(parent) {}

void VisualEffectView::setColorTint(const Color& color)
{
    m_blurEffect.colorTint = color;
    setEffect(m_blurEffect);
}

void VisualEffectView::setColorTintAlpha(double alpha)
{
    // NaN has to be caught first, since std::clamp would let it through.
    m_blurEffect.colorTintAlpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0.0;
    setEffect(m_blurEffect);
}

void VisualEffectView::setBlurRadius(double radius)
{
    m_blurEffect.blurRadius = std::isfinite(radius) ? std::max(0.0, radius) : 0.0;
    setEffect(m_blurEffect);
}

// Limits the scale to at most 4; zero, negative and non-finite values fall back to 1, the full
// resolution.
void VisualEffectView::setScale(double scale)
{
    // A scale of zero or less would draw the backdrop from nothing.
    m_blurEffect.scale = std::isfinite(scale) && scale > 0 ? std::min(scale, 4.0) : 1.0;
    setEffect(m_blurEffect);
}

void VisualEffectView::setEffect(const BlurEffect& effect)
{
    m_effect = effect;
    // The repaint shows a new tint over the old backdrop at once; the new backdrop follows with
    // the queued capture.
    update();
    scheduleRefresh();
}

QImage VisualEffectView::blurred(const QImage& image, double radius)
{
    if (image.isNull() || radius <= 0) return image;
    QGraphicsScene scene;
    // The scene takes ownership of the item and the item of its effect, so both go when the scene
    // leaves scope.
    auto* item = new QGraphicsPixmapItem(QPixmap::fromImage(image));
    auto* blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(radius);
    blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(blur);
    scene.addItem(item);
    QImage out(image.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    // Rendering just the image's own rectangle cuts off the blur that spreads past its edges, so
    // the result keeps the input's size.
    scene.render(&painter, QRectF(out.rect()), QRectF(image.rect()));
    return out;
}

void VisualEffectView::scheduleRefresh()
{
    if (m_refreshPending) return;
    m_refreshPending = true;
    // Queued on this object, so Qt drops the call if the view is destroyed first.
    QMetaObject::invokeMethod(this, &VisualEffectView::refreshBackdrop, Qt::QueuedConnection);
}

// What the parent draws under this view's frame (this view draws nothing while it is taken),
// at the effect's scale, blurred.
void VisualEffectView::refreshBackdrop()
{
    // Cleared before the work, so that a change arriving during the capture can queue another one.
    m_refreshPending = false;
    QWidget* parent = parentWidget();
    if (!parent || !isVisible() || width() <= 0 || height() <= 0) {
        m_backdrop = QImage();
        return;
    }
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Rendering the parent also paints this view; the flag makes paintEvent return at once, or the
    // old backdrop would be blurred into the new one.
    m_capturing = true;
    parent->render(&image, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    m_capturing = false;
    // A 200 x 100 view at scale 0.5 gives 100 x 50; the floor of 1 x 1 keeps a tiny view or scale
    // from producing an empty image.
    const QSize reduced = (QSizeF(image.size()) * m_effect.scale).toSize().expandedTo(QSize(1, 1));
    if (reduced != image.size()) image = image.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The radius shrinks with the picture: 20 at scale 0.5 blurs by 10 here and looks like 20 once
    // stretched back.
    m_backdrop = blurred(image, m_effect.blurRadius * m_effect.scale);
    update();
}

void VisualEffectView::paintEvent(QPaintEvent*)
{
    if (m_capturing) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_backdrop.isNull()) painter.drawImage(QRectF(rect()), m_backdrop);
    if (m_effect.colorTint.isValid() && m_effect.colorTintAlpha > 0) {
        QColor tint = m_effect.colorTint.resolved(this);
        // The two alphas multiply: a colour at 0.5 with a tint alpha of 0.4 is filled at 0.2.
        tint.setAlphaF(tint.alphaF() * m_effect.colorTintAlpha);
        painter.fillRect(rect(), tint);
    }
}

void VisualEffectView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scheduleRefresh();
}

void VisualEffectView::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    scheduleRefresh();
}

void VisualEffectView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    scheduleRefresh();
}

void VisualEffectView::hideEvent(QHideEvent* event)
{
    m_backdrop = QImage();
    QWidget::hideEvent(event);
}

} // namespace ornivel
