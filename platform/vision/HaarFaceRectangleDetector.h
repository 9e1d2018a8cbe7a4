#pragma once

#include "platform/vision/FaceRectangleDetector.h"

#include <QString>

#include <memory>

namespace ornivel {

// Face rectangles from one of OpenCV's frontal-face Haar cascades. OpenCV comes in a module loaded
// on the first detection; without it every call fails as DetectorUnavailable ("no face
// detector"). The cascade file is read on first use and kept; a missing or unreadable file fails
// each call (and is tried again next time).
class HaarFaceRectangleDetector final : public FaceRectangleDetector {
public:
    // The longer side a bitmap is brought down to before it is turned grey and scanned; boxes stay
    // normalised to the whole bitmap, so this changes speed, not the coordinates.
    static constexpr int maximumScanSide = 640;
    // Faces smaller than this part of the scan's longer side are not looked for: too small to
    // count as the face of a picture, and most of the scanning time goes to the smallest sizes.
    static constexpr double minimumFaceFraction = 1.0 / 20;
    static int minimumFaceSide(const QSize& scanSize);

    // Whether the OpenCV module can be loaded (loads it).
    static bool isAvailable();

    // ORNIVEL_FACE_CASCADE when set, otherwise a frontal-face cascade of Debian's opencv-data.
    static QString defaultCascadePath();

    explicit HaarFaceRectangleDetector(QString cascadePath = defaultCascadePath());
    ~HaarFaceRectangleDetector() override;
    HaarFaceRectangleDetector(const HaarFaceRectangleDetector&) = delete;
    HaarFaceRectangleDetector& operator=(const HaarFaceRectangleDetector&) = delete;

    const QString& cascadePath() const { return m_cascadePath; }

    Result<Observations> perform(const QImage& bitmap) const override;

private:
    struct Cascade;

    QString m_cascadePath;
    std::unique_ptr<Cascade> m_cascade;
};

} // namespace ornivel
