#pragma once

#include "features/inpainting/InpaintingDetail.h"
#include "features/remix/ImageRemixDetail.h"
#include "features/results/ImageSettingsProvidable.h"
#include "features/text_to_image/TextToImageDetail.h"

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
