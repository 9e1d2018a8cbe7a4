#pragma once

#include "features/blocks/jobs/InpaintingDetail.h"
#include "features/blocks/jobs/ImageRemixDetail.h"
#include "features/blocks/jobs/ImageSettingsProvidable.h"
#include "features/blocks/jobs/TextToImageDetail.h"

namespace ornivel {

// The "before" picture of each generation feature's results. Include this where a result picture
// is paired with the job that made it.

// A prompt-only job has none; a guided one compares with its reference picture.
template<>
struct ImageSettingsAdoption<TextToImageDetail> {
    static std::optional<Image> originalImage(const TextToImageDetail& detail) { return detail.unclipImage; }
};

// The picture as picked, not the cropped one that was sent.
template<>
struct ImageSettingsAdoption<ImageRemixDetail> {
    static std::optional<Image> originalImage(const ImageRemixDetail& detail) { return detail.originalImage; }
};

template<>
struct ImageSettingsAdoption<InpaintingDetail> {
    static std::optional<Image> originalImage(const InpaintingDetail& detail) { return detail.originalImage; }
};

} // namespace ornivel
