/*
 * Turns a picture into a list of face boxes: it is first drawn upright at a fixed scale, then that
 * rendering goes to the detector, whose observations are mapped to the rendering's pixels.
 */
#include "features/blocks/enhance/FaceFeatureScanner.h"

#include "platform/core/Diagnostics.h"
#include "platform/vision/FaceRectangleDetector.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ornivel {

FaceFeatureScanner::FaceFeatureScanner(std::shared_ptr<const FaceRectangleDetector> detector)
    : m_detector(std::move(detector))
{
}

QImage FaceFeatureScanner::uprightRendering(const Image& picture)
{
    const QSizeF points = picture.size();
    const double w = points.width();
    const double h = points.height();
    // Written as negated comparisons so that a NaN size is refused as well as zero and negative
    // ones.
    if (picture.isNull() || !(w > 0) || !(h > 0)) return {};

    // The smaller ratio makes both sides fit: 1000 by 400 gives min(0.5, 1.25) = 0.5 and a 500 by
    // 200 rendering.
    const double s = std::min(scanSide / w, scanSide / h);
    const QSizeF drawn(w * s, h * s);
    // Sizes such as 499.9999999 stay 500 rather than growing a blank pixel column.
    const int pixelWidth = std::max(1, int(std::ceil(drawn.width() - 1e-6)));
    const int pixelHeight = std::max(1, int(std::ceil(drawn.height() - 1e-6)));

    QImage rendering(pixelWidth, pixelHeight, QImage::Format_ARGB32_Premultiplied);
    if (rendering.isNull()) return {};
    // A new QImage holds uninitialised pixels, so it must be cleared before drawing.
    rendering.fill(Qt::transparent);
    QPainter painter(&rendering);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), drawn), picture.oriented());
    painter.end();
    return rendering;
}

std::vector<FaceFeature> FaceFeatureScanner::scan(const Image& picture) const
{
    const QImage rendering = uprightRendering(picture);
    if (rendering.isNull() || !m_detector) return {};

    const auto found = m_detector->perform(rendering);
    if (found.isFailure()) {
        // A detector failure is only logged; callers get the same empty list as for no faces.
        Diagnostics::log(QStringLiteral("detectFaces(in:)"), found.error().message);
        return {};
    }
    std::vector<FaceFeature> features;
    features.reserve(found.value().size());
    for (const FaceObservation& face : found.value()) {
        features.push_back(FaceFeature{face.imageRect(rendering.size())});
    }
    return features;
}

} // namespace ornivel
