/*
 * Runs the two operations behind the face swap screen and reports their progress to the delegate.
 * Generation goes from the prompt to a picture, then to a face count, and only a picture with
 * exactly one face becomes the target. A swap encodes both pictures and sends them off together.
 * Replies may come late, so each checks that the view model still exists, and generation replies
 * also check that no newer generation has begun.
 */
#include "features/roads/face/swap/FaceSwapProcessingViewModel.h"

#include <QPointer>

namespace ornivel {

FaceSwapProcessingViewModel::FaceSwapProcessingViewModel(std::shared_ptr<GenerateFaceSwapSourceArtUsecase> imageGenerationUsecase,
                                                         std::shared_ptr<FaceDetectionUsecase> faceDetectionUsecase,
                                                         std::shared_ptr<CropToFaceUsecase> cropFaceUsecase,
                                                         std::shared_ptr<GenerateFaceSwapArtUsecase> faceSwapUsecase,
                                                         std::optional<Image> backgroundImage,
                                                         std::optional<TextToImageDetail> requestObject)
    : requestObject(std::move(requestObject))
    , backgroundImage(std::move(backgroundImage))
    , imageGenerationUsecase(std::move(imageGenerationUsecase))
    , faceDetectionUsecase(std::move(faceDetectionUsecase))
    , cropFaceUsecase(std::move(cropFaceUsecase))
    , faceSwapUsecase(std::move(faceSwapUsecase))
{
}

void FaceSwapProcessingViewModel::generateSourceArt()
{
    // Set at the start, not on failure, so the failure paths need not record which operation they
    // belong to.
    retryBlock = [this] { generateSourceArt(); };
    showGenerativeLoading = true;
    if (auto* screen = delegate.get()) screen->sourceArtGenerationDidStart();
    if (!requestObject) return;
    // Numbers this run. If a second call raises the counter from 1 to 2, the reply for 1 no longer
    // matches and is dropped without touching the loading flag, which now belongs to run 2.
    const quint64 generation = ++m_generation;
    QPointer<FaceSwapProcessingViewModel> self(this);
    imageGenerationUsecase->execute(*requestObject, [self, generation](ImageResult result) {
        // The null test must come first, as the second test reads through self.
        if (!self || generation != self->m_generation) return;
        if (result.isFailure()) {
            self->showGenerativeLoading = false;
            if (auto* screen = self->delegate.get()) {
                screen->sourceArtGenerationDidEnd();
                screen->faceSwapDidFail(result.error());
            }
            return;
        }
        const Image picture = result.value();
        // The count runs off the main thread; the generation ends once it is known.
        self->faceDetectionUsecase->execute(picture, self.data(), [self, generation, picture](std::vector<FaceFeature> faces) {
            // Checked again because the view model may have gone, or a new generation begun, while
            // the faces were being counted.
            if (!self || generation != self->m_generation) return;
            self->showGenerativeLoading = false;
            FaceSwapProcessingViewModelProtocol* screen = self->delegate.get();
            if (screen) screen->sourceArtGenerationDidEnd();
            // Zero faces and two faces fail alike. backgroundImage is untouched on this path, so
            // an earlier target stays in place.
            if (faces.size() != 1) {
                if (screen) screen->faceSwapDidFail(OrnivelError::faceNotFound());
                return;
            }
            self->acceptGeneratedTarget(picture);
        });
    });
}

void FaceSwapProcessingViewModel::acceptGeneratedTarget(const Image& picture)
{
    // Stored before the screen is told, so a handler that asks canSwap() already sees the new
    // target.
    backgroundImage = picture;
    if (auto* screen = delegate.get()) screen->sourceArtDidArrive(picture);
}

void FaceSwapProcessingViewModel::swapFaces()
{
    // Also guarantees that both optionals hold a picture before they are dereferenced below.
    // Refusing a second swap while one runs is why swaps need no run number.
    if (!canSwap()) return;
    // Both pictures are turned into bytes up front, so replacing either one later does not alter
    // the swap under way.
    const QByteArray face = forgroundImage->jpegData(1.0);
    const QByteArray target = backgroundImage->jpegData(1.0);
    retryBlock = [this] { swapFaces(); };
    showFaceSwapLoading = true;
    if (auto* screen = delegate.get()) screen->faceSwapDidStart();
    QPointer<FaceSwapProcessingViewModel> self(this);
    // One ending for the early failure and the real reply, so both clear the flag and report the
    // end before the outcome.
    auto finish = [self](ImageResult result) {
        if (!self) return;
        self->showFaceSwapLoading = false;
        FaceSwapProcessingViewModelProtocol* screen = self->delegate.get();
        if (!screen) return;
        screen->faceSwapDidEnd();
        if (result.isFailure()) return screen->faceSwapDidFail(result.error());
        if (result.value().isNull()) return screen->faceSwapDidFail(OrnivelError::ResponseError());
        screen->faceSwapDidArrive(result.value());
    };
    // A picture without a JPEG form is a failure, not a swap that never ends.
    if (face.isEmpty() || target.isEmpty()) return finish(ImageResult::failure(OrnivelError::ResponseError()));
    faceSwapUsecase->execute(FaceSwapRequest{face, target}, std::move(finish));
}

} // namespace ornivel
