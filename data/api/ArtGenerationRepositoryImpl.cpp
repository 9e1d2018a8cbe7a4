/*
 * Checks each generation job, encodes its pictures and passes them with the job's request record
 * to the client. Each operation is a chain of early returns: it either refuses through the
 * completion or moves the completion into the client call, not both. The order of the checks
 * decides which error a caller sees when several apply, so moving one changes behaviour. Pictures
 * go through jpegFittedInto, which folds a missing picture and a failed encoding into one empty
 * result.
 */
#include "data/api/ArtGenerationRepositoryImpl.h"

#include "data/network/CheckInternet.h"
#include "platform/core/ImageFitting.h"

#include <limits>

namespace ornivel {

namespace {
// The completion is taken by reference because it is called at once and not kept; the void result
// lets an operation refuse and leave in one return statement.
void refuse(ImageCompletion& completion, OrnivelError error)
{
    completion(ImageResult::failure(std::move(error)));
}

std::optional<QByteArray> nonEmpty(QByteArray bytes)
{
    if (bytes.isEmpty()) return std::nullopt;
    return bytes;
}

// No finite side exceeds infinity, so jpegFittedInto with this limit skips the scaling.
constexpr double noLimit = std::numeric_limits<double>::infinity();
} // namespace

ArtGenerationRepositoryImpl::ArtGenerationRepositoryImpl(std::shared_ptr<ArtGenerationApiProtocol> networkRepo)
    : networkRepo(std::move(networkRepo))
{
}

void ArtGenerationRepositoryImpl::generateImageFromPrompt(const TextToImageJob& detail, ImageCompletion completion)
{
    if (detail.jobPrompt().isEmpty()) return refuse(completion, OrnivelError::ResponseError());
    if (!CheckInternet::isOnline()) return refuse(completion, OrnivelError::InternetNotAvailable());
    networkRepo->generateImageFromPrompt(detail.makeArtRequest(), std::move(completion));
}

void ArtGenerationRepositoryImpl::generateImageUsingUnclip(const TextToImageJob& detail, const Image& referenceImage,
                                                           ImageCompletion completion)
{
    if (detail.jobPrompt().isEmpty()) return refuse(completion, OrnivelError::ResponseError());
    // Encoding comes before the online check here, so a bad reference picture is reported as
    // ResponseError even when offline.
    const auto jpeg = jpegFittedInto(referenceImage, referenceLimit);
    if (!jpeg) return refuse(completion, OrnivelError::ResponseError());
    if (!CheckInternet::isOnline()) return refuse(completion, OrnivelError::InternetNotAvailable());
    networkRepo->generateImageUsingUnclip(detail.makeUnclipRequest(), *jpeg, std::move(completion));
}

void ArtGenerationRepositoryImpl::generateImageUsingRemix(const ImageRemixJob& detail, ImageCompletion completion)
{
    if (!CheckInternet::isOnline()) return refuse(completion, OrnivelError::InternetNotAvailable());
    if (detail.jobPrompt().isEmpty()) return refuse(completion, OrnivelError::ResponseError());
    const auto jpeg = jpegFittedInto(detail.jobImage(), editLimit);
    if (!jpeg) return refuse(completion, OrnivelError::ResponseError());
    networkRepo->generateImageUsingRemix(detail.makeRemixRequest(), *jpeg, std::move(completion));
}

void ArtGenerationRepositoryImpl::generateImageUsingInpaint(const InpaintingJob& detail, ImageCompletion completion)
{
    if (!CheckInternet::isOnline()) return refuse(completion, OrnivelError::InternetNotAvailable());
    const auto image = detail.jobImage();
    const auto mask = detail.jobMask();
    if (!image || !mask) return refuse(completion, OrnivelError::ResponseError());
    // Measured on the original picture, with the same test as jpegFittedInto, so picture and mask
    // are fitted alike. A 4000 x 3000 picture gives the mask the 2048 x 2048 box; a 1000 x 800 one
    // gives it a 1000 x 800 box.
    const bool large = ImageFitting::isLarger(*image, editLimit);
    const auto jpeg = jpegFittedInto(image, editLimit);
    const QSizeF maskBounds = large ? QSizeF(editLimit, editLimit) : image->size();
    const auto png = nonEmpty(ImageFitting::scaledToFit(*mask, maskBounds.width(), maskBounds.height()).pngData());
    if (!jpeg || !png) return refuse(completion, OrnivelError::ResponseError());
    networkRepo->generateImageUsingInpaint(detail.makeInpaintRequest(), *jpeg, *png, std::move(completion));
}

void ArtGenerationRepositoryImpl::generateVariation(const VariationJob& detail, ImageCompletion completion)
{
    const auto prompt = detail.jobPrompt();
    // No prompt at all is allowed and goes on; only a prompt that is there but empty is refused.
    if (prompt && prompt->isEmpty()) return refuse(completion, OrnivelError::ResponseError());
    if (!CheckInternet::isOnline()) return refuse(completion, OrnivelError::InternetNotAvailable());
    const auto jpeg = jpegFittedInto(detail.jobImage(), noLimit);
    if (!jpeg) return refuse(completion, OrnivelError::ResponseError());
    networkRepo->generateVariation(detail.makeApiParameters(), *jpeg, std::move(completion));
}

void ArtGenerationRepositoryImpl::generatePromptUsingImage(const Image& image, PromptCompletion completion)
{
    // refuse takes an ImageCompletion, so the prompt operation completes its own failures.
    if (!CheckInternet::isOnline()) return completion(PromptResult::failure(OrnivelError::InternetNotAvailable()));
    const auto jpeg = jpegFittedInto(image, noLimit);
    if (!jpeg) return completion(PromptResult::failure(OrnivelError::ResponseError()));
    // The client already tells the prompt text from the service's error text.
    networkRepo->generatePromptUsingImage(*jpeg, std::move(completion));
}

std::optional<QByteArray> ArtGenerationRepositoryImpl::jpegFittedInto(const std::optional<Image>& image, double limit)
{
    if (!image || image->isNull()) return std::nullopt;
    // A picture within the limit keeps its size: with 768, one of 600 x 400 is encoded as it is,
    // while one of 1000 x 400 is fitted first because one side is over.
    const Image sent = ImageFitting::isLarger(*image, limit) ? ImageFitting::scaledToFit(*image, limit, limit)
                                                             : *image;
    return nonEmpty(sent.jpegData(1.0));
}

} // namespace ornivel
