#pragma once

#include "features/blocks/enhance/CropToFaceUsecase.h"
#include "features/blocks/enhance/FaceDetectionUsecase.h"
#include "features/roads/face/swap/FaceSwapProcessingViewModelProtocol.h"
#include "features/roads/face/swap/GenerateFaceSwapArtUsecase.h"
#include "features/roads/face/swap/GenerateFaceSwapSourceArtUsecase.h"
#include "features/blocks/jobs/TextToImageDetail.h"
#include "platform/core/Image.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

// The two operations of the face-swap screen: generating the target picture from a prompt and
// swapping the face picture into it. Each has its own flag; a reply is handed to the screen only
// while the view model lives. Try Again repeats the operation that failed last.
class FaceSwapProcessingViewModel : public QObject {
    Q_OBJECT
public:
    FaceSwapProcessingViewModel(std::shared_ptr<GenerateFaceSwapSourceArtUsecase> imageGenerationUsecase,
                                std::shared_ptr<FaceDetectionUsecase> faceDetectionUsecase,
                                std::shared_ptr<CropToFaceUsecase> cropFaceUsecase,
                                std::shared_ptr<GenerateFaceSwapArtUsecase> faceSwapUsecase,
                                std::optional<Image> backgroundImage, std::optional<TextToImageDetail> requestObject);

    bool showGenerativeLoading = false;
    bool showFaceSwapLoading = false;
    std::function<void()> retryBlock;
    WeakDelegate<FaceSwapProcessingViewModelProtocol> delegate;
    std::optional<TextToImageDetail> requestObject;
    std::optional<Image> backgroundImage;
    std::optional<Image> forgroundImage;

    const std::shared_ptr<GenerateFaceSwapSourceArtUsecase> imageGenerationUsecase;
    const std::shared_ptr<FaceDetectionUsecase> faceDetectionUsecase;
    const std::shared_ptr<CropToFaceUsecase> cropFaceUsecase;
    const std::shared_ptr<GenerateFaceSwapArtUsecase> faceSwapUsecase;

    bool isBusy() const { return showGenerativeLoading || showFaceSwapLoading; }
    // Both pictures are there and no swap is running.
    bool canSwap() const { return backgroundImage && forgroundImage && !showFaceSwapLoading; }

    virtual void generateSourceArt();
    virtual void swapFaces();

private:
    void acceptGeneratedTarget(const Image& picture);
    quint64 m_generation = 0; // the current generation; older replies are dropped
};

} // namespace ornivel
