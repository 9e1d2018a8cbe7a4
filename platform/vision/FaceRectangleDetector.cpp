/*
 * Builds the detectors' errors and moves a detection off the calling thread, handing its result to
 * the completion.
 */
#include "platform/vision/FaceRectangleDetector.h"

#include "platform/dispatch/BackgroundWork.h"

namespace ornivel {

PlatformError FaceRectangleDetector::error(ErrorCode code, QString message)
{
    return PlatformError{QStringLiteral("vision"), code, std::move(message)};
}

void FaceRectangleDetector::detect(std::shared_ptr<const FaceRectangleDetector> detector, QImage bitmap,
                                   QObject* context, Completion completion)
{
    if (!completion) return;
    if (!detector) {
        // A missing detector is reported through the main queue, so the completion gets its
        // failure there as well.
        MainQueue::async(context, [completion = std::move(completion)] {
            completion(Result<Observations>::failure(error(DetectorUnavailable, QStringLiteral("no face detector"))));
        });
        return;
    }
    // The lambda owns the detector and the image, keeping both alive until perform() returns.
    BackgroundWork::run([detector = std::move(detector), bitmap = std::move(bitmap)] { return detector->perform(bitmap); },
                    context, std::move(completion));
}

} // namespace ornivel
