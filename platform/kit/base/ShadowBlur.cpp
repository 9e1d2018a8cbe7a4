/*
 * Builds a soft shadow from a picture's alpha. The alpha is copied into a plane enlarged by the
 * margin, blurred three times along rows and then columns, and painted in the shadow colour. A
 * running sum makes the cost of a blur nearly independent of its radius.
 */
#include "platform/kit/base/ShadowBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ornivel {

namespace {

// One box blur along rows (stride 1) or columns (stride = width) of an alpha plane.
void boxBlur(std::vector<int>& plane, int width, int height, int radius, bool rows)
{
    if (radius <= 0) return;
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    const int step = rows ? 1 : width;
    std::vector<int> line(length);
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        const int base = rows ? l * width : l;
        // The line is copied out first, because results overwrite the plane while later sums still
        // need the old values.
        for (int i = 0; i < length; ++i) line[i] = plane[base + i * step];
        int sum = 0;
        // Positions past an end repeat the edge value. With radius 2, the sum for i = 0 takes
        // line[0] three times, then line[1] and line[2], so it still covers 5 samples.
        for (int i = -radius; i <= radius; ++i) sum += line[std::clamp(i, 0, length - 1)];
        for (int i = 0; i < length; ++i) {
            plane[base + i * step] = sum / window;
            // Slides the window one step: the sample at i + radius + 1 enters and the one at i -
            // radius leaves.
            sum += line[std::min(i + radius + 1, length - 1)] - line[std::max(i - radius, 0)];
        }
    }
}

} // namespace

QImage ShadowBlur::shadow(const QImage& source, const QColor& color, int margin, double radius)
{
    if (source.isNull()) return {};
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = argb.width() + 2 * margin;
    const int height = argb.height() + 2 * margin;
    std::vector<int> alpha(size_t(width) * size_t(height), 0);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) alpha[size_t(y + margin) * width + (x + margin)] = qAlpha(row[x]);
    }
    // A radius of 10 gives a box radius of 5, a window of 11 pixels; a radius below 1 rounds to 0
    // and leaves the alpha unblurred.
    const int box = std::max(0, int(std::lround(radius / 2.0)));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, width, height, box, true);
        boxBlur(alpha, width, height, box, false);
    }
    QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
    const QRgb base = color.rgba();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The colour's own alpha scales the blurred one: 128 under a colour of alpha 128 gives
            // 64.
            const int a = alpha[size_t(y) * width + x] * qAlpha(base) / 255;
            row[x] = qPremultiply(qRgba(qRed(base), qGreen(base), qBlue(base), a));
        }
    }
    return out;
}

} // namespace ornivel
