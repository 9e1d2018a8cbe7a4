/*
 * Sends pictures to the enhancement client as JPEG, after refusing at once when offline. An
 * enhancement goes straight to the upload, while a face fix first scans the picture on a worker
 * and uploads only if a face was found. Both share one upload helper, which reports a picture that
 * can't be encoded as a ResponseError.
 */
#include "features/blocks/enhance/ImageEnhancementRepositoryImpl.h"

#include "data/network/CheckInternet.h"
#include "platform/dispatch/BackgroundWork.h"
#include "platform/vision/HaarFaceRectangleDetector.h"

namespace ornivel {

namespace {
// Guarantees the scanner a detector, since a scanner holding null would report no faces for every
// picture.
std::shared_ptr<const FaceRectangleDetector> orDefault(std::shared_ptr<const FaceRectangleDetector> detector)
{
    if (detector) return detector;
    return std::make_shared<HaarFaceRectangleDetector>();
}

// Uploads the picture, or refuses when it has no JPEG form.
void upload(const Image& image, ImageCompletion& completion,
            const std::function<void(const QByteArray&, ImageCompletion)>& send)
{
    const QByteArray jpeg = image.isNull() ? QByteArray() : image.jpegData(1.0);
    // The completion is still intact here; it is moved from only on the path that sends.
    if (jpeg.isEmpty()) return completion(ImageResult::failure(OrnivelError::ResponseError()));
    send(jpeg, std::move(completion));
}
} // namespace

ImageEnhancementRepositoryImpl::ImageEnhancementRepositoryImpl(std::shared_ptr<ImageEnhancementApiProtocol> networkRepo,
                                                               std::shared_ptr<const FaceRectangleDetector> detector)
    : networkRepo(std::move(networkRepo))
    , m_scanner(orDefault(std::move(detector)))
{
}

void ImageEnhancementRepositoryImpl::enhanceImage(const Image& image, ImageCompletion completion)
{
    if (!CheckInternet::isOnline()) return completion(ImageResult::failure(OrnivelError::InternetNotAvailable()));
    upload(image, completion, [api = networkRepo](const QByteArray& jpeg, ImageCompletion done) {
        api->enhanceImage(jpeg, std::move(done));
    });
}

void ImageEnhancementRepositoryImpl::facefixImage(const Image& image, FaceCheck faceCheck, ImageCompletion completion)
{
    // Offline, the request ends before the scan, so faceCheck is not called.
    if (!CheckInternet::isOnline()) return completion(ImageResult::failure(OrnivelError::InternetNotAvailable()));
    // One face or several are alike: only an empty scan stops the fix.
    BackgroundWork::run([scanner = m_scanner, image] { return !scanner.scan(image).empty(); }, nullptr,
                    [api = networkRepo, image, faceCheck = std::move(faceCheck),
                     completion = std::move(completion)](bool faceFound) mutable {
                        if (faceCheck) faceCheck(faceFound);
                        // The request ends here without completion, so a caller must treat
                        // faceCheck(false) as the final answer.
                        if (!faceFound) return;
                        // The enclosing lambda is mutable because upload moves the captured
                        // completion onward.
                        upload(image, completion, [api](const QByteArray& jpeg, ImageCompletion done) {
                            api->facefixImage(jpeg, std::move(done));
                        });
                    });
}

std::vector<FaceFeature> ImageEnhancementRepositoryImpl::detectFaces(const Image& image) const
{
    return m_scanner.scan(image);
}

} // namespace ornivel
