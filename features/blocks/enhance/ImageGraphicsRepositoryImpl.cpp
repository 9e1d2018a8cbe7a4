/*
 * Finds faces in two ways that share one detector. Counting goes through the scanner and its
 * scaled upright rendering, while cropping detects on the bitmap itself, so the boxes are already
 * in the pixels being cut. A crop averages the face boxes, adds a border, rounds outward and clips
 * to the bitmap. cropToFace runs this on a worker and falls back to the original picture, whereas
 * detectFaceAndCrop runs it directly and returns the exact outcome.
 */
#include "features/blocks/enhance/ImageGraphicsRepositoryImpl.h"

#include "platform/core/Diagnostics.h"
#include "platform/dispatch/BackgroundWork.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/vision/FaceRectangleDetector.h"
#include "platform/vision/HaarFaceRectangleDetector.h"

#include <cmath>
#include <limits>
#include <optional>

namespace ornivel {

namespace {

// The crop rectangle in whole pixels, before clipping; none when the faces give no finite box.
std::optional<QRect> faceCropRect(const std::vector<FaceObservation>& faces, const QSizeF& bitmapSize, double margin)
{
    double sumX = 0, sumY = 0, sumW = 0, sumH = 0;
    double minX = std::numeric_limits<double>::infinity();
    for (const FaceObservation& face : faces) {
        const QRectF box = face.imageRect(bitmapSize);
        sumX += box.x();
        sumY += box.y();
        sumW += box.width();
        sumH += box.height();
        // NaN is left out of the minimum but still reaches sumX, so the finite check below rejects
        // the box.
        if (!std::isnan(box.x())) minX = std::min(minX, box.x());
    }
    // The list must not be empty, or the means would divide by zero; cropToFaces returns before
    // calling in that case.
    const double n = double(faces.size());
    const double meanX = sumX / n, meanY = sumY / n, meanW = sumW / n, meanH = sumH / n;
    // Several faces widen the border by how far the leftmost one lies from the mean.
    const double border = margin + (meanX - minX);

    // Two 100 by 100 faces at (100, 50) and (300, 50) with margin 20 give mean x 200 and border
    // 120, so the box runs from 80 to 420 across and from -70 to 270 down. A single face has no
    // spread and gets the plain margin.
    const double left = meanX - border;
    const double top = meanY - border;
    const double right = left + meanW + 2 * border;
    const double bottom = top + meanH + 2 * border;
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom)) return std::nullopt;

    // Outward to whole pixels, so the face is never cut by rounding.
    const double x0 = std::floor(std::min(left, right)), x1 = std::ceil(std::max(left, right));
    // Taking min and max keeps the edges in order even when a negative margin makes them cross.
    const double y0 = std::floor(std::min(top, bottom)), y1 = std::ceil(std::max(top, bottom));
    // Half the int range keeps the conversions below defined and lets the width and height fit in
    // an int too.
    constexpr double limit = std::numeric_limits<int>::max() / 2;
    if (std::abs(x0) > limit || std::abs(x1) > limit || std::abs(y0) > limit || std::abs(y1) > limit) return std::nullopt;
    // This QRect constructor takes an inclusive bottom-right corner, hence the minus one: edges 80
    // and 420 give a width of 340.
    return QRect(QPoint(int(x0), int(y0)), QPoint(int(x1) - 1, int(y1) - 1));
}

FaceCropResult cropToFaces(const FaceRectangleDetector& detector, const QImage& bitmap, double margin)
{
    auto detected = detector.perform(bitmap);
    if (detected.isFailure()) return FaceCropResult::failure(std::move(detected).error());
    const auto& faces = detected.value();
    if (faces.empty()) return FaceCropResult::notFound();

    const auto rect = faceCropRect(faces, QSizeF(bitmap.size()), margin);
    if (!rect) return FaceCropResult::notFound();
    // Clipped to the bitmap, never shifted into it.
    const QRect clipped = rect->intersected(bitmap.rect());
    // Nothing is left when the box lies wholly outside the bitmap.
    if (clipped.isEmpty()) return FaceCropResult::notFound();
    return FaceCropResult::success(bitmap.copy(clipped));
}

} // namespace

ImageGraphicsRepositoryImpl::ImageGraphicsRepositoryImpl()
    : ImageGraphicsRepositoryImpl(std::make_shared<HaarFaceRectangleDetector>())
{
}

// The scanner is built from m_detector, so that member must stay declared before m_scanner.
ImageGraphicsRepositoryImpl::ImageGraphicsRepositoryImpl(std::shared_ptr<const FaceRectangleDetector> detector)
    : m_detector(std::move(detector))
    , m_scanner(m_detector)
{
}

std::vector<FaceFeature> ImageGraphicsRepositoryImpl::detectFaces(const Image& image)
{
    return m_scanner.scan(image);
}

void ImageGraphicsRepositoryImpl::cropToFace(const Image& image, std::function<void(Image)> completion)
{
    if (!completion) return;
    // A picture without pixels has no face to crop to; it comes back as it went in, so the
    // caller always hears back once.
    if (image.isNull() || !m_detector) {
        // Queued rather than called directly, so the completion doesn't run inside this call.
        MainQueue::async([completion = std::move(completion), image] { completion(image); });
        return;
    }
    BackgroundWork::run(
        [detector = m_detector, image] {
            const FaceCropResult result = cropToFaces(*detector, image.bitmap(), cropMargin);
            if (result.is(FaceCropResult::Case::success)) return Image(result.croppedImage(), 1.0, Image::Orientation::Up);
            if (result.is(FaceCropResult::Case::failure)) {
                Diagnostics::log(QStringLiteral("cropToFace(_:completion:)"), result.error().message);
            }
            // Reached for both a failure and no usable face; only the failure is logged.
            return image;
        },
        nullptr, std::move(completion));
}

FaceCropResult ImageGraphicsRepositoryImpl::detectFaceAndCrop(const QImage& bitmap, double margin) const
{
    // A missing detector is reported as a failure here, while cropToFace answers it with the
    // unchanged picture.
    if (!m_detector) {
        return FaceCropResult::failure(
            FaceRectangleDetector::error(FaceRectangleDetector::DetectorUnavailable, QStringLiteral("no face detector")));
    }
    return cropToFaces(*m_detector, bitmap, margin);
}

} // namespace ornivel
