#include "features/roads/face/batch/BatchUpscaleResultsViewModel.h"

#include "platform/core/Diagnostics.h"

namespace ornivel {

BatchUpscaleResultsViewModel::BatchUpscaleResultsViewModel() : photoManager(std::make_shared<PhotoManager>(kAlbumName)) {}

void BatchUpscaleResultsViewModel::save(const Image& image, SaveCompletion completion)
{
    photoManager->saveImage(image, [completion = std::move(completion)](bool success, std::optional<OrnivelError> error) {
        if (success) return completion(true, QString());
        const QString text = error ? error->errorDescription() : QString();
        if (!text.isEmpty()) Diagnostics::log(QStringLiteral("save(image:completion:)"), text);
        completion(false, text);
    });
}

void BatchUpscaleResultsViewModel::saveAll(const QList<Image>& images, SaveCompletion completion)
{
    photoManager->saveImages(images, [completion = std::move(completion)](Result<bool, OrnivelError> result) {
        if (result.isSuccess()) {
            Diagnostics::log(QStringLiteral("saveAll(images:completion:)"),
                             QStringLiteral("Images saved status: %1").arg(result.value() ? "true" : "false"));
            return completion(true, QString());
        }
        const QString text = result.error().errorDescription();
        Diagnostics::log(QStringLiteral("saveAll(images:completion:)"), text);
        completion(false, text);
    });
}

} // namespace ornivel
