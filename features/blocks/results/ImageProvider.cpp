/*
 * Keeps a one-step undo history for a result picture as a pair of paths plus flags. init makes
 * both paths equal, applyCustomization shifts the shown path into the base, and
 * revertLatestCustomization copies the base back.
 */
#include "features/blocks/results/ImageProvider.h"

#include <QUuid>

namespace ornivel {

ImageProvider ImageProvider::init(const QString& basePath, std::optional<VariationData> variationData)
{
    ImageProvider provider;
    provider.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    provider.basePath = basePath;
    provider.processedImagePath = basePath;
    provider.variationData = std::move(variationData);
    return provider;
}

void ImageProvider::applyCustomization(ResultCustomizationType type, const QString& processedImagePath)
{
    // Saved before the shown path is overwritten: starting at a.png, applying b.png and then c.png
    // leaves base b.png and shown c.png, with a.png forgotten.
    basePath = this->processedImagePath;
    this->processedImagePath = processedImagePath;
    // All three are reassigned, so the previous latest flag drops while its applied flag stays
    // set.
    isUpscaleLatest = type == ResultCustomizationType::upscale;
    isFacefixLatest = type == ResultCustomizationType::facefix;
    isImageRemixLatest = type == ResultCustomizationType::imageRemix;
    switch (type) {
    case ResultCustomizationType::upscale:
        isUpscaleApplied = true;
        break;
    case ResultCustomizationType::facefix:
        isFacefixApplied = true;
        break;
    case ResultCustomizationType::imageRemix:
        isImageRemixApplied = true;
        break;
    }
}

void ImageProvider::revertLatestCustomization()
{
    if (!isUpscaleApplied && !isFacefixApplied && !isImageRemixApplied)
        return;
    // After one revert both paths are equal and no latest flag is set, so a second call changes
    // nothing even if an older applied flag remains.
    processedImagePath = basePath;
    if (isUpscaleLatest) {
        isUpscaleLatest = false;
        isUpscaleApplied = false;
    } else if (isFacefixLatest) {
        isFacefixLatest = false;
        isFacefixApplied = false;
    } else if (isImageRemixLatest) {
        isImageRemixLatest = false;
        isImageRemixApplied = false;
    }
}

std::optional<ResultCustomizationType> ImageProvider::latestCustomization() const
{
    if (isUpscaleLatest)
        return ResultCustomizationType::upscale;
    if (isFacefixLatest)
        return ResultCustomizationType::facefix;
    if (isImageRemixLatest)
        return ResultCustomizationType::imageRemix;
    return std::nullopt;
}

} // namespace ornivel
