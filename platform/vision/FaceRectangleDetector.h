#pragma once

#include "platform/core/Result.h"
#include "platform/vision/FaceObservation.h"

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace ornivel {

// Finds the faces in a bitmap as stored: no orientation is applied, so callers that want the
// picture upright draw it upright first.
class FaceRectangleDetector {
public:
    using Observations = std::vector<FaceObservation>;
    using Completion = std::function<void(Result<Observations>)>;

    // Failures carry the domain "vision" and one of these codes.
    enum ErrorCode { InvalidImage = 1, DetectorUnavailable = 2, DetectionFailed = 3 };
    static PlatformError error(ErrorCode code, QString message);

    virtual ~FaceRectangleDetector() = default;

    // Runs on the calling thread and may take a while on large bitmaps, so the main thread
    // should use detect(). Implementations are safe to call from several threads at once.
    virtual Result<Observations> perform(const QImage& bitmap) const = 0;

    // perform() on a worker thread; the completion runs once on the main thread, or not at all
    // when the context is given and destroyed first.
    static void detect(std::shared_ptr<const FaceRectangleDetector> detector, QImage bitmap, QObject* context,
                       Completion completion);
};

} // namespace ornivel
